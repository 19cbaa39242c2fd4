#include "kinds/tax/vies/TViesResponse.h"

#include "foundation/text/PureFormat.h"
#include "kinds/tax/common/TMeaningComparator.h"
#include "kinds/tax/common/TaxInteger.h"

QString RenameViesErrorText(const QString& text)
{
    TMeaningComparator comparator;
    comparator.Delimiters = QStringLiteral(" ,:");
    comparator.AcceptLongerText = true;
    if (!comparator.Matches(QStringLiteral("Strana *Page, Řádek *Line:"), text))
        return text;
    const std::optional<qint64> page = ReadTaxInteger(comparator.Value(QStringLiteral("Page")).trimmed());
    const std::optional<qint64> row = ReadTaxInteger(comparator.Value(QStringLiteral("Line")).trimmed());
    if (!page || !row)
        return text;
    // Two of the authority's pages make one of ours. Everything after the
    // colon stays: the message may hold colons of its own, and the error's
    // type and code follow it.
    const qint64 ownPage = (*page + 1) / 2;
    const qint64 ownRow = ((*page - 1) % 2) * 20 + *row;
    return PureFormat(QStringLiteral("Řádky hlášení (strana %d, řádek %d): %s"), ownPage, ownRow,
                      text.mid(text.indexOf(u':') + 1));
}

void TViesResponse::ReadContent()
{
    TMfdsResponse::ReadContent();
    QStringList texts = ErrorTexts();
    for (QString& text : texts)
        text = RenameViesErrorText(text);
    SetErrorTexts(texts);
}
