#pragma once

#include "foundation/text/PureFormat.h"

// PureFormat with the program's Czech number format whatever the system's
// locale: "," before the decimals, a non-breaking space between thousands.
// The texts users read of amounts ("%g", "%n") come out alike on every machine.
QString CzechFormat(const QString& fmt, std::span<const TPureFormatArg> args);
inline QString CzechFormat(const QString& fmt, std::initializer_list<TPureFormatArg> args)
{
    return CzechFormat(fmt, std::span<const TPureFormatArg>(args.begin(), args.size()));
}
