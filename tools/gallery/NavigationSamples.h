#pragma once

#include <QStringList>

class QWidget;

// The navigation tree on the main window's colour, over a database of its
// own with the companies given by number (none, one or three).
QWidget* CreateNavigationSample(int companies);

// A new database holding only these companies, in a folder that lives as
// long as the gallery, made the current one.
void UseNewDatabase(const QStringList& companies);
