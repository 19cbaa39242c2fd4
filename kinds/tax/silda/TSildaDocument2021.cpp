/*
 * Adapts the document of 2022 to the return of 2021 by giving it another period and another way to
 * compute the totals. The base runs ComputeTotals after each change and page save; it sums the
 * vehicles and then either compares the tax with the last known one or settles it against the
 * advances.
 */
#include "kinds/tax/silda/TSildaDocument2021.h"

#include "foundation/xml/MsXml.h"
#include "kinds/tax/silda/TSildaFileAttachmentsBlank2021.h"
#include "kinds/tax/silda/TSildaHeaderBlank2021.h"
#include "kinds/tax/silda/TSildaSummaryBlank2021.h"
#include "kinds/tax/silda/TSildaVozidlaBlank2021.h"

TSildaPeriod SildaPeriod2021()
{
    return {QStringLiteral("Pisemnost/DSLDP2"),
            QStringLiteral("DP2"),
            PureClassOf<TSildaHeaderBlank2021>(),
            PureClassOf<TSildaVozidlaBlank2021>(),
            PureClassOf<TSildaSummaryBlank2021>(),
            PureClassOf<TSildaFileAttachmentsBlank2021>(),
            TSildaDocument2021::LinesPerPage,
            QStringLiteral("Rozpis vozidel"),
            QStringLiteral("Vyúčtování daně"),
            QStringLiteral("Rozpis vozidel neobsahuje žádný řádek."),
            {QStringLiteral("VetaD"), QStringLiteral("VetaP"), QStringLiteral("VetaZ"), QStringLiteral("VetaO"),
             QStringLiteral("VetaR"), QStringLiteral("Prilohy")}};
}

TSildaDocument2021::TSildaDocument2021(TKindFactory* kind) : TSildaDocument2021(kind, SildaPeriod2021()) {}

TSildaDocument2021::TSildaDocument2021(TKindFactory* kind, TSildaPeriod period)
    : TSildaDocument2022(kind, std::move(period))
{
}

TTaxAmount TSildaDocument2021::SumAdvances() const
{
    TTaxAmount sum;
    const TXmlNode form = GetFormElement();
    if (!form)
        return sum;
    // Looks at direct children of the form, and an advance without an amount still goes through
    // Read, so an empty one does not end the sum.
    for (TXmlNode child = form.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.NodeName() == u"VetaZ")
            sum += TTaxAmount::Read(child.GetAttribute(QStringLiteral("kc_castka")));
    return sum;
}

void TSildaDocument2021::ComputeTotals()
{
    if (!GetFormElement())
        return;
    const QString total = QStringLiteral("VetaD/@vysldan_po");
    const QString advances = QStringLiteral("VetaD/@kc_zalcelk");
    const QString toPay = QStringLiteral("VetaD/@kc_zbydopl");
    const QString overpaid = QStringLiteral("VetaD/@kc_preplac");
    const QString difference = QStringLiteral("VetaD/@kc_rozdil");
    const TTaxAmount partialTaxes = SumPartialTaxes();
    WriteFormNumber(total, partialTaxes.Explicit());
    // All four results are cleared before the return form is looked at. Otherwise a return
    // switched from regular to supplementary would keep its old advances and balance beside the
    // new difference.
    for (const QString& path : {advances, toPay, overpaid, difference})
        WriteFormNumber(path, std::nullopt);
    // Read back from the form, because an unlocked total may differ from the sum and the
    // settlement has to follow what the form shows.
    const TTaxAmount tax = WrittenAmount(total, partialTaxes);
    // A value that is no number settles nothing.
    if (IsSupplementary()) {
        const TTaxAmount known = TTaxAmount::Read(ReadFormValue(QStringLiteral("VetaD/@kc_poznpopo")));
        if (!tax.IsNull() && !known.IsNull())
            WriteFormNumber(difference, tax.Value() - known.Value());
        return;
    }
    const TTaxAmount advanceSum = SumAdvances();
    WriteFormNumber(advances, advanceSum.Explicit());
    const TTaxAmount paid = WrittenAmount(advances, advanceSum);
    if (tax.IsNull() || paid.IsNull())
        return;
    // At most one of the two is filled. A tax of 1200.50 against advances of 1000 leaves 200.50 to
    // pay; against 1500 it gives 299.50 overpaid; equal amounts leave both cleared.
    if (tax.Value() > paid.Value())
        WriteFormNumber(toPay, tax.Value() - paid.Value());
    else if (paid.Value() > tax.Value())
        WriteFormNumber(overpaid, paid.Value() - tax.Value());
}
