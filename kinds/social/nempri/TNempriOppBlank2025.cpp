#include "kinds/social/nempri/TNempriOppBlank2025.h"

#include "formengine/TBlankButton.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"

TNempriOppBlank2025::TNempriOppBlank2025()
{
    Prepare();
    Named<TBlankValidatedEdit>(QStringLiteral("edtDiteRodneCislo"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
    FPraceVeDnech = PureNew<TNempriObdobiTableManager>(Named<TBlankDynamicTable>(QStringLiteral("tblPraceVeDnech")),
                                                        Box(),
                                                        Named<TBlankButton>(QStringLiteral("btnPraceVeDnechNewLine")));
}

void TNempriOppBlank2025::AddHandlers(TBlankHandlers& handlers)
{
    TNempriBenefitBlank2025::AddHandlers(handlers);
    handlers.Add("tblPraceVeDnechAdjustHeight",
                 TAdjustHeightEvent([](TBlankDynamicTable* table, int distance) { FollowTableHeight(*table, distance); }));
}

void TNempriOppBlank2025::AfterLoadData(const TXmlNode& form)
{
    FPraceVeDnech->LoadData(form, QLatin1String(PraceVeDnechPath));
}

void TNempriOppBlank2025::AfterSaveData(const TXmlNode& form)
{
    FPraceVeDnech->SaveData(form, QLatin1String(PraceVeDnechPath));
}

void TNempriOppBlank2025::CollectRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    PaymentRules(values, rules);
    NempriRemarksRule2025(values, rules);
    NempriPlannedShiftsRule2025(values, rules);
}

void TNempriOppBlank2025::AfterRules(TBlankReportList& reports)
{
    FPraceVeDnech->VerifyData(reports);
}
