/*
 * Serves the command line from a given list or, without one, from the running process. The queries
 * all fetch their list through Items, so indexes mean the same everywhere, with item 0 the
 * program. Switch lookup runs each item through a small matcher for file-name masks, which
 * compares case-folded characters.
 */
#include "foundation/system/TCommandLineParams.h"

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {

QChar Folded(QChar c)
{
    return c.toCaseFolded();
}

// Matches c against the set that starts at mask[position] ("["); moves
// position past its "]".
bool MatchesSet(QStringView mask, qsizetype& position, QChar c)
{
    // The caller passes a copy of its position, so a failed match leaves its place at the "[". A
    // "]" straight after the opening ends the set: "[]" matches nothing and "[!]" any one
    // character.
    const qsizetype start = position;
    ++position;
    const bool complement = position < mask.size() && mask[position] == u'!';
    if (complement)
        ++position;
    const QChar folded = Folded(c);
    bool found = false;
    while (position < mask.size() && mask[position] != u']') {
        const QChar low = Folded(mask[position]);
        QChar high = low;
        // A "-" makes a range only with a character other than "]" after it, so "[a-]" means "a"
        // or "-". A reversed range such as "[z-a]" matches nothing.
        if (position + 2 < mask.size() && mask[position + 1] == u'-' && mask[position + 2] != u']') {
            high = Folded(mask[position + 2]);
            position += 2;
        }
        found = found || (folded >= low && folded <= high);
        ++position;
    }
    if (position >= mask.size())
        throw EConvertError(PureFormat(QStringLiteral("Mask \"%s\" has no \"]\" for its \"[\" at position %d."),
                                       mask.toString(), int(start + 1)));
    ++position;
    return found != complement;
}

bool MatchesMask(QStringView text, QStringView mask)
{
    // Only the last "*" needs remembering: whatever an earlier one could take, the later one can
    // take as well.
    qsizetype t = 0;
    qsizetype m = 0;
    // Where the last "*" may take one more character when the rest fails.
    qsizetype starMask = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        if (m < mask.size()) {
            const QChar c = mask[m];
            if (c == u'*') {
                starMask = ++m;
                starText = t;
                continue;
            }
            if (c == u'?') {
                ++m;
                ++t;
                continue;
            }
            if (c == u'[') {
                qsizetype next = m;
                if (MatchesSet(mask, next, text[t])) {
                    m = next;
                    ++t;
                    continue;
                }
            } else if (Folded(c) == Folded(text[t])) {
                ++m;
                ++t;
                continue;
            }
        }
        if (starMask < 0)
            return false;
        // With "*b" on "abb", the first "b" uses up the mask too early; the star then takes "ab"
        // and the last "b" matches.
        m = starMask;
        t = ++starText;
    }
    // The text is used up, and only stars can match nothing.
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

} // namespace

QStringList TCommandLineParams::Items() const
{
    if (FItems)
        return *FItems;
    // The first argument is whatever the caller of the program typed, perhaps a relative name, so
    // the full path replaces it.
    QStringList items = QCoreApplication::arguments();
    if (!items.isEmpty())
        items[0] = QCoreApplication::applicationFilePath();
    return items;
}

QString TCommandLineParams::GetParam(int index) const
{
    return Items().value(index);
}

int TCommandLineParams::GetCount() const
{
    // A given list may be empty, which would otherwise count as -1.
    return std::max(int(Items().size()) - 1, 0);
}

int TCommandLineParams::FindParam(const QString& mask, int startIndex) const
{
    const QStringList items = Items();
    for (qsizetype i = std::max(startIndex, 0); i < items.size(); ++i)
        if (MatchesMask(items[i], mask))
            return int(i);
    return -1;
}

bool TCommandLineParams::FirstParamIsFile() const
{
    return !GetFileParam().isEmpty();
}

QString TCommandLineParams::GetFileParam() const
{
    const QString first = GetParam(1);
    return !first.isEmpty() && QFileInfo(first).isFile() ? first : QString();
}
