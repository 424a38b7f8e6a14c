// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Amounts are formed in the 80-bit extended format: in the x87 unit, as its
// long double, on the targets that have one, and in SoftExtended, which gives
// the same bits, where long double is another format (WebAssembly's is 128
// bits wide) or the build asks for it (STRAHOMIR_SOFT_EXTENDED). Extended is
// the one name for the type chosen; nothing else computes in long double.
//
// The x87 format is only as good as the unit's precision control: a library
// loaded into the process (on Windows, a driver's or a printer's DLL) may have
// lowered it to 53 or 24 bits. A guard on the stack sets the full 64-bit
// significand for the computation it covers and puts back what it found.
#pragma once

#include <cfloat>

#include "kernel/soft_extended.h"

#if defined(__i386__) || defined(__x86_64__)
#define STRAHOMIR_HAS_X87 1
#else
#define STRAHOMIR_HAS_X87 0
#endif

#if defined(STRAHOMIR_SOFT_EXTENDED) && STRAHOMIR_SOFT_EXTENDED
using Extended = SoftExtended;
#else
static_assert(STRAHOMIR_HAS_X87 && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Strahomir computes amounts in the 80-bit extended format; this platform's long double is not the x87 "
              "format, so build with STRAHOMIR_SOFT_EXTENDED=ON to compute them in software");
using Extended = long double;
#endif

class ExtendedPrecision {
public:
#if STRAHOMIR_HAS_X87
    ExtendedPrecision();
    ~ExtendedPrecision();
#else
    ExtendedPrecision() {}  // no x87 unit: nothing to set
#endif
    ExtendedPrecision(const ExtendedPrecision &) = delete;
    ExtendedPrecision &operator=(const ExtendedPrecision &) = delete;

#if STRAHOMIR_HAS_X87
private:
    unsigned short saved_;
#endif
};

#if STRAHOMIR_HAS_X87
// The x87 control word's precision field: 0 for 24 bits, 2 for 53, 3 for 64.
int X87PrecisionField();
void SetX87PrecisionField(int field);
#endif
