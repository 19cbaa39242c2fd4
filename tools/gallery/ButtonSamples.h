#pragma once

class QWidget;

// Button looks in every state, buttons with drop menus, a listing's button
// bar and prompt edits with their icon buttons.
QWidget* CreateButtonSamples(QWidget* parent);
