/*
 * Rewrites the row references in the tax office's error texts so that they name rows as the
 * program counts them. Each response class lets its base read the answer, then renames the texts
 * one by one and stores the list back; a text that does not fit a pattern passes through
 * unchanged.
 */
#include "kinds/tax/vies/TViesResponse.h"

#include "foundation/text/PureFormat.h"
#include "kinds/tax/common/TMeaningComparator.h"
#include "kinds/tax/common/TaxInteger.h"

namespace {

// Everything after the colon that ends the authority's place: the message may
// hold colons of its own, and the error's type and code follow it.
QString MessagePart(const QString& text)
{
    // Without a colon indexOf gives -1, and the whole text is returned.
    return text.mid(text.indexOf(u':') + 1);
}

} // namespace

QString RenameViesErrorText(const QString& text)
{
    TMeaningComparator comparator;
    comparator.Delimiters = QStringLiteral(" ,:");
    // The pattern ends at the colon, so longer text must be accepted for the message to follow it.
    comparator.AcceptLongerText = true;
    if (!comparator.Matches(QStringLiteral("Strana *Page, Řádek *Line:"), text))
        return text;
    const std::optional<qint64> page = ReadTaxInteger(comparator.Value(QStringLiteral("Page")).trimmed());
    const std::optional<qint64> row = ReadTaxInteger(comparator.Value(QStringLiteral("Line")).trimmed());
    // Two of the authority's pages make one of ours; numbers a hostile answer
    // could make overflow name no row.
    qint64 ownRow = 0;
    if (!page || !row || *page < 1 || qAddOverflow(((*page - 1) % 2) * 20, *row, &ownRow))
        return text;
    // The authority's page 4, row 7 becomes page 2, row 27: the row is (3 % 2) * 20 + 7, the page
    // 4 / 2 + 0.
    const qint64 ownPage = *page / 2 + *page % 2;
    return PureFormat(QStringLiteral("Řádky hlášení (strana %d, řádek %d): %s"), ownPage, ownRow, MessagePart(text));
}

void TViesResponse::ReadContent()
{
    TMfdsResponse::ReadContent();
    QStringList texts = ErrorTexts();
    for (QString& text : texts)
        text = RenameViesErrorText(text);
    // The loop changed a copy, so the list must be set again.
    SetErrorTexts(texts);
}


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
    // Page 3, row 4 gives 60 + 4 - 20 = 44.
    if (!page || !row || qMulOverflow(*page, qint64{20}, &number) ||
        qAddOverflow(number, *row, &number) || qSubOverflow(number, qint64{20}, &number))
        return text;
    // The message keeps the space after its colon, so the format adds none.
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
    // A text that the section B pattern leaves alone reaches the section C pattern as it came.
    for (QString& text : texts)
        text = RemapSectionCMessage(RemapSectionBMessage(text));
    SetErrorTexts(texts);
}
