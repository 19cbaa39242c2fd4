/*
 * Turns date-time values into text and back, in one exact form and in forms given by patterns, and
 * words a moment relative to today. Both exact readers gather seven integers and hand them to
 * EncodeFields, which rejects impossible dates and times. Pattern reading goes through
 * TryReadByFormat, which reports a mismatch as false so that several patterns can be tried before
 * an EConvertError is raised. The relative wording keeps a TLocalDay per thread, so its cached day
 * needs no lock.
 */
#include "foundation/text/DateTimeText.h"

#include "foundation/object/Exception.h"
#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QDateTime>
#include <array>
#include <utility>

namespace {

int ReadDateTimeField(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid integer value"), text.toString()));
    return value;
}

// Fields in the order day, month, year, hour, minute, second, millisecond.
using TDateTimeFields = std::array<int, 7>;

// EncodeDateTime answers 0 for an invalid day, which would pass for no date, so both parts are
// checked before it is called.
TDateTime EncodeFields(const TDateTimeFields& f)
{
    // QDate knows years before 1 and after 9999, which the program's text
    // form and the database cannot hold.
    if (f[2] < 1 || f[2] > 9999 || !QDate::isValid(f[2], f[1], f[0]))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    if (!QTime::isValid(f[3], f[4], f[5], f[6]))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return EncodeDateTime(QDate(f[2], f[1], f[0]), QTime(f[3], f[4], f[5], f[6]));
}

TDateTime ReadFixedPlaces(QStringView text)
{
    // Offset and length of each field in "dd.mm.yyyy-hh:nn:ss.zzz". The characters between are
    // stepped over, and mid clips at the end of the text, so a short text leaves an empty field
    // that raises.
    static constexpr std::array<std::pair<int, int>, 7> places = {
        {{0, 2}, {3, 2}, {6, 4}, {11, 2}, {14, 2}, {17, 2}, {20, 3}}};
    TDateTimeFields fields;
    for (std::size_t k = 0; k < places.size(); ++k)
        fields[k] = ReadDateTimeField(text.mid(places[k].first, places[k].second));
    return EncodeFields(fields);
}

TDateTime ReadSplitFields(const QString& text)
{
    const QString separators = QStringLiteral(".:-");
    TDateTimeFields fields;
    // ExtractWord counts words from 1. Fields may have any width here, and each is a plain
    // integer: ".5" at the end is 5 milliseconds, not 500.
    for (int k = 0; k < 7; ++k)
        fields[k] = ReadDateTimeField(TrimText(ExtractWord(text, separators, k + 1)));
    return EncodeFields(fields);
}

bool IsNone(const QString& text)
{
    return text.compare(QLatin1StringView("none"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString DateTimeToText(TDateTime value)
{
    if (value == 0)
        return QStringLiteral("none");
    const QDate date = DateOf(value);
    const QTime time = TimeOf(value);
    // The zero padding gives the fields the widths ReadFixedPlaces counts on, as in
    // "05.03.2024-07:08:09.010".
    return PureFormat(QStringLiteral("%.2d.%.2d.%.4d-%.2d:%.2d:%.2d.%.3d"), date.day(), date.month(), date.year(),
                      time.hour(), time.minute(), time.second(), time.msec());
}

QString DateTimeToTextOrEmpty(TDateTime value)
{
    return value == 0 ? QString() : DateTimeToText(value);
}

TDateTime TextToDateTime(const QString& text, bool split)
{
    if (IsNone(text))
        return 0;
    return split ? ReadSplitFields(text) : ReadFixedPlaces(text);
}

TDateTime TextToDateTimeOrZero(const QString& text, bool split)
{
    return text.isEmpty() ? 0 : TextToDateTime(text, split);
}

QString RelativeDateFormat(int entry, int wording)
{
    // Entries are today, yesterday, the weekday names, the pattern around a weekday, a date of
    // this year and one of another year. The names start with Monday because QDate::dayOfWeek,
    // which picks them, counts Monday as 1.
    static const std::array<std::array<QString, 6>, 2> formats = {{
        {QStringLiteral("\"dnes\" h:nn"), QStringLiteral("\"včera\" h:nn"), QStringLiteral("Po|Út|St|Čt|Pá|So|Ne"),
         QStringLiteral("\"%s,\" d.m."), QStringLiteral("d.m."), QStringLiteral("d.m. yyyy")},
        {QStringLiteral("\"dnes v\" h:nn"), QStringLiteral("\"včera v\" h:nn"),
         QStringLiteral("v pondělí|v úterý|ve středu|ve čtvrtek|v pátek|v sobotu|v neděli"),
         QStringLiteral("\"%s\" d.m."), QStringLiteral("d.m."), QStringLiteral("d.m. yyyy")},
    }};
    if (entry < 0 || entry >= 6 || wording < 0 || wording >= 2)
        throw EPureError(PureFormat(QStringLiteral("RelativeDateFormat: no entry %d in wording %d."), entry, wording));
    return formats[wording][entry];
}

TLocalDay::TLocalDay(TClock clock) : FClock(std::move(clock)) {}

TLocalDay::TLocalDay() : TLocalDay(&QDateTime::currentMSecsSinceEpoch) {}

QDate TLocalDay::Today()
{
    const qint64 now = FClock();
    // The day is half open: FEnd already belongs to tomorrow. Before the first call FToday is
    // invalid, which forces the conversion whatever the clock says.
    if (FToday.isValid() && now >= FStart && now < FEnd)
        return FToday;
    FToday = QDateTime::fromMSecsSinceEpoch(now).date();
    FStart = FToday.startOfDay().toMSecsSinceEpoch();
    // The next midnight is asked of the time zone instead of adding 24 hours, since a day on which
    // the clocks change is longer or shorter.
    FEnd = FToday.addDays(1).startOfDay().toMSecsSinceEpoch();
    return FToday;
}

QString RelativeDateTimeText(int wording, TDateTime value)
{
    if (value == 0)
        return QString();
    thread_local TLocalDay localDay;
    const QDate day = DateOf(value);
    const QDate today = localDay.Today();
    // Positive for the past. A future day is negative and falls through to the plain date below.
    const qint64 daysAgo = day.daysTo(today);
    QString pattern;
    if (daysAgo == 0) {
        pattern = RelativeDateFormat(0, wording);
    } else if (daysAgo == 1) {
        pattern = RelativeDateFormat(1, wording);
    } else if (daysAgo >= 2 && daysAgo <= 6) {
        // Stopping at 6 days keeps the weekday unambiguous, as 7 days back has today's name. On
        // Friday 15.5. a value of Tuesday 12.5. is 3 days old and takes word 2, "Út".
        const QString weekday = ExtractWord(RelativeDateFormat(2, wording), QStringLiteral("|"), day.dayOfWeek());
        // The "%s" stands inside quotes in the pattern, so FormatDateTime copies the weekday's
        // letters instead of reading them as fields.
        pattern = RelativeDateFormat(3, wording).replace(QLatin1StringView("%s"), weekday);
    } else {
        pattern = RelativeDateFormat(day.year() == today.year() ? 4 : 5, wording);
    }
    return FormatDateTime(pattern, value);
}

QString FormatDateTimeQuoted(const QString& pattern, TDateTime value)
{
    // Each of these is wrapped in quotes on its own, so "h:nn" is passed on as h":"nn and the
    // colon is not swapped for the locale's separator.
    const QStringView literal(u"/:ACEGPTacegpt");
    QString quoted;
    quoted.reserve(pattern.size() * 2);
    for (QChar c : pattern) {
        if (literal.contains(c)) {
            quoted += u'"';
            quoted += c;
            quoted += u'"';
        } else {
            quoted += c;
        }
    }
    return FormatDateTime(quoted, value);
}

namespace {

// The field of a pattern letter: 0 day, 1 month, 2 year, 3 hour, 4 minute,
// 5 second, 6 millisecond; -1 for any other character.
int PatternField(QChar c)
{
    switch (c.unicode()) {
    case u'd':
        return 0;
    // Here m is the month even after an hour, unlike in FormatDateTime; minutes need n.
    case u'm':
        return 1;
    case u'y':
        return 2;
    case u'h':
        return 3;
    case u'n':
        return 4;
    case u's':
        return 5;
    case u'z':
        return 6;
    default:
        return -1;
    }
}

bool TryReadByFormat(QStringView text, QStringView pattern, bool expandYears, TDateTime& result)
{
    static constexpr std::array<int, 7> lowest = {1, 1, 0, 0, 0, 0, 0};
    static constexpr std::array<int, 7> highest = {31, 12, 9999, 23, 59, 59, 999};
    // Date fields stay -1 until read; missing time fields are 0.
    TDateTimeFields fields = {-1, -1, -1, 0, 0, 0, 0};
    qsizetype t = 0;
    for (qsizetype p = 0; p < pattern.size();) {
        const QChar c = pattern[p];
        const int field = PatternField(c);
        if (field < 0) {
            if (t >= text.size() || text[t] != c)
                return false;
            ++p;
            ++t;
            continue;
        }
        qsizetype run = 1;
        while (p + run < pattern.size() && pattern[p + run] == c)
            ++run;
        p += run;
        // A single letter takes digits greedily with no stepping back, so it needs a non-digit
        // after it: "hnn" fails on "905" because h reads 905.
        const qsizetype most = run == 1 ? text.size() : run;
        qsizetype digits = 0;
        int value = 0;
        while (digits < most && t < text.size() && text[t] >= u'0' && text[t] <= u'9') {
            // Past five digits every field is out of range anyway.
            if (value < 100000)
                value = value * 10 + (text[t].unicode() - u'0');
            ++digits;
            ++t;
        }
        if (digits == 0 || (run > 1 && digits < run) || value < lowest[field] || value > highest[field])
            return false;
        fields[field] = value;
    }
    const QTime time(fields[3], fields[4], fields[5], fields[6]);
    if (fields[0] < 0 && fields[1] < 0 && fields[2] < 0) {
        // With no date field read, the result is a bare time as a fraction of a day: 12:00 is
        // 43200000 / 86400000 = 0.5.
        result = time.msecsSinceStartOfDay() / MSecsPerDay;
        return true;
    }
    int year = fields[2];
    // With expansion 29 becomes 2029, 30 becomes 1930, and 100 or more is kept. Without it a year
    // of 9 stays the year 9 and a missing year fails the test below.
    if (expandYears) {
        if (year < 0)
            year = QDate::currentDate().year();
        else if (year < 30)
            year += 2000;
        else if (year < 100)
            year += 1900;
    }
    if (fields[0] < 0 || fields[1] < 0 || year < 0 || !QDate::isValid(year, fields[1], fields[0]))
        return false;
    result = EncodeDateTime(QDate(year, fields[1], fields[0]), time);
    return true;
}

[[noreturn]] void RaiseNoFormatFits(const QString& text, const QString& patterns)
{
    throw EConvertError(
        PureFormat(QStringLiteral("Text \"%s\" not correspond to date time format \"%s\"."), text, patterns));
}

} // namespace

TDateTime TextToDateTimeByFormat(const QString& text, const QString& pattern)
{
    TDateTime result = 0;
    if (pattern.isEmpty() || !TryReadByFormat(text, pattern, false, result))
        RaiseNoFormatFits(text, pattern);
    return result;
}

TDateTime TextToDateTimeByFormats(const QString& text, const QString& patterns, QChar delimiter, bool expandYears)
{
    // An empty pattern would read any text as midnight; it is no pattern at all.
    for (QStringView pattern : QStringView(patterns).split(delimiter, Qt::SkipEmptyParts)) {
        TDateTime result = 0;
        // Patterns are tried in the order given, so an earlier one wins when several fit.
        if (TryReadByFormat(text, pattern, expandYears, result))
            return result;
    }
    RaiseNoFormatFits(text, patterns);
}
