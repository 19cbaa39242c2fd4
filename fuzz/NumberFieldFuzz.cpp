// The number field's reading of document data and typed text: nothing
// raises, and what a valid field would save loads back as the same data and
// reads as a number.

#include "formengine/TBlankNumberEdit.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<TBlankNumberEdit> WholeField()
{
    auto field = std::make_unique<TBlankNumberEdit>();
    field->SetIntegerRangeChecked(true);
    return field;
}

std::unique_ptr<TBlankNumberEdit> AmountField()
{
    auto field = std::make_unique<TBlankNumberEdit>();
    field->SetRealEnabled(true);
    field->SetDataFormat(QStringLiteral("0.00"));
    field->SetEditFormat(QStringLiteral("0.00;-0.00;0"));
    field->SetRoundMethod(drHalfUp);
    field->SetRoundDigit(2);
    field->SetMinChecked(true);
    // Beyond about 10^16 the rounding's tolerance exceeds a heller and moves
    // the value by it on every pass, as the rules did on extended numbers.
    field->SetMaxChecked(true);
    field->SetMaxValue(TDecimal(10'000'000'000'000));
    return field;
}

void CheckField(TBlankNumberEdit& field, TBlankNumberEdit& again)
{
    if (!field.IsValid() || field.IsEmpty())
        return;
    const QString saved = field.GetValue();
    again.SetValue(saved);
    if (!again.IsValid() || again.GetValue() != saved)
        std::abort();
    (void)field.GetAsExtended();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const auto& make : {WholeField, AmountField}) {
        const std::unique_ptr<TBlankNumberEdit> field = make();
        const std::unique_ptr<TBlankNumberEdit> again = make();
        field->SetValue(text);
        CheckField(*field, *again);
        field->SetText(text);
        CheckField(*field, *again);
    }
    return 0;
}
