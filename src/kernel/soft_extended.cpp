// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Each operation works out its result exactly, or to enough bits and a note
// of whether anything nonzero lies below them, and rounds once, as the x87
// does with its exceptions masked: denormals are rounded where they fall,
// overflow gives infinity, an invalid operation the x87's default NaN.
#include "kernel/soft_extended.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int Bias = 16383;
constexpr unsigned MaxBiased = 0x7FFF;
constexpr std::uint64_t IntegerBit = std::uint64_t(1) << 63;
constexpr std::uint64_t QuietBit = std::uint64_t(1) << 62;
constexpr std::uint16_t SignBit = 0x8000;
// The lowest bit of an extended denormal is worth 2^-16445, of a double one 2^-1074.
constexpr int ExtendedLowestBit = 1 - Bias - 63;
constexpr int DoubleLowestBit = -1074;

enum class Kind { Zero, Finite, Infinity, NaN };

// A value as sign, significand with its top bit set, and the power of two the
// significand is multiplied by.
struct Parts {
    Kind kind = Kind::Zero;
    bool negative = false;
    int exponent = 0;
    std::uint64_t significand = 0;
};

int LeadingZeros(Wide m)
{
    const auto high = static_cast<std::uint64_t>(m >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

Parts Unpack(const SoftExtended &x)
{
    Parts p;
    p.negative = (x.SignExponent() & SignBit) != 0;
    const unsigned biased = x.SignExponent() & MaxBiased;
    std::uint64_t m = x.Significand();
    if (biased == MaxBiased) {
        p.kind = (m & ~IntegerBit) == 0 ? Kind::Infinity : Kind::NaN;
        p.significand = m;
        return p;
    }
    if (m == 0)
        return p;
    p.kind = Kind::Finite;
    p.exponent = biased == 0 ? ExtendedLowestBit : static_cast<int>(biased) - Bias - 63;
    const int shift = std::countl_zero(m);
    p.significand = m << shift;
    p.exponent -= shift;
    return p;
}

SoftExtended Signed(bool negative, std::uint64_t significand, unsigned biased)
{
    return SoftExtended::FromBits(significand, static_cast<std::uint16_t>((negative ? SignBit : 0) | biased));
}

SoftExtended Zero(bool negative)
{
    return Signed(negative, 0, 0);
}

SoftExtended Infinity(bool negative)
{
    return Signed(negative, IntegerBit, MaxBiased);
}

// What the x87 gives for an invalid operation: the negative quiet NaN with
// only the two top bits of its significand set.
SoftExtended DefaultNaN()
{
    return Signed(true, IntegerBit | QuietBit, MaxBiased);
}

// A NaN operand passes through, made quiet. Of two, a quiet one before a
// signalling one, else the one with the larger significand, the positive one
// when those are equal.
SoftExtended PassNaN(const SoftExtended &a, const SoftExtended &b)
{
    const bool aNaN = Unpack(a).kind == Kind::NaN, bNaN = Unpack(b).kind == Kind::NaN;
    const SoftExtended *pick = aNaN ? &a : &b;
    if (aNaN && bNaN) {
        const std::uint64_t ma = a.Significand(), mb = b.Significand();
        if ((ma & QuietBit) != (mb & QuietBit)) {
            if ((mb & QuietBit) != 0)
                pick = &b;
        } else if (mb > ma || (mb == ma && (b.SignExponent() & SignBit) == 0)) {
            pick = &b;
        }
    }
    return SoftExtended::FromBits(pick->Significand() | QuietBit, pick->SignExponent());
}

struct Rounded {
    std::uint64_t significand;
    int lowestBit;  // the power of two the significand's lowest bit is worth
};

// m * 2^exponent, plus something below m's lowest bit when sticky is set,
// rounded to nearest even to `precision` bits whose lowest is worth no less
// than 2^lowest. A sticky m keeps at least one bit beyond the precision.
Rounded RoundTo(Wide m, int exponent, bool sticky, int precision, int lowest)
{
    const int width = 128 - LeadingZeros(m);
    int lowBit = exponent + width - precision;
    if (lowBit < lowest)
        lowBit = lowest;
    const int shift = lowBit - exponent;
    if (shift <= 0)
        return {static_cast<std::uint64_t>(m << -shift), lowBit};
    Wide kept = 0;
    bool half = false, below = sticky;
    if (shift > 128) {
        below = true;
    } else if (shift == 128) {
        half = (m >> 127) != 0;
        below = below || (m << 1) != 0;
    } else {
        kept = m >> shift;
        half = ((m >> (shift - 1)) & 1) != 0;
        below = below || (m & ((Wide(1) << (shift - 1)) - 1)) != 0;
    }
    if (half && (below || (kept & 1) != 0))
        ++kept;
    if ((kept >> precision) != 0) {
        kept >>= 1;
        ++lowBit;
    }
    return {static_cast<std::uint64_t>(kept), lowBit};
}

SoftExtended Pack(bool negative, Wide m, int exponent, bool sticky)
{
    // Most results: 65 bits or more, far from the denormals and from overflow.
    const int extra = 64 - LeadingZeros(m);
    const int lowBit = exponent + extra;
    if (extra > 0 && lowBit > ExtendedLowestBit && lowBit < 0x7FFE - Bias - 63) {
        std::uint64_t kept = static_cast<std::uint64_t>(m >> extra);
        const Wide dropped = m << (128 - extra);
        const bool half = (dropped >> 127) != 0, below = sticky || (dropped << 1) != 0;
        int biased = lowBit - ExtendedLowestBit + 1;
        if (half && (below || (kept & 1) != 0) && ++kept == 0) {
            kept = IntegerBit;
            ++biased;
        }
        return Signed(negative, kept, static_cast<unsigned>(biased));
    }
    const Rounded r = RoundTo(m, exponent, sticky, 64, ExtendedLowestBit);
    if ((r.significand & IntegerBit) == 0)
        return Signed(negative, r.significand, 0);
    const int biased = r.lowestBit - ExtendedLowestBit + 1;
    if (biased >= static_cast<int>(MaxBiased))
        return Infinity(negative);
    return Signed(negative, r.significand, static_cast<unsigned>(biased));
}

}  // namespace

SoftExtended::SoftExtended(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<unsigned>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0x7FF) {
        // A signalling NaN is made quiet on the way in.
        *this =
            fraction == 0 ? Infinity(negative) : Signed(negative, IntegerBit | QuietBit | fraction << 11, MaxBiased);
    } else if (biased == 0) {
        *this = fraction == 0 ? Zero(negative) : Pack(negative, fraction, DoubleLowestBit, false);
    } else {
        *this = Signed(negative, IntegerBit | fraction << 11, biased - 1023 + Bias);
    }
}

