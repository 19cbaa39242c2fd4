#pragma once

#include "foundation/text/NumberText.h"

#include <QLocale>

// GeneralNumberText with the decimal separator of the locale given, for the
// texts that must not follow the system's locale.
QString GeneralNumberText(const TNumberDigitSource& number, int precision, const QLocale& locale);
