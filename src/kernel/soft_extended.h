// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The 80-bit extended format of the x87 unit, in software, for targets whose
// own long double is another format: a sign, a 15-bit exponent and a 64-bit
// significand with its integer bit written out. Every operation rounds to
// nearest, ties to even, as the x87 does at its full precision, and gives the
// very bits the x87 gives: +, -, *, /, the comparisons, and the conversions
// from integers and doubles (exact) and to double (rounded).
#pragma once

#include <cstdint>
#include <type_traits>

class SoftExtended {
public:
    constexpr SoftExtended() = default;  // +0
    SoftExtended(double value);
    template <class Integer, std::enable_if_t<std::is_integral_v<Integer>, int> = 0>
    SoftExtended(Integer value) : SoftExtended(FromInteger(IsNegative(value), Magnitude(value)))
    {
    }

    explicit operator double() const;

    friend SoftExtended operator+(const SoftExtended &a, const SoftExtended &b) { return Add(a, b, false); }
    friend SoftExtended operator-(const SoftExtended &a, const SoftExtended &b) { return Add(a, b, true); }
    friend SoftExtended operator*(const SoftExtended &a, const SoftExtended &b) { return Multiply(a, b); }
    friend SoftExtended operator/(const SoftExtended &a, const SoftExtended &b) { return Divide(a, b); }
    SoftExtended operator-() const { return FromBits(significand_, signExponent_ ^ 0x8000u); }
    SoftExtended &operator+=(const SoftExtended &b) { return *this = *this + b; }
    SoftExtended &operator-=(const SoftExtended &b) { return *this = *this - b; }
    SoftExtended &operator*=(const SoftExtended &b) { return *this = *this * b; }
    SoftExtended &operator/=(const SoftExtended &b) { return *this = *this / b; }

    // Every comparison with a NaN is false, and != true; -0 equals +0.
    friend bool operator==(const SoftExtended &a, const SoftExtended &b) { return Order(a, b) == 0; }
    friend bool operator<(const SoftExtended &a, const SoftExtended &b) { return Order(a, b) == -1; }
    friend bool operator>(const SoftExtended &a, const SoftExtended &b) { return Order(a, b) == 1; }
    friend bool operator<=(const SoftExtended &a, const SoftExtended &b)
    {
        const int order = Order(a, b);
        return order == -1 || order == 0;
    }
    friend bool operator>=(const SoftExtended &a, const SoftExtended &b)
    {
        const int order = Order(a, b);
        return order == 1 || order == 0;
    }

    // The ten bytes of the x87 format: the significand, and the sign with the
    // biased exponent.
    static SoftExtended FromBits(std::uint64_t significand, std::uint16_t signExponent)
    {
        SoftExtended x;
        x.significand_ = significand;
        x.signExponent_ = signExponent;
        return x;
    }
    std::uint64_t Significand() const { return significand_; }
    std::uint16_t SignExponent() const { return signExponent_; }

private:
    template <class Integer>
    static constexpr bool IsNegative(Integer value)
    {
        if constexpr (std::is_signed_v<Integer>)
            return value < 0;
        return false;
    }
    template <class Integer>
    static constexpr std::uint64_t Magnitude(Integer value)
    {
        const auto bits = static_cast<std::uint64_t>(value);
        return IsNegative(value) ? 0 - bits : bits;
    }
    static SoftExtended FromInteger(bool negative, std::uint64_t magnitude);
    static SoftExtended Add(const SoftExtended &a, const SoftExtended &b, bool subtract);
    static SoftExtended Multiply(const SoftExtended &a, const SoftExtended &b);
    static SoftExtended Divide(const SoftExtended &a, const SoftExtended &b);
    // -1, 0 or 1 as a is below, equal to or above b; 2 when they are unordered.
    static int Order(const SoftExtended &a, const SoftExtended &b);

    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};
