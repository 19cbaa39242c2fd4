#pragma once

#include <QPixmap>

// The program's own pictures of the user dialogs, drawn in code.

// A user of the lists, 16 x 16: plain, logged in (red), logged in
// automatically (with a dot), and both; the index is 0 to 3 in that order.
QPixmap UserListImage(int index);
// The prompt band's 20 x 19 user icon: 0 on the band, 1 hovered.
QPixmap BandUserImage(int index);
// The login dialog's 32 x 32 picture.
QPixmap LoginImage();
