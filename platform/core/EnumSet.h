#pragma once

// A small set of enumeration values (anchors, border icons, shift state, component state).
//  - Built from a brace list: TAnchors{akLeft, akTop}.
//  - Contains(v); Include/Exclude change the set; s << v and s >> v give changed copies;
//    + (union), * (intersection), - (difference), == compare.
//  - The enumerators must lie in 0..31.

#include <cstdint>
#include <initializer_list>

template <typename E> class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values) {
        for (E v : values)
            FBits |= Bit(v);
    }

    constexpr bool Contains(E value) const { return (FBits & Bit(value)) != 0; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr TEnumSet& Include(E value) {
        FBits |= Bit(value);
        return *this;
    }
    constexpr TEnumSet& Exclude(E value) {
        FBits &= ~Bit(value);
        return *this;
    }
    constexpr TEnumSet operator<<(E value) const { return FromBits(FBits | Bit(value)); }
    constexpr TEnumSet operator>>(E value) const { return FromBits(FBits & ~Bit(value)); }
    constexpr TEnumSet operator+(TEnumSet other) const { return FromBits(FBits | other.FBits); }
    constexpr TEnumSet operator*(TEnumSet other) const { return FromBits(FBits & other.FBits); }
    constexpr TEnumSet operator-(TEnumSet other) const { return FromBits(FBits & ~other.FBits); }
    constexpr std::uint32_t Bits() const { return FBits; }
    static constexpr TEnumSet OfBits(std::uint32_t bits) { return FromBits(bits); }
    friend constexpr bool operator==(const TEnumSet&, const TEnumSet&) = default;

private:
    static constexpr std::uint32_t Bit(E value) {
        return std::uint32_t{1} << static_cast<unsigned>(value);
    }
    static constexpr TEnumSet FromBits(std::uint32_t bits) {
        TEnumSet s;
        s.FBits = bits;
        return s;
    }
    std::uint32_t FBits = 0;
};
