/*
 * Converts between a typed day and month and stored data that carries the year when OnGetYear
 * supplies one. TextToData parses, normalises and then completes the date; DataToText goes back
 * and drops the year. Parsing and encoding signal failure by EConvertError, which those two
 * methods catch and GetAsDate lets through.
 */
#include "formengine/validators/TPartialDateValidator.h"

#include "foundation/text/DateTimeText.h"
#include "foundation/text/PureFormat.h"
#include "formengine/TBlankCustomEdit.h"

#include <QDate>

namespace {

QString DayMonthText(int day, int month)
{
    return QStringLiteral("%1.%2.").arg(day).arg(month);
}

// Catches what the range checks of ParseDayMonth let pass: 31.2. in any year, or 29.2. outside a
// leap year.
TDateTime EncodeDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return EncodeDateTime(date, QTime(0, 0));
}

QString FirstPattern(const QString& patterns)
{
    return patterns.section(u'|', 0, 0);
}

} // namespace

void TPartialDateValidator::ParseDayMonth(const QString& text, int& day, int& month)
{
    const QStringList parts = text.split(u'.');
    // "24.12." splits into three parts with an empty last one, "24.12" into two; a third part with
    // content, such as a year, is refused.
    if (parts.size() != 2 && !(parts.size() == 3 && parts[2].trimmed().isEmpty()))
        throw EConvertError(PureFormat(QStringLiteral("Value \"%s\" is not day-month part of date."), {text}));
    const std::pair<int, int> ranges[] = {{1, 31}, {1, 12}};
    int values[2] = {};
    for (int part = 0; part < 2; ++part) {
        bool ok = false;
        values[part] = parts[part].trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid integer value"), {parts[part]}));
        if (values[part] < ranges[part].first || values[part] > ranges[part].second)
            throw EConvertError(
                PureFormat(QStringLiteral("Value %d of date part %d is out of range."), {values[part], part + 1}));
    }
    // Assigned only once both parts have passed, so the caller's variables are unchanged after an
    // exception.
    day = values[0];
    month = values[1];
}

bool TPartialDateValidator::GetYear(const TBlankCustomEdit& edit, int& year) const
{
    // Stays false without a handler, so no year is available unless the page says so.
    bool available = false;
    if (OnGetYear)
        OnGetYear(const_cast<TPartialDateValidator*>(this), edit, year, available);
    return available;
}

TDateTime TPartialDateValidator::GetAsDate(const TBlankCustomEdit& edit) const
{
    int year = 0;
    if (!GetYear(edit, year))
        throw EConvertError(QStringLiteral("Year not available."));
    int day = 0;
    int month = 0;
    ParseDayMonth(edit.Text(), day, month);
    return EncodeDate(year, month, day);
}

bool TPartialDateValidator::IsApplicable(const TBlankCustomEdit& edit) const
{
    int year = 0;
    return GetYear(edit, year);
}

void TPartialDateValidator::FilterKey(const TBlankCustomEdit&, QChar& key) const
{
    // ParseDayMonth splits at dots only.
    if (key == u',')
        key = u'.';
}

void TPartialDateValidator::TextToData(const TBlankCustomEdit& edit, const QString&, QString& data,
                                       QString& errorMessage) const
{
    try {
        int day = 0;
        int month = 0;
        ParseDayMonth(data, day, month);
        // The short form is set first and stands when no year is known. "05.03" becomes "5.3."
        // and, with the year 2024 and the default formats, "2024-03-05". If EncodeDate raises,
        // data keeps the short form beside the error message.
        data = DayMonthText(day, month);
        if (int year = 0; GetYear(edit, year))
            data = FormatDateTimeQuoted(FirstPattern(DateFormats), EncodeDate(year, month, day));
    } catch (const EConvertError&) {
        errorMessage = PureFormat(QStringLiteral("Položka %s je vyplněna chybně."), {edit.FriendlyName()});
    }
}

void TPartialDateValidator::DataToText(const TBlankCustomEdit&, const QString& data, QString& editText,
                                       QString& displayText) const
{
    editText = data.trimmed();
    displayText = editText;
    // Data that fits none of the formats is no error here: the trimmed text set above is shown as
    // it is.
    try {
        const QDate date = DateOf(TextToDateTimeByFormats(editText, DateFormats, u'|', false));
        editText = DayMonthText(date.day(), date.month());
        displayText = editText;
    } catch (const EConvertError&) {
    }
}
