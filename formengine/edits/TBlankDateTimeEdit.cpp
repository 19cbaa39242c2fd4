/*
 * Converts dates between typed text and stored data through separate patterns for typing, storing
 * and display. Typed text is read by the edit patterns and written by the first data pattern;
 * stored data is read by the data patterns and rendered twice, for editing and for display. Text
 * that cannot be read gives an error message on the way in and is shown as it stands on the way
 * out.
 */
#include "formengine/edits/TBlankDateTimeEdit.h"

#include "foundation/text/DateTimeText.h"
#include "foundation/text/PureFormat.h"

namespace {

QString TrimmedOr(const QString& value, const QString& standard)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? standard : trimmed;
}

QString FirstPattern(const QString& patterns)
{
    return patterns.section(u'|', 0, 0);
}

// "1. 2. 2024" becomes "1.2.2024", which the patterns without blanks can read.
QString WithoutBlanks(const QString& text)
{
    QString result = text;
    return result.remove(u' ');
}

} // namespace

const QString TBlankDateTimeEdit::DefaultDisplayFormat = QStringLiteral("d.m.yyyy");
const QString TBlankDateTimeEdit::DefaultEditFormats = QStringLiteral("d.m.yyyy|d.m.y|d.m");
const QString TBlankDateTimeEdit::DefaultDataFormats = QStringLiteral("yyyy-mm-dd|d.m.yyyy|ddmmyyyy");

TBlankDateTimeEdit::TBlankDateTimeEdit(QObject* parent) : TBlankCustomEdit(parent) {}

void TBlankDateTimeEdit::SetDisplayFormat(const QString& value)
{
    FDisplayFormat = TrimmedOr(value, DefaultDisplayFormat);
    RefreshText();
}

void TBlankDateTimeEdit::SetEditFormats(const QString& value)
{
    FEditFormats = TrimmedOr(value, DefaultEditFormats);
    RefreshText();
}

void TBlankDateTimeEdit::SetDataFormats(const QString& value)
{
    FDataFormats = TrimmedOr(value, DefaultDataFormats);
}

TDateTime TBlankDateTimeEdit::GetAsDateTime() const
{
    return TextToDateTimeByFormats(WithoutBlanks(Text()), FEditFormats, u'|', false);
}

// The year range keeps typing slips (1.2.1020) out of the documents; the
// data is still written so that the user sees what was read.
void TBlankDateTimeEdit::TextToData(const QString& editText, QString& data, QString& errorMessage) const
{
    // data is tested before it is written, so the caller must fill it beforehand. When it is empty
    // nothing is parsed, and an empty field is no error.
    if (data.isEmpty())
        return;
    try {
        const TDateTime value = TextToDateTimeByFormats(WithoutBlanks(editText), FEditFormats, u'|', true);
        const int year = DateOf(value).year();
        // A whole part of 0 carries no date, so its year is not tested. The limits themselves,
        // 1900 and 2100, are accepted.
        if (static_cast<int>(value) != 0 && (year < 1900 || year > 2100))
            errorMessage = PureFormat(QStringLiteral("Položka %s má rok mimo povolený rozsah (1900 - 2100)."),
                                      {FriendlyName()});
        data = FormatDateTimeQuoted(FirstPattern(FDataFormats), value);
    } catch (const EConvertError&) {
        errorMessage = PureFormat(QStringLiteral("Položka %s je vyplněna chybně."), {FriendlyName()});
    }
}

void TBlankDateTimeEdit::DataToText(const QString& data, QString& editText, QString& displayText) const
{
    // Both results are set before parsing, because the catch below leaves them alone and
    // unreadable data then stays visible.
    editText = data.trimmed();
    displayText = editText;
    if (editText.isEmpty())
        return;
    try {
        const TDateTime value = TextToDateTimeByFormats(editText, FDataFormats, u'|', false);
        editText = FormatDateTimeQuoted(FirstPattern(FEditFormats), value);
        displayText = FormatDateTimeQuoted(FDisplayFormat, value);
    } catch (const EConvertError&) {
    }
}

bool TBlankDateTimeEdit::FilterTypedChar(QChar& typed, Qt::KeyboardModifiers modifiers)
{
    // "1,2,2024" is thus entered as "1.2.2024"; the base filter already sees the dot.
    if (typed == u',')
        typed = u'.';
    return TBlankCustomEdit::FilterTypedChar(typed, modifiers);
}
