/*
 * Converts between QDateTime and the program's day-count value. A moment before the epoch is a
 * negative whole day whose fraction still counts forward, so decoding truncates for the day and
 * takes the time from the magnitude.
 */
#include "foundation/DateTime.h"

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

TDateTime QDateTimeToDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    // Six in the morning of 29 December 1899 has days -1 and fraction 0.25, and is stored as
    // -1.25.
    const double days = static_cast<double>(Epoch().daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / MSecsPerDay;
    // Before the epoch the fraction counts forward from the day, as in the platform.
    return days >= 0 ? days + fraction : days - fraction;
}

QDate DateOf(TDateTime value)
{
    // Half a millisecond is added away from zero before truncating, so 1.999999999999 gives day 2,
    // matching the 00:00 that TimeOf rounds it to.
    return Epoch().addDays(static_cast<qint64>(std::trunc(value + (value < 0 ? -0.5 / MSecsPerDay : 0.5 / MSecsPerDay))));
}

QTime TimeOf(TDateTime value)
{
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
    return QDateTimeToDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec)));
}

qint64 MilliSecondsBetween(TDateTime a, TDateTime b)
{
    return ToMSecs(b) - ToMSecs(a);
}
