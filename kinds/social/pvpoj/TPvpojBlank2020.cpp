/*
 * Lets the employer's premium follow a yes-or-no answer about a reduced base, and checks that the
 * answer and the base agree. Compute reads the two marks to choose the base. Before the fields are
 * verified the same marks set how the reduced base must be filled, and afterwards its amount is
 * compared with the total of the bases. The marks are read afresh at each of these steps, so no
 * copy of the answer can go stale.
 */
#include "kinds/social/pvpoj/TPvpojBlank2020.h"

#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/numbers/TBlankExpression.h"
#include "foundation/text/PureFormat.h"

namespace {

const QString Reduction = QStringLiteral("secUplatneniSnizeniVymerovacihoZakladu");
const QString Reduced = QStringLiteral("edtSnizenyVymerovaciZakladZamestnavatele");
const QString Bases = QStringLiteral("edtUhrnVymerovacichZakladu");
const QString MarkedYes = QStringLiteral("mrkUplatneniSnizeniVymerovacihoZakladuA");
const QString MarkedNo = QStringLiteral("mrkUplatneniSnizeniVymerovacihoZakladuN");
const QString NotMarkedMessage = QStringLiteral("Není označeno zda uplatňujete snížení vyměřovacího základu.");
const QString ReducedNotEmptyMessage =
    QStringLiteral("Máte označeno, že neuplatňujete snížení vyměřovacího základu, proto musí být položka Snížený "
                   "vyměřovací základ prázdá.");
const QString ReducedAboveBasesMessage =
    QStringLiteral("Snížený vyměřovací základ zaměstnavatele nesmí být větší než Úhrn vyměřovacích základů všech "
                   "zaměstnanců.");

} // namespace

const TPvpojPeriod& TPvpojBlank2020::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2020"));
}

void TPvpojBlank2020::Compute()
{
    auto& employer = Named<TBlankNumberEdit>(QStringLiteral("edtPojistneZamestnavatele"));
    // Without an answer there is no base to choose, so the premium is emptied rather than left at
    // the amount of an earlier answer. Yes is tested first and so wins should both marks be
    // ticked.
    if (Named<TBlankMark>(MarkedYes).Checked())
        employer.SetComputed(EmployerPremium(BlankNumberOfEdit(Named<TBlankNumberEdit>(Reduced), QStringLiteral("ř.4"))));
    else if (Named<TBlankMark>(MarkedNo).Checked())
        employer.SetComputed(EmployerPremium(BlankNumberOfEdit(Named<TBlankNumberEdit>(Bases), QStringLiteral("ř.1"))));
    else
        employer.SetComputed(NullBlankNumber());
    ComputeTotal();
}

void TPvpojBlank2020::BeforeVerifyData(TBlankReportList& reports)
{
    const TPvpojReportType type = ReportType();
    // The general rules go first: the next call gives the reduced base a mode that depends on the
    // answer, and that mode must be the last one set.
    SetSectionFilling(type);
    SetReductionFilling(type, reports);
}

// The marks are one answer: the section reports it missing or, in a
// cancelling report, given; the reduced base follows the answer.
void TPvpojBlank2020::SetReductionFilling(TPvpojReportType type, TBlankReportList& reports)
{
    auto& section = Named<TBlankSection>(Reduction);
    auto& reduced = Named<TBlankNumberEdit>(Reduced);
    const bool yes = Named<TBlankMark>(MarkedYes).Checked();
    const bool no = Named<TBlankMark>(MarkedNo).Checked();
    // A cancelling report wants no answer, so the message for a missing one is cleared; the mode
    // of the reduced base stays as SetSectionFilling left it.
    if (type == TPvpojReportType::Cancelling) {
        section.SetEmptyError(QString());
        if (yes || no)
            reports.AddWarning(PureFormat(PvpojFillingMessage(TFillingMode::fmEmpty, type), section.FriendlyName()),
                               &section);
        return;
    }
    if (type == TPvpojReportType::None) {
        section.SetEmptyError(QString());
        return;
    }
    section.SetEmptyError(NotMarkedMessage);
    reduced.SetFilling(yes ? TFillingMode::fmMandatory : TFillingMode::fmOptionally,
                       PvpojFillingMessage(yes ? TFillingMode::fmMandatory : TFillingMode::fmOptionally, type));
    // With No the field's mode is only optional, which lets an amount through, so the
    // contradiction is reported here.
    if (no && reduced.IsFilled())
        reports.AddWarning(ReducedNotEmptyMessage, &reduced);
}

void TPvpojBlank2020::AfterVerifyData(TBlankReportList& reports)
{
    TPvpojBlank2019::AfterVerifyData(reports);
    if (ReportType() != TPvpojReportType::Cancelling)
        CheckReducedBase(reports);
}

void TPvpojBlank2020::CheckReducedBase(TBlankReportList& reports)
{
    auto& reduced = Named<TBlankNumberEdit>(Reduced);
    auto& bases = Named<TBlankNumberEdit>(Bases);
    if (!Named<TBlankMark>(MarkedYes).Checked() || !reduced.IsFilledAndValid() || !bases.IsFilledAndValid())
        return;
    // Equal amounts pass: 80000 against a total of 80000 is accepted, 80001 is reported.
    if (reduced.GetAsExtended() > bases.GetAsExtended())
        reports.AddWarning(ReducedAboveBasesMessage, &reduced);
}
