#pragma once

class QWidget;

// The kind dialog offering three periods of the employer's premium report.
QWidget* CreateKindDialogSample();
