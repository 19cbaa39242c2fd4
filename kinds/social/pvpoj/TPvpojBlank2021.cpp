/*
 * Deducts the allowances from the total premium and checks them against the number of employees.
 * Compute extends the 2019 computation by one row, and AfterVerifyData runs the period and date
 * checks before the check of the allowances.
 */
#include "kinds/social/pvpoj/TPvpojBlank2021.h"

#include "formengine/TBlankNumberEdit.h"
#include "formengine/numbers/TBlankExpression.h"

namespace {

const QString Employees = QStringLiteral("edtOdectyPocetZamestnancu");
const QString Allowances = QStringLiteral("edtOdectyUhrnOdecitanychKarantennichPrispevku");
const QString ZeroSumMessage = QStringLiteral(
    "Úhrn odečítaných karantenních příspěvků nesmí být nulový pokud není nulový počet zaměstnanců.");
const QString SumWithoutEmployeesMessage = QStringLiteral(
    "Úhrn odečítaných karantenních příspěvků musí být nulový pokud je nulový počet zaměstanců.");

} // namespace

const TPvpojPeriod& TPvpojBlank2021::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2021"));
}

void TPvpojBlank2021::Compute()
{
    // The base call sets edtPojistneCelkem, from which row 7 is taken: 10000 in row 4 less 1500 in
    // row 6 gives 8500.
    TPvpojBlank2019::Compute();
    Named<TBlankNumberEdit>(QStringLiteral("edtPojistneUhrada"))
        .SetComputed(BlankNumberOfEdit(Named<TBlankNumberEdit>(QStringLiteral("edtPojistneCelkem")),
                                       QStringLiteral("ř.4"))
                         ->Minus(BlankNumberOfEdit(Named<TBlankNumberEdit>(Allowances), QStringLiteral("ř.6")),
                                 QStringLiteral("ř.7")));
}

// The allowances are checked also outside the period: a report of another
// period still deducts them wrongly.
void TPvpojBlank2021::AfterVerifyData(TBlankReportList& reports)
{
    if (!CheckPeriod(reports))
        CheckDateOfFilling(reports);
    CheckQuarantineAllowances(reports);
}

void TPvpojBlank2021::CheckQuarantineAllowances(TBlankReportList& reports)
{
    auto& employees = Named<TBlankNumberEdit>(Employees);
    auto& allowances = Named<TBlankNumberEdit>(Allowances);
    // Both fields must hold valid numbers, so a lone or malformed entry brings no report from this
    // check.
    if (!employees.IsFilledAndValid() || !allowances.IsFilledAndValid())
        return;
    const TDecimal count = employees.GetAsExtended();
    const TDecimal sum = allowances.GetAsExtended();
    // Count and sum must be zero together or positive together: 3 employees with a sum of 0 get
    // the first message, 0 employees with a sum of 500 the second.
    if (count > TDecimal(0) && sum == TDecimal(0))
        reports.AddWarning(ZeroSumMessage, &allowances);
    else if (count == TDecimal(0) && sum > TDecimal(0))
        reports.AddWarning(SumWithoutEmployeesMessage, &allowances);
}
