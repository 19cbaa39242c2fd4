#include "formengine/DecimalRounding.h"

#include "foundation/text/PureFormat.h"

namespace {

constexpr TDecimal HalfStep = TDecimal::FromScaled(5, 1);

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

bool IsOdd(const TDecimal& whole)
{
    return whole.ToText().back().digitValue() % 2 != 0;
}

TDecimal Rounded(const TDecimal& value, int digits, TDecimalRoundingCtrl mode, const TDecimal& tolerance)
{
    const TDecimal y = ScaledByP(value, digits);
    // The tolerance in units of the last kept digit. It forgives the binary
    // error of a value that came through a double; a band of half a step or
    // more would take every value for a tie or a step at once and move an
    // exact amount of more digits than a double holds by thousands, so such
    // a value rounds as it stands.
    TDecimal e = ScaledByP((value * tolerance).Abs(), digits);
    if (e >= HalfStep)
        e = TDecimal();
    const auto round = [](const TDecimal& scaled) { return scaled.RoundedToWhole(); };
    // Rounding a half step off and then to the nearest would move a value
    // that is already whole whenever the tie goes to the even neighbour (with
    // no tolerance 30001 would floor to 30000): the directed rules step from
    // the nearest integer instead.
    const auto floorOf = [&](const TDecimal& scaled) {
        const TDecimal nearest = round(scaled);
        return nearest > scaled ? nearest - TDecimal(1) : nearest;
    };
    const auto ceilingOf = [&](const TDecimal& scaled) {
        const TDecimal nearest = round(scaled);
        return nearest < scaled ? nearest + TDecimal(1) : nearest;
    };
    // A value the band has not moved off a tie (an exact amount, or one
    // right at the band's edge) still goes the rule's way.
    const auto nearestTieUp = [&](const TDecimal& scaled) { return floorOf(scaled + HalfStep); };
    const auto nearestTieDown = [&](const TDecimal& scaled) { return ceilingOf(scaled - HalfStep); };
    TDecimal r;
    switch (mode) {
    case drHalfEven:
        r = round(y - e);
        if (IsOdd(r))
            r = round(y + e);
        break;
    case drHalfPos:
        r = nearestTieUp(y + e);
        break;
    case drHalfNeg:
        r = nearestTieDown(y - e);
        break;
    case drHalfDown:
        r = nearestTieDown(y.Abs() - e);
        break;
    case drHalfUp:
        r = nearestTieUp(y.Abs() + e);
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
    const TDecimal result = ScaledByP(r, -digits);
    return WorksOnMagnitude(mode) && value.IsNegative() ? -result : result;
}

} // namespace

TDecimal DecimalRound(const TDecimal& value, int digits, TDecimalRoundingCtrl mode, const TDecimal& tolerance)
{
    if (IsNanOrInfinite(value) || mode == drNone)
        return value;
    // An amount rounds as far as the decimal reaches; only a scaled value or
    // a step beyond its 38 digits cannot be rounded.
    try {
        return Rounded(value, digits, mode, tolerance);
    } catch (const EOverflow&) {
        RaiseRangeFailure(value, digits);
    }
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
