/*
 * Parses the script in one forward pass over the text, with the position and the current
 * terminator as its only moving state. ParseTokens skips blanks and comments, then tries SET TERM,
 * then LABEL, and takes the rest as a command. Labels and commands go to the token list, while SET
 * TERM only changes how later text is cut. A malformed token raises an error with the text around
 * it. The carried script is loaded from a resource and parsed on first use.
 */
#include "database/TDbaseScriptParser.h"

#include <QFile>

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool StartsComment(const QString& text, qsizetype position)
{
    // A marker takes two characters, so a lone "-" or "/" at the very end is ordinary text.
    if (position + 1 >= text.size())
        return false;
    const QChar first = text[position];
    const QChar second = text[position + 1];
    return (first == u'-' && second == u'-') || (first == u'/' && (second == u'/' || second == u'*'));
}

QStringView TrimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

} // namespace

TDbaseScriptParser::TDbaseScriptParser(QString text) : FText(std::move(text))
{
}

PureRef<YDbaseScriptTokenList> TDbaseScriptParser::ParseTokens()
{
    FTokens = PureNew<TDbaseScriptTokenList>();
    for (;;) {
        SkipBlanksAndComments();
        if (AtEnd())
            break;
        // The order matters: ParseCommand accepts almost anything, so it must come last. The other
        // two leave the position where it was when they answer false.
        if (!ParseSetTerm() && !ParseLabel())
            ParseCommand();
    }
    // The position stays at the end, so a second call on the same parser returns an empty list.
    return std::exchange(FTokens, nullptr);
}

bool TDbaseScriptParser::AtBlank() const
{
    return !AtEnd() && IsBlank(FText[FPosition]);
}

bool TDbaseScriptParser::AtComment() const
{
    return StartsComment(FText, FPosition);
}

bool TDbaseScriptParser::SkipKeyword(QStringView keyword)
{
    // Only a prefix is compared. The callers then ask for a blank or comment, so "SETTLE" is not
    // taken for SET.
    if (QStringView(FText).sliced(FPosition).startsWith(keyword, Qt::CaseInsensitive)) {
        FPosition += keyword.size();
        return true;
    }
    return false;
}

void TDbaseScriptParser::SkipComment()
{
    if (FText[FPosition + 1] == u'*') {
        const qsizetype close = FText.indexOf(u"*/", FPosition + 2);
        FPosition = close < 0 ? FText.size() : close + 2;
    } else {
        const qsizetype lineEnd = FText.indexOf(u'\n', FPosition + 2);
        FPosition = lineEnd < 0 ? FText.size() : lineEnd + 1;
    }
}

bool TDbaseScriptParser::SkipBlanksAndComments()
{
    const qsizetype start = FPosition;
    for (;;) {
        if (AtBlank())
            ++FPosition;
        else if (AtComment())
            SkipComment();
        else
            break;
    }
    return FPosition > start;
}

qsizetype TDbaseScriptParser::WordEnd() const
{
    qsizetype end = FPosition;
    while (end < FText.size() && !IsBlank(FText[end]) && FText[end] != FTerminator && !StartsComment(FText, end))
        ++end;
    return end;
}

bool TDbaseScriptParser::ParseSetTerm()
{
    const qsizetype start = FPosition;
    if (!SkipKeyword(u"SET") || !SkipBlanksAndComments() || !SkipKeyword(u"TERM")) {
        // Goes back to the start, so that a statement such as "SET GENERATOR" is read whole as a
        // command.
        FPosition = start;
        return false;
    }
    if (!SkipBlanksAndComments() || AtEnd())
        RaiseError(QStringLiteral("Incorrect SET TERM definition"), start);
    const QChar terminator = FText[FPosition++];
    // The definition itself is still closed by the old terminator, so FTerminator changes only
    // afterwards. With ";" in force, "SET TERM ^ ;" reads "^", skips the blank, finds ";" and from
    // then on "^" ends a statement.
    if (!SkipBlanksAndComments() || !AtTerminator())
        RaiseError(QStringLiteral("Incorrect SET TERM definition"), start);
    ++FPosition;
    FTerminator = terminator;
    return true;
}

bool TDbaseScriptParser::ParseLabel()
{
    const qsizetype start = FPosition;
    if (!SkipKeyword(u"LABEL"))
        return false;
    if (!SkipBlanksAndComments())
        RaiseError(QStringLiteral("Incorrect LABEL definition"), start);
    const qsizetype nameEnd = WordEnd();
    if (nameEnd == FPosition)
        RaiseError(QStringLiteral("Incorrect LABEL definition"), start);
    QString name = FText.mid(FPosition, nameEnd - FPosition);
    FPosition = nameEnd;
    SkipBlanksAndComments();
    if (!AtTerminator())
        RaiseError(QStringLiteral("Incorrect LABEL definition"), start);
    ++FPosition;
    FTokens->Add(PureNew<TDbaseScriptLabel>(std::move(name)).get());
    return true;
}

void TDbaseScriptParser::ParseCommand()
{
    const qsizetype start = FPosition;
    // Reached by a terminator with no statement before it, as the second one in "a; ;".
    if (AtTerminator())
        RaiseError(QStringLiteral("Incorrect command definition"), start);
    // The word also ends at a comment or terminator, so "Commit;" gives the name "Commit".
    QString name = FText.mid(start, WordEnd() - start);
    while (!AtEnd() && !AtTerminator()) {
        // Comments are skipped whole, so a terminator inside one does not end the command. Their
        // text stays in the statement.
        if (AtComment())
            SkipComment();
        else
            ++FPosition;
    }
    QString text = TrimBlanks(QStringView(FText).sliced(start, FPosition - start)).toString();
    // Swallows repeated terminators, so "a;;" is one command and no error. At the end of the text
    // there may be none at all.
    while (AtTerminator())
        ++FPosition;
    FTokens->Add(PureNew<TDbaseScriptCommand>(std::move(name), std::move(text)).get());
}

void TDbaseScriptParser::RaiseError(const QString& message, qsizetype position) const
{
    // Shows up to 200 characters from 100 before the position: position 250 shows 150 to 349,
    // position 30 shows 0 to 199.
    const QString context = FText.mid(std::max<qsizetype>(0, position - 100), 200);
    throw EDbaseScriptParseError(
        PureFormat(QStringLiteral("\r\nDbase script parse error: %s\r\n%s\r\n"), message, context));
}

PureRef<YDbaseScriptTokenList> ParseScript(const QString& text)
{
    return TDbaseScriptParser(text).ParseTokens();
}

QString LoadDbaseUpdateScript()
{
    // The resources live in a static library: referencing their initialiser
    // keeps the linker from dropping them.
    static const bool registered = [] {
        Q_INIT_RESOURCE(dbase);
        return true;
    }();
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/DbaseUpdateSql"));
    if (!file.open(QIODevice::ReadOnly))
        throw EPureError(PureFormat(QStringLiteral("Resource \"%s\" is missing: %s"), file.fileName(), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

const PureRef<YDbaseScriptTokenList>& DbaseUpdateScript()
{
    // Parsed on the first call. If loading or parsing throws, the static stays unset and the next
    // call tries again.
    static const PureRef<YDbaseScriptTokenList> tokens = ParseScript(LoadDbaseUpdateScript());
    return tokens;
}
