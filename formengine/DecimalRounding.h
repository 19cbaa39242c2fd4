#pragma once

#include "foundation/numbers/TDecimal.h"

#include <cstdint>

// The rules by which the forms round amounts: to whole crowns, to hundreds or
// to hellers, each rule for the value scaled so that the kept places are whole.
enum TDecimalRoundingCtrl : std::uint8_t {
    drNone = 0, // no rounding
    drHalfEven = 1, // to the nearest; a tie to the even neighbour
    drHalfPos = 2, // to the nearest; a tie towards plus infinity
    drHalfNeg = 3, // to the nearest; a tie towards minus infinity
    drHalfDown = 4, // to the nearest; a tie towards zero
    drHalfUp = 5, // to the nearest; a tie away from zero
    drRndNeg = 6, // towards minus infinity
    drRndPos = 7, // towards plus infinity
    drRndDown = 8, // towards zero
    drRndUp = 9, // away from zero
};

// The relative tolerances of values that came from a double and from an
// extended number: about 2.47 units in the last place of each.
inline constexpr TDecimal DoubleRoundingTolerance = TDecimal::FromScaled(5481726184209375, 31);
inline constexpr TDecimal ExtendedRoundingTolerance = TDecimal::FromScaled(2676624113359375, 34);

// Rounds to `digits` decimal places (-1 to tens, -2 to hundreds) by `mode`. A
// value within the relative tolerance of a tie counts as the tie, and one
// within it of a whole step counts as that step for the four rules that
// round in one direction, so that 2.9999999999999996 is not floored to 2; a
// value so large that the tolerance spans half a step or more rounds exactly.
// Not-a-number, the infinities and drNone come back unchanged. A value whose
// scaled rounding leaves the decimal's 38 digits raises EInvalidOp.
TDecimal DecimalRound(const TDecimal& value, int digits, TDecimalRoundingCtrl mode, const TDecimal& tolerance);
// DecimalRound with the double tolerance. A double is first the decimal of its
// shortest round-trip text (see TDecimal::FromDouble for the range).
TDecimal DecimalRoundDouble(const TDecimal& value, int digits, TDecimalRoundingCtrl mode);
TDecimal DecimalRoundDouble(double value, int digits, TDecimalRoundingCtrl mode);
// DecimalRound with the extended tolerance.
TDecimal DecimalRoundExtended(const TDecimal& value, int digits, TDecimalRoundingCtrl mode);
