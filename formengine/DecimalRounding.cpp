#include "formengine/DecimalRounding.h"

#include "foundation/text/PureFormat.h"

#include <optional>

namespace {

[[noreturn]] void RaiseRangeFailure(const TDecimal& value, int digits)
{
    throw EInvalidOp(PureFormat(QStringLiteral("Číslo %s nelze zaokrouhlit na %d desetinných míst: výsledek by "
                                               "přesáhl rozsah, se kterým program počítá."),
                                value.ToText(), digits));
}

// Multiplying by P = 10^|digits| for digits of 0 or more, dividing by it
// below: both move the point, so P never has to fit the decimal itself.
TDecimal ScaledByP(const TDecimal& value, int digits)
{
    return value.ScaledByPowerOfTen(digits);
}

bool WorksOnMagnitude(TDecimalRoundingCtrl mode)
{
    return mode == drHalfDown || mode == drHalfUp || mode == drRndDown || mode == drRndUp;
}

} // namespace

TDecimal DecimalRound(const TDecimal& value, int digits, TDecimalRoundingCtrl mode, const TDecimal& tolerance)
{
    if (IsNanOrInfinite(value) || mode == drNone)
        return value;
    TDecimal y;
    try {
        y = ScaledByP(value, digits);
    } catch (const EOverflow&) {
        RaiseRangeFailure(value, digits);
    }
    // The tolerance in units of the last kept digit.
    const TDecimal e = ScaledByP((value * tolerance).Abs(), digits);
    // The nearest 64-bit integer, a tie to the even one.
    const auto round = [&](const TDecimal& scaled) {
        const std::optional<std::int64_t> rounded = scaled.RoundedToInt64();
        if (!rounded)
            RaiseRangeFailure(value, digits);
        return *rounded;
    };
    // Rounding a half step off and then to the nearest would move a value
    // that is already whole whenever the tie goes to the even neighbour (with
    // no tolerance 30001 would floor to 30000): the directed rules step from
    // the nearest integer instead.
    const auto floorOf = [&](const TDecimal& scaled) {
        const std::int64_t nearest = round(scaled);
        return TDecimal(nearest) > scaled ? nearest - 1 : nearest;
    };
    const auto ceilingOf = [&](const TDecimal& scaled) {
        const std::int64_t nearest = round(scaled);
        return TDecimal(nearest) < scaled ? nearest + 1 : nearest;
    };
    std::int64_t r = 0;
    switch (mode) {
    case drHalfEven:
        r = round(y - e);
        if (r % 2 != 0)
            r = round(y + e);
        break;
    case drHalfPos:
        r = round(y + e);
        break;
    case drHalfNeg:
        r = round(y - e);
        break;
    case drHalfDown:
        r = round(y.Abs() - e);
        break;
    case drHalfUp:
        r = round(y.Abs() + e);
        break;
    case drRndNeg:
        r = floorOf(y + e);
        break;
    case drRndPos:
        r = ceilingOf(y - e);
        break;
    case drRndDown:
        r = floorOf(y.Abs() + e);
        break;
    case drRndUp:
        r = ceilingOf(y.Abs() - e);
        break;
    default:
        r = round(y);
        break;
    }
    const TDecimal result = ScaledByP(TDecimal(r), -digits);
    return WorksOnMagnitude(mode) && value.IsNegative() ? -result : result;
}

TDecimal DecimalRoundDouble(const TDecimal& value, int digits, TDecimalRoundingCtrl mode)
{
    return DecimalRound(value, digits, mode, DoubleRoundingTolerance);
}

TDecimal DecimalRoundDouble(double value, int digits, TDecimalRoundingCtrl mode)
{
    return DecimalRound(TDecimal::FromDouble(value), digits, mode, DoubleRoundingTolerance);
}

TDecimal DecimalRoundExtended(const TDecimal& value, int digits, TDecimalRoundingCtrl mode)
{
    return DecimalRound(value, digits, mode, ExtendedRoundingTolerance);
}
