#pragma once

class QWidget;

// The main window over a new database whose work in progress holds free-form
// filings and older form filings of two companies, listed together.
QWidget* CreateMainWindowListingSample();

// The main window over a new database whose work in progress holds unified
// employer reports of two companies in their states, with a row's menu open.
QWidget* CreateMainWindowJehlaListingSample();
