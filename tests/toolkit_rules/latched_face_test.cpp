// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The latched face stands apart from the released one on every desktop
// scheme, light or dark, and keeps the face's hue.
#include <string>

#include "check.h"
#include "toolkit/rules/latched_face.h"

namespace {

// A scheme's name, used only in the messages of failed checks, and the colour of its released
// face.
struct FaceCase {
    const char *scheme;
    tk::Rgb face;
};

// The two mid greys lie close on either side of the 0.2 luminance that parts light from dark
// below: in sRGB relative luminance they are about 0.22 and 0.18. Saturated blue counts as dark,
// at about 0.07.
const FaceCase kFaces[] = {
    {"classic grey", {212, 208, 200}},
    {"Windows 10 light", {240, 240, 240}},
    {"Breeze", {239, 240, 241}},
    {"white", {255, 255, 255}},
    {"mid grey, just light", {128, 128, 128}},
    {"mid grey, just dark", {118, 118, 118}},
    {"high contrast black", {0, 0, 0}},
    {"dark theme", {53, 53, 53}},
    {"saturated blue", {0, 0, 255}},
    {"warm beige", {236, 233, 216}},
};

}  // namespace

// The ratio is turned into words on both sides, so a failure reads as a sentence with the scheme's
// name.
TEST(LatchedFaceContrastsWithEveryScheme)
{
    for (const FaceCase &c : kFaces) {
        const tk::Rgb latched = tk::LatchedFace(c.face);
        const double contrast = tk::Contrast(c.face, latched);
        CHECK_EQ(std::string(c.scheme) + (contrast >= 3.0 ? ": at least 3:1" : ": below 3:1"),
                 std::string(c.scheme) + ": at least 3:1");
    }
}

// The 0.2 here has to agree with the point where LatchedFace changes direction. Equal luminance
// would count as "lighter", but the contrast test above rules that out.
TEST(LightFacesDarkenAndDarkFacesLighten)
{
    for (const FaceCase &c : kFaces) {
        const tk::Rgb latched = tk::LatchedFace(c.face);
        const bool light = tk::Luminance(c.face) > 0.2;
        const bool darker = tk::Luminance(latched) < tk::Luminance(c.face);
        CHECK_EQ(std::string(c.scheme) + (darker ? ": darker" : ": lighter"),
                 std::string(c.scheme) + (light ? ": darker" : ": lighter"));
    }
}

// Black against white is 21 in theory, so the bounds leave 0.1 for rounding. Swapping the colours
// must give exactly the same number, and equal colours exactly 1.
TEST(ContrastIsSymmetricAndBounded)
{
    CHECK(tk::Contrast({0, 0, 0}, {255, 255, 255}) > 20.9);
    CHECK(tk::Contrast({0, 0, 0}, {255, 255, 255}) < 21.1);
    CHECK_EQ(tk::Contrast({12, 34, 56}, {200, 100, 50}), tk::Contrast({200, 100, 50}, {12, 34, 56}));
    CHECK_EQ(tk::Contrast({90, 90, 90}, {90, 90, 90}), 1.0);
}
