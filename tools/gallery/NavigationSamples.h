#pragma once

class QWidget;

// The navigation tree on the main window's colour, over a database of its
// own with the companies given by number (none, one or three).
QWidget* CreateNavigationSample(int companies);
