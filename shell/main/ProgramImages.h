#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures, drawn in code: the program icon and the
// main window's 48 x 48 tool-bar images (0 load a form, 1 fill one in).
QIcon ProgramIcon();
QPixmap ToolBarImage(int index);
