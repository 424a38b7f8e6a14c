// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/rules/latched_face.h"

#include <algorithm>
#include <cmath>

namespace tk {

double Luminance(Rgb colour)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.r) + 0.7152 * channel(colour.g) + 0.0722 * channel(colour.b);
}

double Contrast(Rgb a, Rgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb LatchedFace(Rgb face)
{
    // Aiming a little above 3 keeps the ratio above it after the platform
    // rounds the colour to its own format.
    constexpr double kAim = 3.2;
    // A light face has more room below it than above, a dark one above.
    const bool darken = Luminance(face) > 0.2;
    const auto move = [darken](int v) {
        return std::clamp(darken ? v * 94 / 100 : v + (255 - v) * 8 / 100 + 1, 0, 255);
    };
    Rgb latched = face;
    for (int step = 0; step < 80 && Contrast(face, latched) < kAim; ++step)
        latched = {move(latched.r), move(latched.g), move(latched.b)};
    return latched;
}

}  // namespace tk