SoftExtended SoftExtended::FromInteger(bool negative, std::uint64_t magnitude)
{
    return magnitude == 0 ? Zero(false) : Pack(negative, magnitude, 0, false);
}

SoftExtended::operator double() const
{
    const Parts p = Unpack(*this);
    std::uint64_t bits = p.negative ? std::uint64_t(1) << 63 : 0;
    switch (p.kind) {
    case Kind::Zero: break;
    case Kind::Infinity: bits |= std::uint64_t(0x7FF) << 52; break;
    case Kind::NaN: bits |= std::uint64_t(0xFFF) << 51 | (p.significand >> 11 & ((std::uint64_t(1) << 51) - 1)); break;
    case Kind::Finite: {
        // Within the normal doubles: the 11 lowest bits go.
        const int biased = p.exponent + 63 + 1023;
        if (biased > 0 && biased < 0x7FE) {
            std::uint64_t kept = p.significand >> 11;
            const std::uint64_t dropped = p.significand & 0x7FF;
            if (dropped > 0x400 || (dropped == 0x400 && (kept & 1) != 0))
                ++kept;
            // A carry out of the 53 bits moves on to the next exponent by itself.
            bits |= (std::uint64_t(biased) << 52) + kept - (std::uint64_t(1) << 52);
            break;
        }
        const Rounded r = RoundTo(p.significand, p.exponent, false, 53, DoubleLowestBit);
        if ((r.significand >> 52) == 0) {
            bits |= r.significand;
        } else {
            const int biased = r.lowestBit - DoubleLowestBit + 1;
            if (biased >= 0x7FF)
                bits |= std::uint64_t(0x7FF) << 52;
            else
                bits |= std::uint64_t(biased) << 52 | (r.significand & ((std::uint64_t(1) << 52) - 1));
        }
        break;
    }
    }
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

SoftExtended SoftExtended::Add(const SoftExtended &a, const SoftExtended &b, bool subtract)
{
    Parts x = Unpack(a), y = Unpack(b);
    if (x.kind == Kind::NaN || y.kind == Kind::NaN)
        return PassNaN(a, b);
    y.negative = y.negative != subtract;
    if (x.kind == Kind::Infinity || y.kind == Kind::Infinity) {
        if (x.kind == Kind::Infinity && y.kind == Kind::Infinity && x.negative != y.negative)
            return DefaultNaN();
        return Infinity(x.kind == Kind::Infinity ? x.negative : y.negative);
    }
    if (x.kind == Kind::Zero && y.kind == Kind::Zero)
        return Zero(x.negative && y.negative);
    if (y.kind == Kind::Zero)
        return Pack(x.negative, x.significand, x.exponent, false);
    if (x.kind == Kind::Zero)
        return Pack(y.negative, y.significand, y.exponent, false);

    if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand))
        std::swap(x, y);
    // Both significands one bit below the top of 128, the smaller shifted to
    // the larger's scale; what falls off its end is only noted.
    const Wide large = Wide(x.significand) << 63;
    Wide small = Wide(y.significand) << 63;
    const int distance = x.exponent - y.exponent;
    bool sticky = false;
    if (distance >= 127) {
        small = 0;
        sticky = true;
    } else if (distance > 0) {
        sticky = (small & ((Wide(1) << distance) - 1)) != 0;
        small >>= distance;
    }
    if (x.negative == y.negative)
        return Pack(x.negative, large + small, x.exponent - 63, sticky);
    // Taking away a little more than small: one less, and something below.
    const Wide difference = large - small - (sticky ? 1 : 0);
    if (difference == 0 && !sticky)
        return Zero(false);
    return Pack(x.negative, difference, x.exponent - 63, sticky);
}

