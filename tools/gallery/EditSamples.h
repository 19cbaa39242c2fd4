#pragma once

class QWidget;

// A small form page with the coded and checked fields: a two-column code
// list dropped down, a date and a birth number with its validator.
QWidget* CreateEditSamples(QWidget* parent);
