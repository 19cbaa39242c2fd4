#pragma once

#include <array>
#include <compare>
#include <cstdint>

// An unsigned 256-bit integer: the decimal's intermediate width. The product
// of two 38-digit mantissas, and a mantissa moved 38 places to the left, both
// fit (10^76 < 2^253), so each operation of the decimal rounds only once.
class TUInt256
{
public:
    using TUInt128 = unsigned __int128;

    constexpr TUInt256() = default;
    constexpr TUInt256(TUInt128 value)
        : FLimbs{static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64), 0, 0}
    {
    }

    // 10^exponent for exponent 0 to 76.
    static const TUInt256& PowerOfTen(int exponent);

    bool FitsUInt128() const { return FLimbs[2] == 0 && FLimbs[3] == 0; }
    TUInt128 Low() const { return static_cast<TUInt128>(FLimbs[1]) << 64 | FLimbs[0]; }
    bool IsZero() const { return *this == TUInt256(); }
    bool IsOdd() const { return (FLimbs[0] & 1) != 0; }
    // The number of decimal digits; 0 for zero.
    int DigitCount() const;

    // The products and sums below must fit; the decimal's bounds see to it.
    friend constexpr TUInt256 operator*(const TUInt256& a, const TUInt256& b);
    friend TUInt256 operator+(const TUInt256& a, const TUInt256& b);
    // a − b for a ≥ b.
    friend TUInt256 operator-(const TUInt256& a, const TUInt256& b);
    friend constexpr bool operator==(const TUInt256& a, const TUInt256& b) = default;
    friend std::strong_ordering operator<=>(const TUInt256& a, const TUInt256& b);

    // Divides by a divisor below 2^127 and hands back the remainder.
    TUInt128 DivideWithRemainder(TUInt128 divisor);
    // Divides by 10^exponent, rounding a tie to the even quotient.
    void DivideByPowerOfTenHalfEven(int exponent);

private:
    std::uint64_t DivideBySmall(std::uint64_t divisor);

    std::array<std::uint64_t, 4> FLimbs{}; // lowest first
};

constexpr TUInt256 operator*(const TUInt256& a, const TUInt256& b)
{
    TUInt256 product;
    for (int i = 0; i < 4; ++i) {
        TUInt256::TUInt128 carry = 0;
        for (int j = 0; i + j < 4; ++j) {
            const TUInt256::TUInt128 term =
                static_cast<TUInt256::TUInt128>(a.FLimbs[i]) * b.FLimbs[j] + product.FLimbs[i + j] + carry;
            product.FLimbs[i + j] = static_cast<std::uint64_t>(term);
            carry = term >> 64;
        }
    }
    return product;
}
