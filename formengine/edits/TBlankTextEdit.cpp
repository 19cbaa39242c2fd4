/*
 * Turns typed text into the stored value and checks it. TextToData trims, removes the unwanted
 * characters and applies the case rule before it tests characters and length, so the checks see
 * what will be stored. Only the first offence is reported, and the value is handed back with it.
 * Single typed characters take another path: they are converted and then passed to the base
 * filter.
 */
#include "formengine/edits/TBlankTextEdit.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

namespace {

// Czech has separate forms for one, few and many: 1 znak, 2 znaky, 5 znaků.
QString CharCount(int count)
{
    return CzechPlural(count, QStringLiteral("znak|znaky|znaků"), 0);
}

} // namespace

const QString TBlankTextEdit::DiacriticChars =
    QStringLiteral("áäčćďéěëíľĺňńóöřŕšśťúůüýžźÁÄČĆĎÉĚËÍĽĹŇŃÓÖŘŔŠŚŤÚŮÜÝŽŹ");
const QString TBlankTextEdit::SeparatorChars = QStringLiteral(",-/.'");

TBlankTextEdit::TBlankTextEdit(QObject* parent) : TBlankCustomCombo(parent) {}

void TBlankTextEdit::SetDeleteChars(const QString& value)
{
    FDeleteChars = value;
    RefreshText();
}

void TBlankTextEdit::SetCaseSensitive(TCaseSensitive value)
{
    FCaseSensitive = value;
    RefreshText();
}

// One chosen group that holds the character is enough. With no group chosen, as at the start,
// every character is refused. cgAlpha covers only plain letters, so "č" needs cgDiacritic or
// cgCustom.
bool TBlankTextEdit::IsCharEnabled(QChar c) const
{
    using enum TCharsGroup;
    const TCharsGroups groups = FEnabledCharsGroups;
    return (groups.Has(cgAlpha) && ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) ||
           (groups.Has(cgDiacritic) && DiacriticChars.contains(c)) || (groups.Has(cgSpace) && c == u' ') ||
           (groups.Has(cgDigits) && c >= u'0' && c <= u'9') || (groups.Has(cgSeparators) && SeparatorChars.contains(c)) ||
           (groups.Has(cgCustom) && FCustomEnabledChars.contains(c));
}

// A limit of 0 is no limit: with min 3 and max 0, length 2 is too short and no length is too long.
// Equal limits above 0 demand that exact length, with a message of its own.
QString TBlankTextEdit::LengthError(int length) const
{
    const int max = FMaxEnabledLength;
    const int min = FMinEnabledLength;
    if (max != min) {
        if (min > 0 && length < min)
            return PureFormat(QStringLiteral("Text položky %s je kratší než je minimální povolená délka (%s)."),
                              {FriendlyName(), CharCount(min)});
        if (max > 0 && length > max)
            return PureFormat(QStringLiteral("Text položky %s je delší než je maximální povolená délka (%s)."),
                              {FriendlyName(), CharCount(max)});
    } else if (min > 0 && length != min) {
        return PureFormat(QStringLiteral("Text položky %s musí mít délku %s."), {FriendlyName(), CharCount(min)});
    }
    return {};
}

void TBlankTextEdit::TextToData(const QString& editText, QString& data, QString& errorMessage) const
{
    data = RemoveChars(editText.trimmed(), FDeleteChars);
    switch (FCaseSensitive) {
    case TCaseSensitive::csNone:
        break;
    case TCaseSensitive::csUpper:
        data = data.toUpper();
        break;
    case TCaseSensitive::csLower:
        data = data.toLower();
        break;
    case TCaseSensitive::csFirstUpper:
        // The other letters stay as typed: "nOVÁK" becomes "NOVÁK".
        if (!data.isEmpty())
            data[0] = data[0].toUpper();
        break;
    }
    // An empty value skips the checks, so a minimum length does not make the field mandatory.
    if (data.isEmpty())
        return;
    for (const QChar c : std::as_const(data))
        if (!IsCharEnabled(c)) {
            errorMessage = c == u' '
                               ? PureFormat(QStringLiteral("Text položky %s nesmí obsahovat mezery."), {FriendlyName()})
                               : PureFormat(QStringLiteral("Text položky %s nesmí obsahovat znak \"%s\"."),
                                            {FriendlyName(), c});
            return;
        }
    errorMessage = LengthError(static_cast<int>(data.size()));
}

bool TBlankTextEdit::FilterTypedChar(QChar& typed, Qt::KeyboardModifiers modifiers)
{
    // The two strings pair characters by position, so conversion is skipped when their lengths
    // differ.
    if (FConvertKeysFrom.size() == FConvertKeysTo.size())
        typed = ReplaceChars(QString(typed), FConvertKeysFrom, FConvertKeysTo)[0];
    return TBlankCustomCombo::FilterTypedChar(typed, modifiers);
}
