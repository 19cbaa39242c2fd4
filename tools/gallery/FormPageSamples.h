#pragma once

class QWidget;

// The form engine's test page shown as the editor shows a form: both paper
// pages with their shadows, the first section selected, computed fields grey,
// a value typed over a computed one yellow, ordinary fields white.
QWidget* CreateFormPageSample(QWidget* parent);
