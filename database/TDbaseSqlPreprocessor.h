#pragma once

#include "database/DbaseInterfaces.h"

PURE_EXCEPTION(EDbaseSqlPreprocessError, EDbaseError)

// Expands an SQL template: the prefix and a name insert the SQL text of the
// literal of that name (two prefixes give one); braces enclose an optional
// block that vanishes when it holds no reference, or a missing or empty one,
// unless a block nested in it produced text. Quoted strings are copied as they
// are. A reference missing outside every block raises
// EDbaseSqlPreprocessError. literals may be nil (no literal is known).
QString PreprocessSql(const QString& text, YDbaseSqlLiteralsByName* literals, QChar prefix);

class TDbaseSqlPreprocessor : public TPureObject, public virtual YDbaseSqlPreprocessor
{
    PURE_CLASS(TDbaseSqlPreprocessor, TPureObject, YDbaseSqlPreprocessor)
public:
    TDbaseSqlPreprocessor();
    explicit TDbaseSqlPreprocessor(const QString& text);

    QString GetText() override { return FText; }
    void SetText(const QString& text) override { FText = text; }
    QChar GetPrefix() override { return FPrefix; }
    void SetPrefix(QChar prefix) override { FPrefix = prefix; }
    PureRef<YDbaseSqlLiteral> GetLiteral(const QString& name) override;
    QString Process() override;

private:
    QString FText;
    QChar FPrefix = u'#';
    const PureRef<YDbaseSqlLiteralsByName> FLiterals;
};
