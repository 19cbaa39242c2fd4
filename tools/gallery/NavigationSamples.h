#pragma once

#include <QStringList>

class QWidget;

// Makes a new database with the companies given the current one; its folder
// lives as long as the gallery.
void UseNewDatabase(const QStringList& companies);
// Before the program ends: the engine's environment, a static of this file,
// must outlive the connection.
void CloseSampleDatabase();

// The navigation tree on the main window's colour, over a database of its
// own with the companies given by number (none, one or three).
QWidget* CreateNavigationSample(int companies);
