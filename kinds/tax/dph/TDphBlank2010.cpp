/*
 * Rebuilds the page's records at each store and checks what a store would lose. Before the page's
 * data is placed, the records it writes are removed and created empty; at a check, values in
 * repeated records that the page did not take over are reported, since the next store drops them.
 * The 2009 page differs only in its header table and its message.
 */
#include "kinds/tax/dph/TDphBlank2010.h"

#include "filing/dictionaries/TXmlDictionary.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/dph/DphHeaderTable.h"

namespace {

// Below the form element in this order; VetaD is kept as it is.
const QStringList& RebuiltRecords()
{
    static const QStringList records{QStringLiteral("VetaP"), QStringLiteral("Veta1"), QStringLiteral("Veta2"),
                                     QStringLiteral("Veta3"), QStringLiteral("Veta4"), QStringLiteral("Veta5"),
                                     QStringLiteral("Veta6")};
    return records;
}

} // namespace

TDphBlank2010::TDphBlank2010()
    : TDphBlank2010(PureClassOf<TDphBlank2010>(), DphHeaderTable2010(),
                    QStringLiteral("Položka %s musí být prázdná nebo nulová, pokud je zaškrtnuto, že neexistují údaje "
                                   "pro 2. stranu formuláře."))
{
}

TDphBlank2010::TDphBlank2010(const TPureObjectClass* pageClass, const TTaxHeaderTable& header,
                             QString noDataMessage)
    : TDphBlank2011(pageClass, header), FNoDataMessage(std::move(noDataMessage))
{
}

// Removal runs for all the listed records before any is created, so the new ones are made in the
// list's order. A form with two Veta1 ends up with one empty Veta1.
void TDphBlank2010::BeforePlaceData(const TXmlNode& form)
{
    // Every copy goes: a record left twice would be sent with the values the
    // page no longer shows.
    TXmlNode parent = form;
    for (const QString& record : RebuiltRecords())
        for (const TXmlNode& copy : form.SelectNodes(record))
            parent.RemoveChild(copy);
    for (const QString& record : RebuiltRecords())
        XmlSelectNode(form, record, TXmlSelectMode::Create);
}

void TDphBlank2010::ReportUntakenCopies(TBlankReportList& reports) const
{
    // Read through the location, since GetDocument() is null for a return of these versions.
    YLocation* location = CurrentLocation();
    const TXmlNode form = location ? location->GetNode() : TXmlNode();
    if (!form)
        return;
    // The page shows each attribute from the first copy that has it.
    for (const QString& record : RebuiltRecords()) {
        const auto copies = form.SelectNodes(record);
        QStringList untaken;
        // Starts at the second copy. If the first Veta1 has dan23 "100" and the second "250", the
        // second value is listed; an equal value is not, nor an attribute that only the second
        // copy has, because the path then finds that very one.
        for (qsizetype i = 1; i < copies.size(); ++i)
            for (const TXmlNode& attribute : copies[i].Attributes())
                if (attribute.Text() != XmlGetText(form, record + QStringLiteral("/@") + attribute.NodeName()))
                    untaken << QStringLiteral("%1 „%2“").arg(attribute.NodeName(), attribute.Text());
        if (!untaken.isEmpty())
            reports.AddWarningFmt(QStringLiteral("Záznam %s je v souboru vícekrát. Odlišné hodnoty jeho další kopie "
                                                 "nebyly převzaty a uložením formuláře se ztratí: %s."),
                                  {record, untaken.join(QStringLiteral(", "))}, nullptr);
    }
}

// Replaces the 2013 checks and does not call them, so neither the month or quarter nor the signing
// code is checked here.
void TDphBlank2010::AfterVerifyData(TBlankReportList& reports)
{
    auto& state = Rules().Field<TBlankDictionaryCombo>(QStringLiteral("cbxStat"));
    if (state.IsFilledAndValid() &&
        state.Dictionary()->IndexOfValue(state.DictionaryGroup(), state.GetValue(), false) < 0)
        reports.AddWarningFmt(QStringLiteral("Položka %s je vyplněna chybně - zadaný název státu musí přesně "
                                             "odpovídat názvu státu v číselníku."),
                              {state.FriendlyName()}, &state);
    CheckNoDataForPage2(reports, FNoDataMessage);
    ReportUntakenCopies(reports);
}

TDphBlank2009::TDphBlank2009()
    : TDphBlank2010(PureClassOf<TDphBlank2009>(), DphHeaderTable2009(),
                    QStringLiteral("Položka %s musí být prázdná nebo nulová, pokud je zaškrtnuto, že neexistují údaje "
                                   "pro C. oddíl."))
{
}
