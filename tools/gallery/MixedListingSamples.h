#pragma once

class QWidget;

// The main window over a new database whose work in progress holds free-form
// filings and older form filings of two companies, listed together.
QWidget* CreateMainWindowListingSample();
