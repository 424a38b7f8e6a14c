// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Amounts are formed in the 80-bit extended format, and that format is only
// as good as the x87 unit's precision control: a library loaded into the
// process (on Windows, a driver's or a printer's DLL) may have lowered it to
// 53 or 24 bits. A guard on the stack sets the full 64-bit significand for
// the computation it covers and puts back what it found.
#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64,
              "Strahomir computes amounts in the 80-bit extended format; this platform's long double is not "
              "that format, so its amounts would differ from the tariff's in the last kopeck");

class ExtendedPrecision {
public:
    ExtendedPrecision();
    ~ExtendedPrecision();
    ExtendedPrecision(const ExtendedPrecision &) = delete;
    ExtendedPrecision &operator=(const ExtendedPrecision &) = delete;

private:
    unsigned short saved_;
};

// The x87 control word's precision field: 0 for 24 bits, 2 for 53, 3 for 64.
int X87PrecisionField();
void SetX87PrecisionField(int field);
