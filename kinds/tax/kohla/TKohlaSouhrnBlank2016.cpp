/*
 * Recomputes and checks the summary page. A change that affects the totals travels as a posted
 * message: the handler posts it, HandleControlMessage receives it, and SaveAndReload stores the
 * page and loads it again. Verification then checks the amounts of A5 and B3, and their emptiness
 * when the statement is a rapid answer.
 */
#include "kinds/tax/kohla/TKohlaSouhrnBlank2016.h"

#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankSection.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"
#include "kinds/tax/kohla/TKohlaTableBlank2016.h"

namespace {

// Message 1123's code: the totals are computed once the field's handler returned.
constexpr int SaveAndReloadCode = 1;

} // namespace

TKohlaDocument2016* TKohlaSouhrnBlank2016::GetDocument() const
{
    return dynamic_cast<TKohlaDocument2016*>(CurrentLocation()->GetDocument());
}

void TKohlaSouhrnBlank2016::AddHandlers(TBlankHandlers& handlers)
{
    // The field that computes or locks is still inside its own handler: the
    // page stores and reloads itself only once that handler returned.
    handlers.Add("SaveAndReload", TNotifyEvent([](QObject* sender) { PostToBlank(SaveAndReloadCode, sender); }));
    handlers.Add("PageAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { PageAfterVerifyData(reports); }));
}

// Codes other than the page's own go on to the base class, which would otherwise never see them.
void TKohlaSouhrnBlank2016::HandleControlMessage(int code, QObject* control)
{
    if (code == SaveAndReloadCode)
        SaveAndReload();
    else
        TBlank::HandleControlMessage(code, control);
}

void TKohlaSouhrnBlank2016::SaveAndReload()
{
    // Saving comes first, because the load that follows reads the same node and would replace
    // unsaved input with the old values.
    SaveData();
    Box().LoadData(CurrentLocation()->GetNode(), false);
}

void TKohlaSouhrnBlank2016::PageAfterVerifyData(TBlankReportList& reports)
{
    TBlankBox& box = Box();
    // Tests six pairs, for instance edtA5ZaklDane1 with edtA5Dan1. Both sides are strict, so an
    // invalid amount does not demand its partner.
    for (const QString& section : {QStringLiteral("A5"), QStringLiteral("B3")})
        for (int rate = 1; rate <= 3; ++rate)
            CheckKohlaPair(KohlaPageControl<TBlankCustomEdit>(box, QStringLiteral("edt%1ZaklDane%2").arg(section).arg(rate)), true,
                           KohlaPageControl<TBlankCustomEdit>(box, QStringLiteral("edt%1Dan%2").arg(section).arg(rate)), true,
                           reports);
    // Fetched only here, so the pairs above are checked even without a control statement.
    TKohlaDocument2016* document = GetDocument();
    if (!document || !document->HasRapidAnswer())
        return;
    for (const QString& name : {QStringLiteral("secOddilA5"), QStringLiteral("secOddilB3")}) {
        auto& section = KohlaPageControl<TBlankSection>(box, name);
        if (!section.GetMembers().IsEmpty())
            reports.AddWarningFmt(QStringLiteral("Pokud je vyplněna kolonka Rychlá odpověď na výzvu (viz. první strana "
                                                 "formuláře) musí být %s prázdný."),
                                  {section.FriendlyName()}, &section);
    }
}
