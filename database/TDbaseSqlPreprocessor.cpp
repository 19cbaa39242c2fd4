/*
 * Expands a template in one pass from left to right. ParseSqlBlock reads the top level and calls
 * itself for each opening brace, while all levels share one read position and one output string. A
 * block writes straight to the output and, if it turns out to be dropped, cuts the output back to
 * the length it had at the block's start. A template without any special character skips the pass.
 */
#include "database/TDbaseSqlPreprocessor.h"

#include "database/TDbaseSqlLiteral.h"

namespace {

// Only ASCII letters and digits, "_" and "$" belong to a name; the first other character ends it,
// so "#Id.x" refers to "Id".
bool IsNameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
}

// One pass over the template, block by block.
class TSqlPreprocessor
{
public:
    TSqlPreprocessor(const QString& text, YDbaseSqlLiteralsByName* literals, QChar prefix)
        : FText(text)
        , FLiterals(literals)
        , FPrefix(prefix)
    {
    }

    QString Run()
    {
        QString output;
        output.reserve(FText.size());
        ParseSqlBlock(true, output);
        return output;
    }

private:
    [[noreturn]] void RaisePreprocessError(const QString& message)
    {
        throw EDbaseSqlPreprocessError(
            PureFormat(QStringLiteral("Preprocess SQL error: %s\r\n%s"), message, FText));
    }

    bool AtEnd() const { return FPosition >= FText.size(); }

    // Reads the top level (topLevel) or one block after its "{" up to its "}",
    // appending what stays to output.
    void ParseSqlBlock(bool topLevel, QString& output)
    {
        // Where this block's text begins in the shared output; truncating to it removes the block
        // and whatever was nested in it.
        const qsizetype start = output.size();
        bool hasReference = false;
        bool incomplete = false;
        bool nestedText = false;
        while (!AtEnd()) {
            // The position moves past the character before it is handled, so the methods called
            // below start right behind the quote, prefix or brace.
            const QChar c = FText[FPosition++];
            if (c == u'\'' || c == u'"') {
                ParseSqlStringLiteral(c, output);
            } else if (c == FPrefix) {
                hasReference = true;
                ParseSqlParameter(topLevel, output, incomplete);
            } else if (c == u'{') {
                const qsizetype before = output.size();
                ParseSqlBlock(false, output);
                nestedText = nestedText || output.size() > before;
            } else if (c == u'}') {
                if (topLevel)
                    RaisePreprocessError(QStringLiteral("Unexpected end of conditional block."));
                // With X missing, "a{ b=#X}" has start 1, appends " b=", finds the block
                // incomplete and is cut back to "a". In "{b=#X{ c=#Y}}" with Y as 1, the inner
                // block adds " c=1", so the outer one stays as "b= c=1".
                if ((!hasReference || incomplete) && !nestedText)
                    output.truncate(start);
                return;
            } else {
                output += c;
            }
        }
        if (!topLevel)
            RaisePreprocessError(QStringLiteral("Unclosed conditional block."));
    }

    void ParseSqlStringLiteral(QChar quote, QString& output)
    {
        // A doubled quote needs no special case: 'it''s' is read as two literals side by side,
        // 'it' and 's', and comes out unchanged.
        const qsizetype end = FText.indexOf(quote, FPosition);
        if (end < 0)
            RaisePreprocessError(QStringLiteral("Unclosed string literal."));
        // FPosition is one past the opening quote, hence the -1 and +2 to take in both quotes. For
        // 'ab' at the start of the text, FPosition is 1 and end is 3, giving 4 characters from 0.
        output += QStringView(FText).sliced(FPosition - 1, end - FPosition + 2);
        FPosition = end + 1;
    }

    void ParseSqlParameter(bool topLevel, QString& output, bool& incomplete)
    {
        if (!AtEnd() && FText[FPosition] == FPrefix) {
            ++FPosition;
            output += FPrefix;
            return;
        }
        const qsizetype nameStart = FPosition;
        while (!AtEnd() && IsNameChar(FText[FPosition]))
            ++FPosition;
        const QString name = FText.sliced(nameStart, FPosition - nameStart);
        const PureRef<YDbaseSqlLiteral> literal = FindLiteral(name);
        if (!literal) {
            if (topLevel)
                RaisePreprocessError(PureFormat(QStringLiteral("Parameter \"%s%s\" missing."), FPrefix, name));
            incomplete = true;
            return;
        }
        const QString sql = literal->GetSqlText();
        // Only an empty raw literal gives empty SQL; an empty string literal gives two quotes and
        // keeps its block. At the top level an empty text is accepted and inserts nothing.
        if (sql.isEmpty() && !topLevel)
            incomplete = true;
        output += sql;
    }

    PureRef<YDbaseSqlLiteral> FindLiteral(const QString& name)
    {
        // Contains is asked first because GetLiteral of TDbaseSqlLiteralsByName adds an unknown
        // name, which would hide that the reference is missing.
        if (!FLiterals || !FLiterals->Contains(name))
            return nullptr;
        return FLiterals->GetLiteral(name);
    }

    const QString& FText;
    YDbaseSqlLiteralsByName* FLiterals;
    const QChar FPrefix;
    qsizetype FPosition = 0;
};

// Without these characters the template is its own result.
bool NeedsPreprocessing(const QString& text, QChar prefix)
{
    // Quotes count although quoted text is copied unchanged, because an unclosed one has to raise
    // an error.
    for (const QChar c : text) {
        if (c == prefix || c == u'{' || c == u'}' || c == u'\'' || c == u'"')
            return true;
    }
    return false;
}

} // namespace

QString PreprocessSql(const QString& text, YDbaseSqlLiteralsByName* literals, QChar prefix)
{
    if (!NeedsPreprocessing(text, prefix))
        return text;
    return TSqlPreprocessor(text, literals, prefix).Run();
}

TDbaseSqlPreprocessor::TDbaseSqlPreprocessor()
    : FLiterals(PureNew<TDbaseSqlLiteralsByName>())
{
}

TDbaseSqlPreprocessor::TDbaseSqlPreprocessor(const QString& text)
    : FText(text)
    , FLiterals(PureNew<TDbaseSqlLiteralsByName>())
{
}

PureRef<YDbaseSqlLiteral> TDbaseSqlPreprocessor::GetLiteral(const QString& name)
{
    // Asking for a name also defines it: a literal fetched here and never set is an empty raw
    // text, so Process inserts nothing for it at the top level instead of raising.
    return FLiterals->GetLiteral(name);
}

QString TDbaseSqlPreprocessor::Process()
{
    return PreprocessSql(FText, FLiterals.get(), FPrefix);
}
