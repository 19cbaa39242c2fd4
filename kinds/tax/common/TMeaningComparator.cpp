/*
 * Compares two texts as lists of words and turns the words that stand opposite variables into
 * "name=value" entries. Matches splits both texts with the same settings, then walks the pattern
 * while an index moves through the text; SameWord decides on equality and Unquoted trims what is
 * collected. The results stay in the object until the next Matches clears them.
 */
#include "kinds/tax/common/TMeaningComparator.h"

#include <QLocale>

QStringList TMeaningComparator::Split(const QString& text) const
{
    QStringList words;
    QString word;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            word += c;
            // Only the character that opened the run closes it, so an unclosed quote takes the
            // rest of the text into one word.
            if (c == quote)
                quote = QChar();
        } else if (QuoteChars.contains(c)) {
            word += c;
            quote = c;
        } else if (Delimiters.contains(c)) {
            words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no delimiter after it. With " ,:" as delimiters, "Strana 3, Řádek 5:"
    // gives Strana, 3, an empty word, Řádek, 5 and an empty word.
    words << word;
    return words;
}

bool TMeaningComparator::SameWord(const QString& a, const QString& b) const
{
    if (CaseSensitive)
        return a == b;
    const QLocale locale;
    return locale.toLower(a) == locale.toLower(b);
}

QString TMeaningComparator::Unquoted(const QString& word) const
{
    if (KeepQuotes || QuoteChars.isEmpty())
        return word;
    qsizetype first = 0;
    qsizetype last = word.size();
    while (first < last && QuoteChars.contains(word[first]))
        ++first;
    while (last > first && QuoteChars.contains(word[last - 1]))
        --last;
    return word.mid(first, last - first);
}

bool TMeaningComparator::Matches(const QString& pattern, const QString& text)
{
    FVariables.clear();
    FTextWords.clear();
    FPatternWords.clear();
    const QStringList patternWords = Split(pattern);
    const QStringList textWords = Split(text);
    if (RecordWords) {
        FPatternWords = patternWords;
        FTextWords = textWords;
    }
    qsizetype next = 0;
    const auto skipEmpty = [&] {
        if (SkipEmptyWords)
            while (next < textWords.size() && textWords[next].isEmpty())
                ++next;
    };
    for (const QString& patternWord : patternWords) {
        skipEmpty();
        if (next >= textWords.size())
            return false;
        const QString& textWord = textWords[next++];
        if (SameWord(patternWord, textWord))
            continue;
        if (!patternWord.startsWith(VariableMark))
            return false;
        // A bare mark has no name: it accepts whatever word stands there and collects nothing.
        const QString name = patternWord.mid(1);
        if (!name.isEmpty())
            FVariables << name + u'=' + Unquoted(textWord);
    }
    // With SkipEmptyWords on, a text ending in a delimiter would otherwise count as longer than
    // the pattern.
    skipEmpty();
    return next == textWords.size() || AcceptLongerText;
}

QString TMeaningComparator::Value(const QString& name) const
{
    const QString prefix = name + u'=';
    for (const QString& variable : FVariables)
        if (variable.startsWith(prefix))
            return variable.mid(prefix.size());
    return {};
}
