#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

// How the older tax kinds read a stored number or a year: blanks and a sign
// may stand before the digits, nothing else may stand anywhere, not even a
// blank behind the digits (so "2010 " is no year while " 2010" is). None
// when the text is no such integer or does not fit 64 bits.
std::optional<qint64> ReadTaxInteger(QStringView text);

// Blanks between thousands ("3 000 000 000"), exact for every 64-bit value.
QString GroupedTaxInteger(qint64 value);
