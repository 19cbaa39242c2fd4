/*
 * Computes the premium rows of the sheet and checks its period and date. Compute sets the
 * employer's premium from the bases, then ComputeTotal adds the employee's premium to it, so the
 * employer's field must be set first. EmployerPremium and ComputeTotal stand apart from Compute so
 * that a derived sheet can reuse them with another base.
 */
#include "kinds/social/pvpoj/TPvpojBlank2019.h"

#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/numbers/TBlankExpression.h"
#include "kinds/social/pvpoj/PvpojRates.h"

const TPvpojPeriod& TPvpojBlank2019::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2019"));
}

TBlankNumberRef TPvpojBlank2019::EmployerPremium(const TBlankNumberRef& base)
{
    return base->PercentOf(PvpojOrdinaryRate, false, QStringLiteral("z toho procentuelně"))->Round(drRndPos, 0);
}

void TPvpojBlank2019::ComputeTotal()
{
    const TBlankNumberRef employees =
        BlankNumberOfEdit(Named<TBlankNumberEdit>(QStringLiteral("edtPojistneZamestanance")), QStringLiteral("ř.2"));
    const TBlankNumberRef employer =
        BlankNumberOfEdit(Named<TBlankNumberEdit>(QStringLiteral("edtPojistneZamestnavatele")), QStringLiteral("ř.3"));
    Named<TBlankNumberEdit>(QStringLiteral("edtPojistneCelkem"))
        .SetComputed(employees->Plus(employer, QStringLiteral("ř.4")));
}

void TPvpojBlank2019::Compute()
{
    Named<TBlankNumberEdit>(QStringLiteral("edtPojistneZamestnavatele"))
        .SetComputed(EmployerPremium(BlankNumberOfEdit(
            Named<TBlankNumberEdit>(QStringLiteral("edtUhrnVymerovacichZakladu")), QStringLiteral("ř.1"))));
    ComputeTotal();
}

void TPvpojBlank2019::AfterVerifyData(TBlankReportList& reports)
{
    // The date is looked at only when CheckPeriod reported nothing, so a month outside the period
    // does not also bring a warning about the date.
    if (!CheckPeriod(reports))
        CheckDateOfFilling(reports, &Named<TBlankSection>(QStringLiteral("secE")));
}
