#pragma once

class QWidget;

// The employer premium report's sheet as the editor shows it, filled: 2016 a
// regular report for March 2017, 2015 a corrective report for November 2015
// with its note.
QWidget* CreatePvpojPageSample(int year);
