#pragma once

#include "foundation/text/DateTime.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <functional>

// Texts of the program's date-time values. Conversion failures raise
// EConvertError.

// "dd.mm.yyyy-hh:nn:ss.zzz"; "none" for 0.
QString DateTimeToText(TDateTime value);
// As DateTimeToText, the empty text for 0.
QString DateTimeToTextOrEmpty(TDateTime value);
// Reads the form of DateTimeToText ("none" in any letter case is 0): with
// split false by fixed character places, with split true as seven fields
// between ".", ":" and "-".
TDateTime TextToDateTime(const QString& text, bool split);
TDateTime TextToDateTimeOrZero(const QString& text, bool split);

// Today's local date, converted from the clock only when the clock leaves
// the day it last converted (midnight passed, the clock set back or on): a
// listing asks for it in every date cell it paints, and the conversion to
// local time costs more than the cell's text.
class TLocalDay
{
public:
    // The clock answers milliseconds since the epoch.
    using TClock = std::function<qint64()>;
    explicit TLocalDay(TClock clock);
    TLocalDay();

    QDate Today();

private:
    TClock FClock;
    QDate FToday;
    // Where the converted day begins and where the next one begins, in the
    // clock's milliseconds.
    qint64 FStart = 0;
    qint64 FEnd = 0;
};

// The listings' wording of a moment relative to today ("dnes 9:05",
// "včera 9:05", "Út, 12.5.", "3.1. 2009"); wording 0 is the short one, 1
// the long one ("dnes v 9:05", "v úterý 12.5.").
QString RelativeDateFormat(int entry, int wording);
QString RelativeDateTimeText(int wording, TDateTime value);

// FormatDateTime with every separator and letter other than d m y h n s z
// written as it stands.
QString FormatDateTimeQuoted(const QString& pattern, TDateTime value);
// Patterns of d, m, y, h, n, s and z fields: one letter reads all the digits
// that follow, k letters exactly k digits; other characters must match.
TDateTime TextToDateTimeByFormat(const QString& text, const QString& pattern);
// The first of the delimited patterns that reads the text; with expandYears a
// missing year is the current one and a year below 100 falls in 1930-2029.
TDateTime TextToDateTimeByFormats(const QString& text, const QString& patterns, QChar delimiter, bool expandYears);
