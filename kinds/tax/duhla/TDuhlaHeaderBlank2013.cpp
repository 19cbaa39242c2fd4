#include "kinds/tax/duhla/TDuhlaHeaderBlank2013.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "kinds/tax/duhla/DuhlaHeaderTable.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"

TDuhlaHeaderBlank2013::TDuhlaHeaderBlank2013()
{
    FRules = std::make_unique<TDuhlaHeaderRules>(Box());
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
        FRules->CheckYear(reports, document->Period().Year);
}
