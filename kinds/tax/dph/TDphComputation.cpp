/*
 * Derives the result rows of the VAT page from its number fields. The constructor indexes the
 * fields by object name; Run then builds one expression for each result row and hands it to Apply,
 * which keeps its description and passes it to the field. Later rows read the totals back from
 * their fields instead of reusing the earlier expressions, so a total typed into an unlocked field
 * flows into the rows below it. The order of the steps in Run is therefore part of the
 * calculation.
 */
#include "kinds/tax/dph/TDphComputation.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/numbers/TBlankExpression.h"
#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <array>

namespace {

// The coefficient from which the whole reduced deduction counts.
constexpr int FullCoefficient = 95;

// Rows 40 to 45 in full and reduced.
constexpr std::array<const char*, 6> DeductionInFull{"edtOdpTuz23Nar", "edtOdpTuz5Nar", "edtOdpCuNar",
                                                     "edtOdZdp23",     "edtOdZdp5",     "edtOdpRezNar"};
// Each name must equal the object name of a number field on the page, or Field throws.
constexpr std::array<const char*, 6> DeductionReduced{"edtOdpTuz23", "edtOdpTuz5",   "edtOdpCu",
                                                      "edtOdkrZdp23", "edtOdkrZdp5", "edtOdpRezim"};
// Rows 1 to 13, tax column.
constexpr std::array<const char*, 13> OutputTax{"edtDan23",      "edtDan5",       "edtDanPzb23",  "edtDanPzb5",
                                                "edtDanPsl23E",  "edtDanPsl5E",   "edtDanDzb23",  "edtDanDzb5",
                                                "edtDanPdopNrg", "edtDanRpren23", "edtDanRpren5", "edtDanPsl23z",
                                                "edtDanPsl5z"};

} // namespace

TDphComputation::TDphComputation(TBlankBox& box, bool zerosAreDefault) : FZerosAreDefault(zerosAreDefault)
{
    // A repeated object name would leave only the field found last, since insert replaces the
    // entry.
    for (TBlankNumberEdit* field : box.findChildren<TBlankNumberEdit*>())
        FFields.insert(field->objectName(), field);
}

// Throws rather than skipping a missing field. Run writes as it goes, so the rows before the
// missing name are already applied by then.
TBlankNumberEdit& TDphComputation::Field(const char* name) const
{
    TBlankNumberEdit* field = FFields.value(QLatin1String(name));
    if (!field)
        throw EPureError(PureFormat(QStringLiteral("The VAT return page has no number field \"%s\"."),
                                    QLatin1String(name)));
    return *field;
}

// The description is kept whether or not the field takes the number, so the derivation of an
// unlocked field can tell a result other than the one displayed.
void TDphComputation::Apply(TBlankNumberEdit& field, const PureRef<YBlankNumber>& number)
{
    FDerivations.insert(field.objectName(), number->GetDescription());
    field.SetComputed(number);
}

void TDphComputation::Run(bool supplementary)
{
    const PureRef<YBlankExpression> expression = BlankExpression()->WithDefault(0);
    // The first name starts the total and the loop adds the rest, so the list must not be empty.
    const auto sum = [&](const auto& names) {
        TBlankNumberRef total = expression->NumberOfEdit(Field(names.front()), QString());
        for (std::size_t i = 1; i < names.size(); ++i)
            total = total->Plus(Field(names[i]));
        return total;
    };

    TBlankNumberEdit& fullTotal = Field("edtOdpSumNar");
    TBlankNumberEdit& reducedTotal = Field("edtOdpSumKr");
    Apply(fullTotal, sum(DeductionInFull));
    Apply(reducedTotal, sum(DeductionReduced));

    TBlankNumberEdit& outputTotal = Field("edtDanZocelk");
    // Named comes before Minus so that the caption covers the thirteen rows alone and the refund
    // stays a separate operand.
    Apply(outputTotal, sum(OutputTax)->Named(QStringLiteral("Součet ř.1 až ř.13"))->Minus(Field("edtDanVrac")));

    TBlankNumberEdit& reducedDeduction = Field("edtOdpUpravKf");
    const TBlankNumberRef reduced = expression->NumberOfEdit(reducedTotal, QString());
    const TBlankNumberRef coefficient = expression->NumberOfEdit(Field("edtKoefP20Nov"), QString());
    // An empty coefficient counts as 0 and takes the percentage branch; null means the field holds
    // no number, and passing it on empties row 52. With a reduced total of 1 010, a coefficient of
    // 95 gives the whole 1 010, while 94 gives 949.4, rounded to 949.
    if (coefficient->IsNull())
        Apply(reducedDeduction, coefficient);
    else if (const TBlankNumberRef inFull = coefficient->GreaterOrEqual(FullCoefficient, false); inFull->IsNonZero())
        Apply(reducedDeduction, reduced->Because(inFull, QStringLiteral("|Částka z @1d protože @2d")));
    else
        Apply(reducedDeduction, reduced->PercentOf(coefficient)->Round(drHalfPos, 0));

    TBlankNumberEdit& deductionTotal = Field("edtOdpZocelk");
    // Takes the reduced deduction from row 52, after the coefficient, not the total it was derived
    // from.
    Apply(deductionTotal, expression->NumberOfEdit(fullTotal, QString())
                                   ->Plus(reducedDeduction)
                                   ->Plus(Field("edtVyporOdp"))
                                   ->Plus(Field("edtUpravOdp")));

    const TBlankNumberRef output = expression->NumberOfEdit(outputTotal, QString());
    const TBlankNumberRef deduction = expression->NumberOfEdit(deductionTotal, QString());
    const TBlankNumberRef zero = expression->NumberOfValue(QString(), FZerosAreDefault, 0);
    // With an output tax of 1 000 and a deduction of 300, a regular return gets 700, 0 and 0 in
    // rows 64 to 66, and a supplementary one gets 0, 0 and 700. With the amounts swapped, the
    // regular return gets 0, 700 and 0, while row 66 of the supplementary one goes down to -700.
    if (supplementary) {
        Apply(Field("edtDanoDa"), zero);
        Apply(Field("edtDanoNo"), zero);
        Apply(Field("edtDano"), output->Minus(deduction));
    } else {
        Apply(Field("edtDanoDa"), output->Minus(deduction)->AtLeast(0, FZerosAreDefault, QStringLiteral("nejméně však")));
        Apply(Field("edtDanoNo"), deduction->Minus(output)->AtLeast(0, FZerosAreDefault, QStringLiteral("nejméně však")));
        Apply(Field("edtDano"), zero);
    }
}
