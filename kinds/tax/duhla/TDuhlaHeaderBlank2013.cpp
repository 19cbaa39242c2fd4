#include "kinds/tax/duhla/TDuhlaHeaderBlank2013.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "kinds/tax/common/TPayerHeaderRules.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"

namespace {

const TTaxHeaderTable& HeaderTable()
{
    static const TTaxHeaderTable table =
        MakePayerHeaderTable(QStringLiteral("Pokud je zástupce fyzická osoba musí být vyplněna položka Zástupce: "
                                            "Datum narození nebo Zástupce: Evid. číslo daňového poradce."));
    return table;
}

} // namespace

TDuhlaHeaderBlank2013::TDuhlaHeaderBlank2013()
{
    FRules = std::make_unique<TPayerHeaderRules>(Box(), HeaderTable());
    SetDictionary(MfdsDictionary());
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtPsc")).SetValidator(new TCzechPostCodeValidator(&Box()));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtZastIc")).SetValidator(new TCzechCompanyIdValidator(&Box()));
}

TDuhlaHeaderBlank2013::~TDuhlaHeaderBlank2013() = default;

void TDuhlaHeaderBlank2013::SetDictionary(const TXmlDictionary& dictionary)
{
    for (const char* combo : {"cbxCUfoCil", "cbxCPracufo", "cbxMesic", "cbxZastKod"})
        FRules->Field<TBlankDictionaryCombo>(QLatin1String(combo)).SetDictionary(&dictionary);
}

TDuhlaDocument2013* TDuhlaHeaderBlank2013::GetDocument() const
{
    return CurrentLocation() ? dynamic_cast<TDuhlaDocument2013*>(CurrentLocation()->GetDocument()) : nullptr;
}

void TDuhlaHeaderBlank2013::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("cbxCUfoCilDataChange", TNotifyEvent([this](QObject*) { FRules->OfficeDataChange(); }));
    handlers.Add("cbxCUfoCilCompute", TNotifyEvent([this](QObject*) { FRules->OfficeCompute(); }));
    handlers.Add("cbxCPracufoCompute", TNotifyEvent([this](QObject*) { FRules->WorkplaceCompute(); }));
    handlers.Add("BlankBoxBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     BlankBoxBeforeVerifyData(reports);
                 }));
    handlers.Add("BlankBoxAfterVerifyData", TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) {
                     FRules->CheckSigningCode(reports);
                 }));
}

void TDuhlaHeaderBlank2013::BlankBoxBeforeVerifyData(TBlankReportList& reports)
{
    FRules->ApplyFillingModes();
    if (const TDuhlaDocument2013* document = GetDocument())
        CheckYear(reports, document->Period().Year);
}

void TDuhlaHeaderBlank2013::CheckYear(TBlankReportList& reports, int kindYear)
{
    auto& year = FRules->Field<TBlankCustomEdit>(QStringLiteral("edtRok"));
    if (!year.IsFilledAndValid())
        return;
    bool isNumber = false;
    const int value = year.GetValue().toInt(&isNumber);
    if (isNumber && value != kindYear)
        reports.AddWarning(QStringLiteral("Tento formulář lze použít pouze pro rok %1 (pro jiné období zvolte "
                                          "odpovídající formulář).")
                               .arg(kindYear),
                           &year);
}
