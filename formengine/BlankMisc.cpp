/*
 * Small rules shared by the form engine: when a data operation runs, how a component name becomes
 * a path step, and whether a text fits a mask. The matcher walks text and mask together, and calls
 * itself only for "*".
 */
#include "formengine/BlankMisc.h"

bool IsDataOperationAllowed(TDataOperation operation, TDataOperations operations, bool force)
{
    return force || operations.Contains(operation);
}

QString NameToLocationName(const QString& name)
{
    QString result = name;
    return result.replace(u'_', u':');
}

namespace {

// Matches the set that starts at mask[at] ("[") against c; answers the index
// just after the closing bracket, or -1 for a set without one.
qsizetype MatchSet(const QString& mask, qsizetype at, QChar c, bool& matched)
{
    qsizetype i = at + 1;
    const bool negated = i < mask.size() && mask[i] == u'!';
    if (negated)
        ++i;
    bool inSet = false;
    for (; i < mask.size() && mask[i] != u']'; ++i) {
        const QChar low = mask[i].toLower();
        // A "-" makes a range only between two characters of the set: "[a-]" matches "a" or "-".
        if (i + 2 < mask.size() && mask[i + 1] == u'-' && mask[i + 2] != u']') {
            const QChar high = mask[i + 2].toLower();
            inSet = inSet || (c >= low && c <= high);
            i += 2;
        } else {
            inSet = inSet || c == low;
        }
    }
    if (i >= mask.size())
        return -1;
    // For "[!abc]" and "d", inSet is false and negated true, so the set matches.
    matched = inSet != negated;
    return i + 1;
}

bool MatchFrom(const QString& text, qsizetype t, const QString& mask, qsizetype m)
{
    while (m < mask.size()) {
        const QChar k = mask[m];
        if (k == u'*') {
            // Tries every remainder, the empty one included: "a*c" on "abc" fails at "b" and
            // succeeds at "c".
            for (qsizetype rest = t; rest <= text.size(); ++rest)
                if (MatchFrom(text, rest, mask, m + 1))
                    return true;
            return false;
        }
        if (t >= text.size())
            return false;
        const QChar c = text[t].toLower();
        if (k == u'[') {
            bool matched = false;
            const qsizetype next = MatchSet(mask, m, c, matched);
            if (next < 0) {
                // A "[" that is never closed stands for itself.
                if (c != k)
                    return false;
                ++m;
            } else {
                if (!matched)
                    return false;
                m = next;
            }
        } else {
            if (k != u'?' && k.toLower() != c)
                return false;
            ++m;
        }
        ++t;
    }
    // The mask is used up, so the text must be too: "ab" does not match "abc".
    return t == text.size();
}

} // namespace

bool MatchesMask(const QString& text, const QString& mask)
{
    return MatchFrom(text, 0, mask, 0);
}
