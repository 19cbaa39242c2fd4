#pragma once

#include <Qt>

class QWidget;

// Shows or greys the title bar's close button of a top-level window. Hints
// the window does not customise yet become customHints and the close button.
// A window that exists on the screen takes the new hints in place, where it
// stands: setting the widget's flags would hide it, and the window system
// would place it anew when shown again.
void SetCloseButtonEnabled(QWidget* window, bool enabled, Qt::WindowFlags customHints);
