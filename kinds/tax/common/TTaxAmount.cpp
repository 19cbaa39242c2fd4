/*
 * Keeps the three states of an amount apart while it is read, added, negated and cached. FValue
 * stays 0 unless the state is Number, and null takes precedence over the other two in a sum.
 */
#include "kinds/tax/common/TTaxAmount.h"

namespace {

const QString NullText = QStringLiteral("null");

} // namespace

TTaxAmount TTaxAmount::Null()
{
    TTaxAmount amount;
    amount.FState = TState::Null;
    return amount;
}

TTaxAmount TTaxAmount::Read(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const std::optional<TDecimal> value = TDecimal::Parse(trimmed, u".");
    if (!value || !value->IsFinite())
        return Null();
    return TTaxAmount(*value);
}

std::optional<TDecimal> TTaxAmount::Explicit() const
{
    if (FState != TState::Number)
        return std::nullopt;
    return FValue;
}

QString TTaxAmount::CacheText() const
{
    switch (FState) {
    case TState::Null:
        return NullText;
    case TState::Default:
        return QString();
    case TState::Number:
        break;
    }
    return FValue.ToText();
}

TTaxAmount operator+(const TTaxAmount& a, const TTaxAmount& b)
{
    if (a.IsNull() || b.IsNull())
        return TTaxAmount::Null();
    if (a.IsDefault())
        return b;
    if (b.IsDefault())
        return a;
    // Two numbers stay a number even when they cancel out: 5 and -5 give 0, which Explicit still
    // returns, unlike the default.
    return TTaxAmount(a.FValue + b.FValue);
}

TTaxAmount operator-(const TTaxAmount& amount)
{
    // The copy carries the state over, so null stays null and the default stays the default.
    TTaxAmount negated = amount;
    negated.FValue = -amount.FValue;
    return negated;
}
