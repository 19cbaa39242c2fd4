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

void TDphBlank2010::AfterVerifyData(TBlankReportList& reports)
{
    auto& state = Rules().Field<TBlankDictionaryCombo>(QStringLiteral("cbxStat"));
    if (state.IsFilledAndValid() &&
        state.Dictionary()->IndexOfValue(state.DictionaryGroup(), state.GetValue(), false) < 0)
        reports.AddWarningFmt(QStringLiteral("Položka %s je vyplněna chybně - zadaný název státu musí přesně "
                                             "odpovídat názvu státu v číselníku."),
                              {state.FriendlyName()}, &state);
    CheckNoDataForPage2(reports, FNoDataMessage);
}

TDphBlank2009::TDphBlank2009()
    : TDphBlank2010(PureClassOf<TDphBlank2009>(), DphHeaderTable2009(),
                    QStringLiteral("Položka %s musí být prázdná nebo nulová, pokud je zaškrtnuto, že neexistují údaje "
                                   "pro C. oddíl."))
{
}
