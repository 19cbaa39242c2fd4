/*
 * Converts between Qt's dates and times and a TDateTime, a count of days from 30 December 1899
 * whose fraction is the time of day, and writes such a value as text by a pattern. The conversions
 * share one epoch, and zero doubles as "no date": invalid input becomes 0, and 0 turns back into
 * an invalid QDateTime. DateOf and TimeOf both round to the millisecond, and the formatter takes
 * its fields from them.
 */
#include "foundation/text/DateTime.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

const QDate& Epoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

// Milliseconds since the epoch, rounded as the platform's decoding rounds.
qint64 ToMSecs(TDateTime value)
{
    return static_cast<qint64>(std::llround(value * MSecsPerDay));
}

} // namespace

TDateTime EncodeDateTime(const QDate& date, const QTime& time)
{
    // An impossible date such as 31 February ends here as 0, while an invalid time merely counts
    // as midnight.
    if (!date.isValid())
        return 0;
    const double days = static_cast<double>(Epoch().daysTo(date));
    // For 29 December 1899 at 06:00, days is -1 and fraction 0.25, which gives -1.25.
    const double fraction = (time.isValid() ? time.msecsSinceStartOfDay() : 0) / MSecsPerDay;
    // Before the epoch the fraction counts forward from the day, as in the platform.
    return days >= 0 ? days + fraction : days - fraction;
}

TDateTime QDateTimeToDateTime(const QDateTime& value)
{
    return value.isValid() ? EncodeDateTime(value.date(), value.time()) : 0;
}

QDate DateOf(TDateTime value)
{
    // Half a millisecond is added away from zero before truncating, so a value a hair below
    // midnight moves to the next whole number just as TimeOf wraps to 00:00.
    return Epoch().addDays(static_cast<qint64>(std::trunc(value + (value < 0 ? -0.5 / MSecsPerDay : 0.5 / MSecsPerDay))));
}

QTime TimeOf(TDateTime value)
{
    // The sign is dropped because the fraction counts forward on both sides of the epoch: -1.25
    // and 1.25 are both 06:00.
    const qint64 ms = std::abs(ToMSecs(value)) % static_cast<qint64>(MSecsPerDay);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    if (value == 0)
        return {};
    return QDateTime(DateOf(value), TimeOf(value));
}

TDateTime Now()
{
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

TDateTime Today()
{
    return static_cast<double>(Epoch().daysTo(QDate::currentDate()));
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return EncodeDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

qint64 MilliSecondsBetween(TDateTime a, TDateTime b)
{
    // The result is signed, negative when b is the smaller value.
    return ToMSecs(b) - ToMSecs(a);
}

namespace {

// The first separator of one of the locale's own formats.
QChar FormatSeparator(const QString& format, QChar fallback)
{
    for (QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return c;
    }
    return fallback;
}

QString Padded(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

} // namespace

QString FormatDateTime(const QString& pattern, TDateTime value)
{
    const QLocale locale;
    const QDate date = DateOf(value);
    const QTime time = TimeOf(value);
    QString out;
    out.reserve(pattern.size() + 8);
    QChar lastField;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'"' || c == u'\'') {
            // An unclosed quote takes the rest of the pattern literally.
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += QStringView(pattern).mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        QChar field = c.toLower();
        if (!QStringView(u"dmyhnsz").contains(field)) {
            if (c == u'/')
                out += FormatSeparator(locale.dateFormat(QLocale::ShortFormat), c);
            else if (c == u':')
                out += FormatSeparator(locale.timeFormat(QLocale::ShortFormat), c);
            else
                out += c;
            // A bare letter ends the link between "h" and a later "m"; separators and quoted texts
            // leave it intact.
            if (c.isLetter())
                lastField = field;
            ++i;
            continue;
        }
        int count = 1;
        while (i + count < pattern.size() && pattern[i + count].toLower() == field)
            ++count;
        i += count;
        // "m" means minutes when the last field was hours, so "hh:mm" gives minutes but "dd.mm"
        // the month.
        if (field == u'm' && lastField == u'h')
            field = u'n';
        lastField = field;
        switch (field.unicode()) {
        case u'd':
            if (count <= 2)
                out += Padded(date.day(), count);
            else
                out += locale.dayName(date.dayOfWeek(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'm':
            if (count <= 2)
                out += Padded(date.month(), count);
            else
                out += locale.standaloneMonthName(date.month(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case u'y':
            out += count <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
            break;
        case u'h':
            out += Padded(time.hour(), std::min(count, 2));
            break;
        case u'n':
            out += Padded(time.minute(), std::min(count, 2));
            break;
        case u's':
            out += Padded(time.second(), std::min(count, 2));
            break;
        default:
            // For 7 ms, "z" gives "7" and "zzz" gives "007".
            out += count >= 3 ? Padded(time.msec(), 3) : QString::number(time.msec());
        }
    }
    return out;
}
