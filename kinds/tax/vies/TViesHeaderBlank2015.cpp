/*
 * Reuses the 2020 subject page with the 2015 field table and its own list of checks after
 * verification.
 */
#include "kinds/tax/vies/TViesHeaderBlank2015.h"

#include "kinds/tax/common/TTaxHeaderRules.h"
#include "kinds/tax/vies/TViesDocument2015.h"
#include "kinds/tax/vies/ViesHeaderTable.h"

TViesHeaderBlank2015::TViesHeaderBlank2015()
    : TViesSubjektBlank2020(ViesHeaderTable2015(), QStringLiteral("TViesHeaderBlank2015"))
{
}

TViesDocument2015* TViesHeaderBlank2015::GetStatement() const
{
    // A document of another class also gives nil, not just a missing location.
    return CurrentLocation() ? dynamic_cast<TViesDocument2015*>(CurrentLocation()->GetDocument()) : nullptr;
}

void TViesHeaderBlank2015::PageAfterVerifyData(TBlankReportList& reports)
{
    TTaxHeaderRules& rules = Rules();
    // May be nil: the date check then gets 0 as the period end, and the supply code test answers
    // false.
    TViesDocument2015* document = GetStatement();
    rules.CheckDicVariant(reports);
    rules.CheckMonthOrQuarter(reports);
    rules.CheckFillingDate(reports, document ? document->GetPeriodEnd() : 0);
    CheckQuarterlyPayer(
        reports, [document](const QString& code) { return document && document->HasOtherSupplyCode(code); },
        QStringLiteral("Některé řádky hlášení mají Kód plnění jiný než 3 což je nepřípustné u čtvrtletních plátců."));
    rules.CheckSigningCode(reports);
}
