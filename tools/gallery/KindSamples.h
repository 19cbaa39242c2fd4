#pragma once

class QWidget;

// The kind dialog offering three periods of the employer's premium report.
QWidget* CreateKindDialogSample();

// The new-form dialog over a kind under every identifier it offers.
QWidget* CreateNewFormDialogSample();
