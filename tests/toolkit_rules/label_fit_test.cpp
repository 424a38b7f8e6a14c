// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A label's box grows to its text at the font and scale in use, keeping the
// edge its text is aligned to, and stays inside the window's client area.
#include <string>

#include "check.h"
#include "toolkit/rules/label_fit.h"

namespace {

// One call of FitLabel: the designed box, the measured size of its text, the alignment across,
// whether the text is centred vertically, and the box that must come out. Boxes are left, top,
// width, height.
struct FitCase {
    const char *name;
    tk::Bounds box;
    tk::TextSize text;
    tk::Align align;
    bool vcentre;
    tk::Bounds expected;
};

// Shared by the rows of the table; their expected positions at the right and bottom edges are
// worked out from 680 and 554.
constexpr tk::TextSize kClient{680, 554};
constexpr auto L = tk::Align::Left, C = tk::Align::Centre, R = tk::Align::Right;

// Right-aligned, 152 + 33 = 185 is the edge kept, so a width of 37 starts at 148. Centred, the 3
// extra pixels of 19 over 16 move the left edge by 1, the half rounded down. Past the edge, 524 +
// 162 = 686 is 6 too far, so the box starts at 518. A box wider than the client area starts at 0
// and is cut to 680.
const FitCase kCases[] = {
    // clang-format off
    {"a text that fits keeps the box",               {16, 32, 130, 17},  {126, 13}, L, true,  {16, 32, 130, 17}},
    {"a right-aligned one that fits keeps it too",   {152, 32, 33, 17},  {30, 13},  R, true,  {152, 32, 33, 17}},
    {"left-aligned and wider: grows to the right",   {16, 32, 130, 17},  {139, 13}, L, true,  {16, 32, 139, 17}},
    {"right-aligned and wider: keeps its right edge", {152, 32, 33, 17}, {37, 13},  R, true,  {148, 32, 37, 17}},
    {"centred and wider: grows both ways",           {208, 16, 16, 13},  {19, 13},  C, false, {207, 16, 19, 13}},
    {"taller: grows downwards",                      {424, 472, 87, 13}, {87, 15},  R, false, {424, 472, 87, 15}},
    {"taller and centred vertically: both ways",     {488, 16, 31, 13},  {31, 26},  C, true,  {488, 10, 31, 26}},
    {"past the right edge: moved back in",           {524, 88, 155, 13}, {162, 13}, L, false, {518, 88, 162, 13}},
    {"past the left edge: moved back in",            {2, 16, 20, 13},    {30, 13},  R, false, {0, 16, 30, 13}},
    {"past the bottom: moved up",                    {312, 540, 333, 13}, {333, 17}, L, false, {312, 537, 333, 17}},
    {"wider than the window: cut to it",             {40, 0, 100, 13},   {700, 13}, L, false, {0, 0, 680, 13}},
    {"a box past the edge that its text fits: in",   {600, 100, 100, 13}, {50, 13}, L, false, {580, 100, 100, 13}},
    // clang-format on
};

std::string Shown(const tk::Bounds &b)
{
    return "[" + std::to_string(b.left) + ", " + std::to_string(b.top) + ", " + std::to_string(b.width) + ", " +
           std::to_string(b.height) + "]";
}

}  // namespace

// Growing and moving back inside are checked together, since each row gives only the final box.
TEST(LabelsGrowToTheirTextInsideTheWindow)
{
    for (const FitCase &c : kCases) {
        const tk::Bounds fitted = tk::FitLabel(c.box, c.text, c.align, c.vcentre, kClient);
        CHECK_EQ(std::string(c.name) + ": " + Shown(fitted), std::string(c.name) + ": " + Shown(c.expected));
    }
}

// A client area of 0 by 0 means no limit, not a limit of nothing: the box grows to end at 686 and
// is neither moved nor cut.
TEST(AClientAreaOfNoSizeHoldsNothingBack)
{
    const tk::Bounds fitted = tk::FitLabel({524, 88, 155, 13}, {162, 13}, tk::Align::Left, false, {0, 0});
    CHECK_EQ(Shown(fitted), Shown({524, 88, 162, 13}));
}

// Left alignment drops the blanks at the end, right alignment those at the start, and centring
// keeps both, because there they shift the visible text. A caption of blanks alone becomes empty
// under left or right alignment.
TEST(BlanksAwayFromTheAlignedEdgeNeedNoRoom)
{
    const struct {
        const char *caption;
        tk::Align align;
        const char *fitted;
    } cases[] = {
        {"Страховий платіж (грн.) = ", tk::Align::Left, "Страховий платіж (грн.) ="},
        {"  291,49", tk::Align::Right, "291,49"},
        {" 291,49 ", tk::Align::Left, " 291,49"},
        {" 291,49 ", tk::Align::Right, "291,49 "},
        {" K1 ", tk::Align::Centre, " K1 "},
        {"   ", tk::Align::Left, ""},
        {"   ", tk::Align::Right, ""},
        {"", tk::Align::Left, ""},
    };
    for (const auto &c : cases)
        CHECK_EQ(std::string(tk::TextToFit(c.caption, c.align)), std::string(c.fitted));
}
