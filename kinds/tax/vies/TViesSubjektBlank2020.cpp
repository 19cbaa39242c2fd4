/*
 * Runs the page with the header of the statement: it sets up field validators and dictionaries and
 * passes events on to a shared set of header rules. Before the fields are verified, the rules set
 * the filling modes and check the period; afterwards come the checks that compare several fields
 * or look into the document.
 */
#include "kinds/tax/vies/TViesSubjektBlank2020.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "kinds/tax/common/TTaxHeaderRules.h"
#include "kinds/tax/vies/TViesDocument2020.h"
#include "kinds/tax/vies/ViesHeaderTable.h"

TViesSubjektBlank2020::TViesSubjektBlank2020()
    : TViesSubjektBlank2020(ViesHeaderTable2020(), QStringLiteral("TViesSubjektBlank2020"))
{
}

// The header table and the layout name are parameters, so a page with another header can reuse the
// rules and validators. FRules must be made first, as SetDictionary and the validators reach the
// fields through it.
TViesSubjektBlank2020::TViesSubjektBlank2020(const TTaxHeaderTable& table, QString layoutName)
    : FLayoutName(std::move(layoutName))
{
    FRules = std::make_unique<TTaxHeaderRules>(Box(), table);
    SetDictionary(MfdsDictionary());
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtDic"))
        .SetValidator(new TEuroVatIdValidator(QStringLiteral("CZ"), &Box()));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtPsc"))
        .SetValidator(new TCzechPostCodeValidator(&Box(), TCzechPostCodeValidator::IgnoreBlanks));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtZastIc")).SetValidator(new TCzechCompanyIdValidator(&Box()));
}

// Defined here because FRules can only delete its object where TTaxHeaderRules is a complete type.
TViesSubjektBlank2020::~TViesSubjektBlank2020() = default;

// The combos get the dictionary's address, so it must stay alive as long as they use it.
void TViesSubjektBlank2020::SetDictionary(const TXmlDictionary& dictionary)
{
    for (const char* combo : {"cbxCUfo", "cbxCPracufo", "cbxZastKod", "cbxStat"})
        FRules->Field<TBlankDictionaryCombo>(QLatin1String(combo)).SetDictionary(&dictionary);
}

TViesDocument2020* TViesSubjektBlank2020::GetDocument() const
{
    return CurrentLocation() ? dynamic_cast<TViesDocument2020*>(CurrentLocation()->GetDocument()) : nullptr;
}

void TViesSubjektBlank2020::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("cbxCUfoDataChange", TNotifyEvent([this](QObject*) { FRules->OfficeDataChange(); }));
    handlers.Add("cbxCUfoCompute", TNotifyEvent([this](QObject*) { FRules->OfficeCompute(); }));
    handlers.Add("cbxCPracufoCompute", TNotifyEvent([this](QObject*) { FRules->WorkplaceCompute(); }));
    handlers.Add("PageBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     PageBeforeVerifyData(reports);
                 }));
    handlers.Add("PageAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { PageAfterVerifyData(reports); }));
}

void TViesSubjektBlank2020::PageBeforeVerifyData(TBlankReportList& reports)
{
    FRules->ApplyFillingModes();
    FRules->CheckPeriod(reports);
}

void TViesSubjektBlank2020::PageAfterVerifyData(TBlankReportList& reports)
{
    FRules->CheckCancelledWorkplace(reports);
    FRules->CheckDicVariant(reports);
    FRules->CheckMonthOrQuarter(reports);
    TViesDocument2020* document = GetDocument();
    // Without a document the period end is passed as 0.
    FRules->CheckFillingDate(reports, document ? document->GetPeriodEnd() : 0);
    FRules->CheckSigningCode(reports);
    // Without a document no other code is found, so no warning is given.
    CheckQuarterlyPayer(
        reports, [document](const QString& code) { return document && document->HasOtherSupplyCode(code); },
        QStringLiteral("Některé řádky souhrnného hlášení (Oddíl B) mají Kód plnění jiný než 3 což je nepřípustné u "
                       "čtvrtletních plátců."));
}

// The rows are asked last, and only when the quarter is valid and the month empty. Quarter 2
// without a month and a row with a code other than 3 give the warning; with month 5 filled in as
// well there is none here.
void TViesSubjektBlank2020::CheckQuarterlyPayer(TBlankReportList& reports,
                                                const std::function<bool(const QString&)>& hasOtherCode,
                                                const QString& message)
{
    auto& quarter = FRules->Field<TBlankCustomEdit>(QStringLiteral("edtCtvrt"));
    auto& month = FRules->Field<TBlankCustomEdit>(QStringLiteral("edtMesic"));
    if (quarter.IsFilledAndValid() && month.IsEmpty() && hasOtherCode(QStringLiteral("3")))
        reports.AddWarning(message, &FRules->Field<TBlankSection>(QStringLiteral("secObdobi")));
}
