/*
 * Keeps enumeration members as bits of one 32-bit number, so a set is cheap to copy and compare;
 * With and Without return a changed copy and leave the original alone.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

// A set of the members of a small enumeration (at most 32), as layouts name them.
template <typename E>
class TBlankFlagSet
{
public:
    constexpr TBlankFlagSet() = default;
    constexpr TBlankFlagSet(std::initializer_list<E> members)
    {
        for (const E member : members)
            FBits |= Bit(member);
    }

    constexpr bool Has(E member) const { return (FBits & Bit(member)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr TBlankFlagSet With(E member) const
    {
        TBlankFlagSet result = *this;
        result.FBits |= Bit(member);
        return result;
    }
    constexpr TBlankFlagSet Without(E member) const
    {
        TBlankFlagSet result = *this;
        result.FBits &= ~Bit(member);
        return result;
    }
    constexpr bool operator==(const TBlankFlagSet&) const = default;

private:
    // The member's value is the bit position and must lie in 0 to 31; value 2 gives 4.
    static constexpr std::uint32_t Bit(E member) { return 1u << static_cast<unsigned>(member); }

    std::uint32_t FBits = 0;
};
