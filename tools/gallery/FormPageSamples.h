#pragma once

class QWidget;

// The form engine's test page shown as the editor shows a form: both paper
// pages with their shadows, the first section selected, computed fields grey
// with their padlocks, a value typed over a computed one yellow, ordinary
// fields white, a memo with its text and a button.
QWidget* CreateFormPageSample(QWidget* parent);

// A page listing 45 records in a 10-column dynamic table: a mark and nine
// fields per line, every third line marked, the first line's field focused,
// two fields above the table in their drawn boxes.
QWidget* CreateLineTableSample(QWidget* parent);
