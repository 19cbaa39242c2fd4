/*
 * Computes the rows of the 2009 sheet in a chain: premium total, total less discounts, half of the
 * compensations, sum of the paid benefits, and finally what is left once the last two are taken
 * off. Later steps read fields that earlier ones have set, so their order matters. Verification
 * applies to regular and corrective reports only and replaces the 2010 checks instead of extending
 * them, borrowing their rate warning and the shared period check.
 */
#include "kinds/social/pvpoj/TPvpojBlank2009.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/numbers/TBlankExpression.h"

const TPvpojPeriod& TPvpojBlank2009::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2009"));
}

void TPvpojBlank2009::Compute()
{
    const auto field = [this](const char* name) -> TBlankNumberEdit& {
        return Named<TBlankNumberEdit>(QLatin1String(name));
    };
    const auto number = [&field](const char* name, const char* row) {
        return BlankNumberOfEdit(field(name), QString::fromUtf8(row));
    };
    field("edtPojistneCelkem")
        .SetComputed(number("edtUhrnPojistneho", "ř.1")->Plus(field("edtUhrnPojistnehoDuchodove"), QStringLiteral("ř.3")));
    // Discounts left empty count as 0, so the difference then equals the total.
    field("edtRozdilPojistneSlevy")
        .SetComputed(number("edtPojistneCelkem", "ř.3")
                         ->Minus(BlankNumberOfEditDef(field("edtSlevyVyse"), QStringLiteral("ř.4"), TDecimal(0)),
                                 QStringLiteral("ř.6")));
    // Rounds the half up to a whole number, so compensations of 1001 give 500.5 and then 501.
    HalfOfCompensations().SetComputed(number("edtUhrnZuctovanychNahrad", "ř.7 náhrady")
                                          ->DividedBy(TDecimal(2), false, QStringLiteral("ř.7"))
                                          ->Round(drRndPos, 0));
    field("edtUhrnVyplacenychDavek")
        .SetComputed(number("edtNemocenskeCastka", "ř.8")
                         ->Plus(field("edtOsetrovneCastka"), QStringLiteral("ř.9"))
                         ->Plus(field("edtVypomocMaterstviCastka"), QStringLiteral("ř.10"))
                         ->Plus(field("edtVyrovnavaciPrispevekMaterstviCastka"), QStringLiteral("ř.12")));
    field("edtRozdilPojistneSlevyDavky")
        .SetComputed(number("edtRozdilPojistneSlevy", "ř.6")
                         ->Minus(HalfOfCompensations(), QStringLiteral("ř.7"))
                         ->Minus(field("edtUhrnVyplacenychDavek"), QStringLiteral("ř.13")));
}

void TPvpojBlank2009::AfterVerifyData(TBlankReportList& reports)
{
    if (!RegularOrCorrective())
        return;
    TPvpojMonth month;
    // CheckPeriod() also returns false when no month is entered, so EnteredMonth() comes first;
    // the rate is looked at only for a month of 2009 inside the sheet's period.
    if (EnteredMonth(month) && !CheckPeriod(reports) && month.Year == 2009 && RateKey() == u"2")
        WarnRateCode(reports, 2009);
    CheckDiscounts(reports);
}

void TPvpojBlank2009::CheckDiscounts(TBlankReportList& reports)
{
    auto& employees = Named<TBlankNumberEdit>(QStringLiteral("edtSlevyPocetZamestnancu"));
    auto& amount = Named<TBlankNumberEdit>(QStringLiteral("edtSlevyVyse"));
    if (!employees.IsValid() || !amount.IsValid())
        return;
    // An item that yields no integer counts as 0, so 3 employees with an empty amount bring a
    // warning, while two zeros or two non-zero values pass.
    const bool someEmployees = employees.GetAsIntegerDef(0) != 0;
    const bool someAmount = amount.GetAsIntegerDef(0) != 0;
    auto& section = Named<TBlankSection>(QStringLiteral("secSlevy"));
    if (someEmployees && !someAmount)
        reports.AddWarning(QStringLiteral("Pokud je položka Počet zaměstnanců nenulová musí být vyplněná a nenulová i "
                                          "položka Výše slevy."),
                           &section);
    else if (someAmount && !someEmployees)
        reports.AddWarning(QStringLiteral("Pokud je položka Výše slevy nenulová musí být vyplněná a nenulová i položka "
                                          "Počet zaměstnanců."),
                           &section);
}
