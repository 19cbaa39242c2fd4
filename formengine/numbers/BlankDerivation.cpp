/*
 * Expands the templates by which calculated numbers explain themselves and writes the numbers
 * inside them. A caller splits its argument into name and template, fills the operand values and
 * passes both to ExpandDerivation, which copies plain text and hands the placeholders to
 * Substitute. Inserted texts are not scanned again, so an "@" inside a description stays as it is.
 */
#include "formengine/numbers/BlankDerivation.h"

#include "foundation/system/VexCommon.h"

// The template ends at a second "|" and the rest is dropped: "a|b|c" gives name "a" and template
// "b".
TBlankDescription TBlankDescription::Split(const QString& argument)
{
    const qsizetype bar = argument.indexOf(u'|');
    if (bar < 0)
        return {argument, QString()};
    const qsizetype end = argument.indexOf(u'|', bar + 1);
    return {argument.left(bar), argument.mid(bar + 1, end < 0 ? -1 : end - bar - 1)};
}

namespace {

QString Substitute(QStringView placeholder, const TBlankDerivationValues& values)
{
    // "@x" cites operand 1; a longer placeholder names the operand by its
    // second character and the letter by its third.
    const QChar operand = placeholder.size() == 2 ? u'1' : placeholder[1];
    const QChar letter = placeholder.size() == 2 ? placeholder[1] : placeholder[2];
    if (operand == u'1') {
        switch (letter.unicode()) {
        case u'@':
            return QStringLiteral("@");
        case u'd':
            return values.Description1;
        case u'n':
            return values.Name1;
        case u'o':
            return values.OperatorText;
        case u'v':
            return BlankNumberText(values.Value1);
        default:
            return {};
        }
    }
    // Operand 2 has no "o", so "@2o" gives nothing; the operator is cited as "@o" or "@1o".
    if (operand == u'2') {
        switch (letter.unicode()) {
        case u'd':
            return values.Description2;
        case u'n':
            return values.Name2;
        case u'v':
            return BlankNumberText(values.Value2);
        default:
            return {};
        }
    }
    return {};
}

} // namespace

QString ExpandDerivation(QStringView pattern, const TBlankDerivationValues& values)
{
    QString result;
    result.reserve(pattern.size() + values.Description1.size() + values.Description2.size());
    qsizetype i = 0;
    while (i < pattern.size()) {
        if (pattern[i] != u'@') {
            const qsizetype at = pattern.indexOf(u'@', i);
            const qsizetype end = at < 0 ? pattern.size() : at;
            result.append(pattern.mid(i, end - i));
            i = end;
            continue;
        }
        // Finds the closing letter or "@". For "@1v" at i = 0 it stops at 2, the placeholder is
        // the three characters from 0, and scanning goes on at 3. Lower-casing makes "@1V" the
        // same.
        qsizetype end = i + 1;
        while (end < pattern.size() && !pattern[end].isLetter() && pattern[end] != u'@')
            ++end;
        if (end == pattern.size())
            break;
        result.append(Substitute(pattern.mid(i, end + 1 - i).toString().toLower(), values));
        i = end + 1;
    }
    return result;
}

QString BlankNumberText(const TDecimal& value)
{
    return FloatToText(QStringLiteral(","), u',', u' ', value);
}

QString LabelledValue(const QString& name, const TDecimal& value)
{
    if (name.isEmpty())
        return BlankNumberText(value);
    return QStringLiteral("%1 (%2)").arg(name, BlankNumberText(value));
}
