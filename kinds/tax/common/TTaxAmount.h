#pragma once

#include "foundation/numbers/TDecimal.h"

#include <QString>
#include <cstdint>
#include <optional>

// An amount of a tax form as its computations read it: the default (a
// missing or empty text, which counts as 0), a number, or null (a text that
// is no number), which makes every sum it enters null. Amounts are exact
// decimals, so sums of any length stay exact.
class TTaxAmount
{
public:
    // The default.
    TTaxAmount() = default;
    explicit TTaxAmount(const TDecimal& value) : FState(TState::Number), FValue(value) {}
    static TTaxAmount Null();
    // A document's text, "." as the decimal separator and blanks around it
    // allowed; "null", "NAN" and "INF" are no numbers.
    static TTaxAmount Read(const QString& text);

    bool IsNull() const { return FState == TState::Null; }
    bool IsDefault() const { return FState == TState::Default; }
    // 0 unless a number.
    const TDecimal& Value() const { return FValue; }
    // None when null or the default: what a computed field does not show.
    std::optional<TDecimal> Explicit() const;
    // "null", an empty text for the default, else the shortest text of the
    // number with ".": how a document caches a sum, and reads it back.
    QString CacheText() const;

    // Null when either is; the default only when both are.
    friend TTaxAmount operator+(const TTaxAmount& a, const TTaxAmount& b);
    TTaxAmount& operator+=(const TTaxAmount& other) { return *this = *this + other; }
    // The same state, the number negated.
    friend TTaxAmount operator-(const TTaxAmount& amount);

private:
    enum class TState : std::uint8_t { Default, Number, Null };
    TState FState = TState::Default;
    TDecimal FValue;
};
