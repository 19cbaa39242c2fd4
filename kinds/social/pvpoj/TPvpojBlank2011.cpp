/*
 * Adds up the total premium from its two rows and takes half of the compensations off it, reading
 * that half as it stands in its field. The half gets there by hand or through the menu handler
 * registered here, which fills it in and then runs Compute() again. Verification leaves out
 * reports that are neither regular nor corrective.
 */
#include "kinds/social/pvpoj/TPvpojBlank2011.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/DecimalRounding.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/numbers/TBlankExpression.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

const TPvpojPeriod& TPvpojBlank2011::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2011"));
}

void TPvpojBlank2011::AddHandlers(TBlankHandlers& handlers)
{
    // The inherited handlers are registered first; without this call the page would lose them,
    // Compute among them.
    TPvpojBlank2012::AddHandlers(handlers);
    handlers.Add("tiPolovinaZuctovanychNahradClick", TNotifyEvent([this](QObject*) { InsertHalfOfCompensations(); }));
}

void TPvpojBlank2011::Compute()
{
    auto& total = Named<TBlankNumberEdit>(QStringLiteral("edtPojistneCelkem"));
    total.SetComputed(
        BlankNumberOfEdit(Named<TBlankNumberEdit>(QStringLiteral("edtUhrnPojistneho")), QStringLiteral("ř.1"))
            ->Plus(Named<TBlankNumberEdit>(QStringLiteral("edtUhrnPojistnehoDuchodove")), QStringLiteral("ř.2"))
            ->Named(QStringLiteral("ř.3")));
    Named<TBlankNumberEdit>(QStringLiteral("edtRozdilPojistneNahrady"))
        .SetComputed(BlankNumberOfEdit(total, QStringLiteral("ř.3"))
                         ->Minus(HalfOfCompensations(), QStringLiteral("ř.4"))
                         ->Named(QStringLiteral("ř.5")));
}

void TPvpojBlank2011::InsertHalfOfCompensations()
{
    TBlankNumberEdit& compensations = Compensations();
    // With empty or invalid compensations the user gets a message and the half keeps its value.
    if (!compensations.IsFilledAndValid()) {
        MessageDialog().ExecuteFmt(QStringLiteral("<b>Výpočet nelze provést</b><br>Není správně vyplněna položka %s."),
                                   {InGreenFont(compensations.FriendlyName())}, TMessageDialogKind::Warning, mbOK);
        return;
    }
    // Compensations of 1001 give 500.5 and then 501; Compute() must follow, as the difference row
    // depends on the half.
    HalfOfCompensations().SetAsExtended(DecimalRoundDouble(compensations.GetAsExtended() / TDecimal(2), 0, drRndPos));
    Compute();
}

void TPvpojBlank2011::AfterVerifyData(TBlankReportList& reports)
{
    if (!RegularOrCorrective())
        return;
    CheckPeriod(reports);
    if (RateKey() == u"1")
        WarnUnlessZero(reports, {&Compensations(), &HalfOfCompensations()}, BasicRateMessage);
}
