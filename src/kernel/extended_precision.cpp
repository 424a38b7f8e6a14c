// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kernel/extended_precision.h"

#if STRAHOMIR_HAS_X87

namespace {

constexpr unsigned short precisionMask = 0x0300;

unsigned short ControlWord()
{
    unsigned short word = 0;
    asm volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

void LoadControlWord(unsigned short word)
{
    asm volatile("fldcw %0" : : "m"(word) : "memory");
}

}  // namespace

ExtendedPrecision::ExtendedPrecision() : saved_(ControlWord())
{
    // Only the precision bits are raised, so 0x027F becomes 0x037F; rounding and exception masks
    // stay as found.
    const unsigned short full = saved_ | precisionMask;
    if (full != saved_)
        LoadControlWord(full);
}

ExtendedPrecision::~ExtendedPrecision()
{
    // The word is read afresh, so a change made during the guard's life is undone too.
    if (ControlWord() != saved_)
        LoadControlWord(saved_);
}

int X87PrecisionField()
{
    return (ControlWord() & precisionMask) >> 8;
}

void SetX87PrecisionField(int field)
{
    // The mask keeps FIELD out of the neighbouring rounding bits; 2 becomes 0x0200.
    const auto word = static_cast<unsigned short>((ControlWord() & ~precisionMask) | ((field & 3) << 8));
    LoadControlWord(word);
}

#endif
