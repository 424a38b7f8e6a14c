// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The face a latched button is drawn on, so that the chosen button of a group
// is seen at a glance on any desktop colour scheme.
#pragma once

namespace tk {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// Relative luminance, 0 (black) to 1 (white), as accessibility guidelines
// measure it.
double Luminance(Rgb colour);
// The contrast ratio of two colours, 1 to 21.
double Contrast(Rgb a, Rgb b);
// The released face darkened (or, on a dark face, lightened) until the two
// stand apart by a contrast of at least 3 : 1.
Rgb LatchedFace(Rgb face);

}  // namespace tk
