#pragma once

#include <QPixmap>

// The 17 x 17 pictures of the progress window's steps, drawn by the program:
// 0 connecting, 1 asking, 2 finishing or waiting, 3 signing, 4 a plain step,
// 5 sending. An index outside them gives the plain step's.
QPixmap JehlaStepImage(int imageIndex);
