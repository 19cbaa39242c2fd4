#pragma once

#include <QList>
#include <QString>
#include <optional>

class TBlankTableLine;
class YTableManager;

// The check sum of one amount over every row of a table: the shown lines
// from their number field (an empty field is skipped, an invalid one blanks
// the sum, a valid one adds its whole part), the other rows as stored (an
// empty value is skipped, one that is no integer blanks the sum). None when
// blank or past 64 bits.
std::optional<qint64> ViesCheckSum(YTableManager& rows, const QList<TBlankTableLine*>& shown, int firstShown,
                                   const QString& field, const QString& attribute);
// Blanks between thousands, exact for every 64-bit sum; empty for none.
QString ViesSumText(std::optional<qint64> sum);
