#pragma once

#include <QString>
#include <QStringList>

// Matches a text against a pattern word by word and collects the words that
// fill the pattern's variables: "Strana *Page, Řádek *Line:" matches
// "Strana 3, Řádek 5: ..." with Page=3 and Line=5. Words are split at any
// delimiter (two delimiters side by side make an empty word); a quoted run
// keeps its delimiters.
class TMeaningComparator
{
public:
    QString Delimiters = QStringLiteral(" ");
    QChar VariableMark = u'*';
    // None by default.
    QString QuoteChars;
    // Collected values keep their surrounding quotes.
    bool KeepQuotes = false;
    // A text with more words than the pattern matches too.
    bool AcceptLongerText = false;
    // Otherwise compared ignoring case.
    bool CaseSensitive = false;
    // Empty words of the text are passed over.
    bool SkipEmptyWords = false;
    // Keeps the split words of the last match in TextWords and PatternWords.
    bool RecordWords = false;

    // Clears the variables first; afterwards they hold the words collected,
    // also when the answer is false.
    bool Matches(const QString& pattern, const QString& text);

    // "name=value", in the pattern's order.
    const QStringList& Variables() const { return FVariables; }
    // Empty when the variable collected nothing.
    QString Value(const QString& name) const;
    const QStringList& TextWords() const { return FTextWords; }
    const QStringList& PatternWords() const { return FPatternWords; }

private:
    QStringList Split(const QString& text) const;
    bool SameWord(const QString& a, const QString& b) const;
    QString Unquoted(const QString& word) const;

    QStringList FVariables;
    QStringList FTextWords;
    QStringList FPatternWords;
};
