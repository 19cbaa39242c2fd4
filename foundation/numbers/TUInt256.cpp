/*
 * Does the decimal's wide arithmetic on four 64-bit limbs, lowest first, passing carries and
 * borrows upward. A table of powers of ten, filled at compile time, serves both digit counting and
 * rounding. Division works in place: the object becomes the quotient and the remainder is handed
 * back, which the half-even rounding reads to decide whether to add one.
 */
#include "foundation/numbers/TUInt256.h"

#include <algorithm>

namespace {

constexpr int MaxPower = 76;
// The largest power of ten that fits 64 bits, so 19 digits is the most one DivideBySmall can drop.
constexpr std::uint64_t TenToThe19 = 10'000'000'000'000'000'000ULL;

constexpr std::array<TUInt256, MaxPower + 1> PowersOfTen = [] {
    std::array<TUInt256, MaxPower + 1> powers;
    powers[0] = TUInt256(1);
    for (int i = 1; i <= MaxPower; ++i)
        powers[i] = powers[i - 1] * TUInt256(10);
    return powers;
}();

} // namespace

const TUInt256& TUInt256::PowerOfTen(int exponent)
{
    // The exponent is the index and is not checked; it must be 0 to MaxPower.
    return PowersOfTen[exponent];
}

int TUInt256::DigitCount() const
{
    // The first power of ten above the value.
    const auto above = std::upper_bound(PowersOfTen.begin(), PowersOfTen.end(), *this);
    // The index equals the digit count: for 999 the first greater entry is 10^3, giving 3; for
    // 1000 it is 10^4, giving 4; for 0 it is 10^0, giving 0.
    return static_cast<int>(above - PowersOfTen.begin());
}

TUInt256 operator+(const TUInt256& a, const TUInt256& b)
{
    TUInt256 sum;
    TUInt256::TUInt128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const TUInt256::TUInt128 term = static_cast<TUInt256::TUInt128>(a.FLimbs[i]) + b.FLimbs[i] + carry;
        sum.FLimbs[i] = static_cast<std::uint64_t>(term);
        carry = term >> 64;
    }
    return sum;
}

TUInt256 operator-(const TUInt256& a, const TUInt256& b)
{
    TUInt256 difference;
    std::uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t subtrahend = b.FLimbs[i] + borrow;
        // Adding the borrow to a limb of all ones wraps to 0; the first test catches that, and the
        // borrow must then pass on.
        const bool borrowed = subtrahend < borrow || a.FLimbs[i] < subtrahend;
        difference.FLimbs[i] = a.FLimbs[i] - subtrahend;
        borrow = borrowed ? 1 : 0;
    }
    return difference;
}

std::strong_ordering operator<=>(const TUInt256& a, const TUInt256& b)
{
    for (int i = 3; i >= 0; --i) {
        if (a.FLimbs[i] != b.FLimbs[i])
            return a.FLimbs[i] <=> b.FLimbs[i];
    }
    return std::strong_ordering::equal;
}

std::uint64_t TUInt256::DivideBySmall(std::uint64_t divisor)
{
    int top = 3;
    while (top > 0 && FLimbs[top] == 0)
        --top;
    TUInt128 remainder = 0;
    for (int i = top; i >= 0; --i) {
        const TUInt128 part = remainder << 64 | FLimbs[i];
        // The remainder carried in is below the divisor, so each partial quotient fits one limb.
        FLimbs[i] = static_cast<std::uint64_t>(part / divisor);
        remainder = part % divisor;
    }
    return static_cast<std::uint64_t>(remainder);
}

TUInt256::TUInt128 TUInt256::DivideWithRemainder(TUInt128 divisor)
{
    if (divisor >> 64 == 0)
        return DivideBySmall(static_cast<std::uint64_t>(divisor));
    // Bit by bit from the highest set bit; the remainder stays below the
    // divisor, so doubling it cannot overflow while the divisor is below 2^127.
    int top = 255;
    // For zero, top ends at -1, the loop below does not run, and quotient and remainder are both
    // 0.
    while (top >= 0 && (FLimbs[top / 64] >> (top % 64) & 1) == 0)
        --top;
    TUInt256 quotient;
    TUInt128 remainder = 0;
    for (int bit = top; bit >= 0; --bit) {
        remainder = remainder << 1 | (FLimbs[bit / 64] >> (bit % 64) & 1);
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient.FLimbs[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
    }
    *this = quotient;
    return remainder;
}

void TUInt256::DivideByPowerOfTenHalfEven(int exponent)
{
    if (exponent <= 0)
        return;
    // The lowest dropped digits first, 19 at a time: beyond the last 19
    // digits dropped, the rest only tells whether a half is exactly a half.
    bool belowNonZero = false;
    // Leaves 1 to 19 digits for the last step, so its divisor fits 64 bits.
    for (; exponent > 19; exponent -= 19)
        belowNonZero |= DivideBySmall(TenToThe19) != 0;
    const auto divisor = static_cast<std::uint64_t>(PowersOfTen[exponent].Low());
    const std::uint64_t dropped = DivideBySmall(divisor);
    const std::uint64_t half = divisor / 2;
    // IsOdd sees the quotient already. Dropping one digit, 25 gives 2 remainder 5, a tie on an
    // even 2, and stays 2; 35 becomes 4. A non-zero digit dropped earlier means more than half, so
    // it rounds up.
    if (dropped > half || (dropped == half && (belowNonZero || IsOdd())))
        *this = *this + TUInt256(1);
}
