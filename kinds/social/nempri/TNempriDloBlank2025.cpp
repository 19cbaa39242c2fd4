#include "kinds/social/nempri/TNempriDloBlank2025.h"

#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "kinds/social/nempri/NempriCareRules2025.h"

TNempriDloBlank2025::TNempriDloBlank2025()
{
    Prepare();
    // Whether a way of payment is due follows the event marks: the rules say it.
    Named<TBlankSection>(QStringLiteral("secPlatebniSpojeni")).SetEmptyError(QString());
    Named<TBlankValidatedEdit>(QStringLiteral("edtOsetrovanaOsobaRodneCislo"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
    FPecovalVeDnech = PureNew<TNempriObdobiTableManager>(
        Named<TBlankDynamicTable>(QStringLiteral("tblPecovalVeDnech")), Box(),
        Named<TBlankButton>(QStringLiteral("btnPecovalVeDnechNewLine")));
}

void TNempriDloBlank2025::AddHandlers(TBlankHandlers& handlers)
{
    TNempriBenefitBlank2025::AddHandlers(handlers);
    handlers.Add("tblPecovalVeDnechAdjustHeight",
                 TAdjustHeightEvent([](TBlankDynamicTable* table, int distance) { FollowTableHeight(*table, distance); }));
}

void TNempriDloBlank2025::AfterLoadData(const TXmlNode& form)
{
    FForm = form;
    FPecovalVeDnech->LoadData(form, QLatin1String(PecovalVeDnechPath));
}

void TNempriDloBlank2025::AfterSaveData(const TXmlNode& form)
{
    FPecovalVeDnech->SaveData(form, QLatin1String(PecovalVeDnechPath));
}

void TNempriDloBlank2025::CollectRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    NempriDloRules2025(values, FForm ? NempriEventActions(FForm) : 0, FPecovalVeDnech->Lines().Table().GetLineCount(),
                       rules);
}

void TNempriDloBlank2025::AfterRules(TBlankReportList& reports)
{
    FPecovalVeDnech->VerifyData(reports);
}
