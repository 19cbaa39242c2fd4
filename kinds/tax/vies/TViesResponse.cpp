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

namespace {

// The text between the first colon and the second, or to the end without a
// second colon.
QString MessagePart(const QString& text)
{
    return text.section(u':', 1, 1);
}

} // namespace

QString RemapSectionBMessage(const QString& text)
{
    TMeaningComparator comparator;
    comparator.Delimiters = QStringLiteral(" ,:");
    comparator.AcceptLongerText = true;
    if (!comparator.Matches(QStringLiteral("Strana *Page, Řádek *Line:"), text))
        return text;
    const std::optional<qint64> page = ReadTaxInteger(comparator.Value(QStringLiteral("Page")).trimmed());
    const std::optional<qint64> row = ReadTaxInteger(comparator.Value(QStringLiteral("Line")).trimmed());
    // A hostile answer's numbers that overflow name no row either.
    qint64 number = 0;
    if (!page || !row || qMulOverflow(*page, qint64{20}, &number) ||
        qAddOverflow(number, *row, &number) || qSubOverflow(number, qint64{20}, &number))
        return text;
    return PureFormat(QStringLiteral("Oddil B řádek %d:%s"), number, MessagePart(text));
}

QString RemapSectionCMessage(const QString& text)
{
    TMeaningComparator comparator;
    comparator.Delimiters = QStringLiteral(" :");
    comparator.AcceptLongerText = true;
    if (!comparator.Matches(QStringLiteral("Řádek *Line:"), text))
        return text;
    const std::optional<qint64> row = ReadTaxInteger(comparator.Value(QStringLiteral("Line")).trimmed());
    if (!row)
        return text;
    return PureFormat(QStringLiteral("Oddil C řádek %d:%s"), *row, MessagePart(text));
}

void TViesResponse2020::ReadContent()
{
    TMfdsResponse::ReadContent();
    QStringList texts = ErrorTexts();
    for (QString& text : texts)
        text = RemapSectionCMessage(RemapSectionBMessage(text));
    SetErrorTexts(texts);
}
