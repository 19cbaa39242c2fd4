#pragma once

#include "database/TDbaseScriptTokenList.h"
#include "foundation/object/Exception.h"

#include <QString>
#include <QStringView>

PURE_EXCEPTION(EDbaseScriptParseError, Exception)

// Cuts the update script into commands and labels.
//
// The language: blanks (space, tab, CR, LF) and comments ("--" and "//" to the
// end of the line, "/*" to "*/") separate tokens; "SET TERM x y" switches the
// terminator from y to x; "LABEL name" marks a version; anything else up to
// the next terminator outside a comment is a command. Quotes are not
// recognised, so the script keeps terminators and comment markers out of its
// string literals.
class TDbaseScriptParser
{
public:
    explicit TDbaseScriptParser(QString text);

    PureRef<YDbaseScriptTokenList> ParseTokens();

private:
    bool AtEnd() const { return FPosition >= FText.size(); }
    bool AtBlank() const;
    bool AtComment() const;
    bool AtTerminator() const { return !AtEnd() && FText[FPosition] == FTerminator; }
    // Moves past the keyword when the text continues with it (case ignored).
    bool SkipKeyword(QStringView keyword);
    void SkipComment();
    // Answers whether at least one blank or comment was skipped.
    bool SkipBlanksAndComments();
    // The end of the word at position: the next blank, comment or terminator.
    qsizetype WordEnd() const;

    bool ParseSetTerm();
    bool ParseLabel();
    void ParseCommand();

    [[noreturn]] void RaiseError(const QString& message, qsizetype position) const;

    const QString FText;
    qsizetype FPosition = 0;
    QChar FTerminator = u';';
    PureRef<TDbaseScriptTokenList> FTokens;
};

PureRef<YDbaseScriptTokenList> ParseScript(const QString& text);

// The update script the program carries ("DbaseUpdateSql").
QString LoadDbaseUpdateScript();
// The carried script, parsed once per run and shared by whoever reads or
// runs it; nobody changes it.
const PureRef<YDbaseScriptTokenList>& DbaseUpdateScript();
