#pragma once

class QWidget;

// Boxes, angled and shortened labels and an editor-like window with side bars.
QWidget* CreatePanelSamples(QWidget* parent);