SoftExtended SoftExtended::Multiply(const SoftExtended &a, const SoftExtended &b)
{
    const Parts x = Unpack(a), y = Unpack(b);
    if (x.kind == Kind::NaN || y.kind == Kind::NaN)
        return PassNaN(a, b);
    const bool negative = x.negative != y.negative;
    if (x.kind == Kind::Infinity || y.kind == Kind::Infinity)
        return x.kind == Kind::Zero || y.kind == Kind::Zero ? DefaultNaN() : Infinity(negative);
    if (x.kind == Kind::Zero || y.kind == Kind::Zero)
        return Zero(negative);
    return Pack(negative, Wide(x.significand) * y.significand, x.exponent + y.exponent, false);
}

SoftExtended SoftExtended::Divide(const SoftExtended &a, const SoftExtended &b)
{
    const Parts x = Unpack(a), y = Unpack(b);
    if (x.kind == Kind::NaN || y.kind == Kind::NaN)
        return PassNaN(a, b);
    const bool negative = x.negative != y.negative;
    if (x.kind == Kind::Infinity)
        return y.kind == Kind::Infinity ? DefaultNaN() : Infinity(negative);
    if (y.kind == Kind::Infinity)
        return Zero(negative);
    if (y.kind == Kind::Zero)
        return x.kind == Kind::Zero ? DefaultNaN() : Infinity(negative);
    if (x.kind == Kind::Zero)
        return Zero(negative);
    // 64 or 65 bits of quotient, one more from the remainder, and whether
    // anything is left.
    const Wide dividend = Wide(x.significand) << 64;
    const Wide quotient = dividend / y.significand;
    Wide remainder = (dividend % y.significand) << 1;
    const bool next = remainder >= y.significand;
    if (next)
        remainder -= y.significand;
    return Pack(negative, quotient << 1 | (next ? 1 : 0), x.exponent - y.exponent - 65, remainder != 0);
}

int SoftExtended::Order(const SoftExtended &a, const SoftExtended &b)
{
    const Parts x = Unpack(a), y = Unpack(b);
    if (x.kind == Kind::NaN || y.kind == Kind::NaN)
        return 2;
    if (x.kind == Kind::Zero && y.kind == Kind::Zero)
        return 0;
    // The magnitude orders as the biased exponent and the significand do.
    const Wide mx = x.kind == Kind::Zero ? 0 : Wide(a.SignExponent() & MaxBiased) << 64 | a.Significand();
    const Wide my = y.kind == Kind::Zero ? 0 : Wide(b.SignExponent() & MaxBiased) << 64 | b.Significand();
    const bool nx = x.kind != Kind::Zero && x.negative, ny = y.kind != Kind::Zero && y.negative;
    if (nx != ny)
        return nx ? -1 : 1;
    if (mx == my)
        return 0;
    return (mx < my) != nx ? -1 : 1;
}
