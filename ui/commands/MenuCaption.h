#pragma once

#include <QString>

// A caption of a menu item or button made of outside text (a company's name):
// its ampersands are doubled, so that Qt shows them instead of underlining
// the next letter as an accelerator.
QString MenuCaptionOf(const QString& text);
