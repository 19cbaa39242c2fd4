/*
 * Normalises typed names for comparison: blanks are collapsed or removed, and a key of two words
 * can be turned round so that either order matches. The functions keep no state and leave their
 * input unchanged.
 */
#include "foundation/text/NameKeys.h"

#include <algorithm>

namespace {

constexpr qsizetype MinSwappedKeyLength = 8;
constexpr qsizetype MinSwappedWordLength = 3;

bool IsLettersOnly(QStringView word)
{
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

} // namespace

QString CollapseSpaces(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const bool blank = c == u' ' || c == u'\t';
        if (!blank)
            result += c;
        else if (!result.isEmpty() && result.back() != u' ')
            result += u' ';
    }
    if (result.endsWith(u' '))
        result.chop(1);
    return result;
}

QString RemoveSpaces(const QString& text)
{
    QString result = text;
    result.remove(u' ');
    return result;
}

QString SwapTwoWords(const QString& key)
{
    if (key.size() < MinSwappedKeyLength)
        return QString();
    const qsizetype space = key.indexOf(u' ');
    if (space < 0)
        return QString();
    const QStringView first = QStringView(key).left(space);
    const QStringView second = QStringView(key).mid(space + 1);
    // A second space would fall into second and fail the letters test, so three words are refused.
    if (first.size() < MinSwappedWordLength || second.size() < MinSwappedWordLength || !IsLettersOnly(first) ||
        !IsLettersOnly(second))
        return QString();
    return second.toString() + u' ' + first.toString();
}
