#pragma once

class QWidget;

// Enables or disables an edit with its background: the palette's base colour
// while it can be typed into, its button colour while it cannot.
void EnableEdit(QWidget* edit, bool enabled);
