// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a list's popup goes: below the list with all its rows, above it when
// they fit only there, fewer rows on the roomier side when they fit on
// neither, and never past the work area.
#include <string>

#include "check.h"
#include "toolkit/rules/popup_place.h"

namespace {

std::string Shown(const char *what, tk::PopupPlace p)
{
    return std::string(what) + ": " + std::to_string(p.left) + "," + std::to_string(p.top) + " " +
           std::to_string(p.width) + "x" + std::to_string(p.height) + " rows " + std::to_string(p.rows);
}

}  // namespace

TEST(ThePopupGoesWhereItsRowsFit)
{
    // A work area of 1000 x 700 below a panel 40 high; rows 13 high and a
    // border of 2, so that 12 rows take 158.
    const tk::Bounds work{0, 40, 1000, 700};
    struct Case {
        const char *what;
        tk::Bounds list;
        int rows;
        tk::PopupPlace place;
    };
    const Case cases[] = {
        {"room below", {100, 200, 521, 21}, 12, {100, 221, 521, 158, 12}},
        {"just room below, to the last pixel", {100, 561, 521, 21}, 12, {100, 582, 521, 158, 12}},
        {"a pixel short below, room above", {100, 562, 521, 21}, 12, {100, 404, 521, 158, 12}},
        {"room on neither side: the side with more room, fewer rows",
         {100, 300, 521, 21},
         40,
         {100, 321, 521, 418, 32}},
        {"more room above than below", {100, 430, 521, 21}, 40, {100, 51, 521, 379, 29}},
        {"equal room: below", {100, 379, 521, 21}, 40, {100, 400, 521, 340, 26}},
        {"past the right edge: moved in", {700, 200, 521, 21}, 5, {479, 221, 521, 67, 5}},
        {"past the left edge: moved in", {-50, 200, 521, 21}, 5, {0, 221, 521, 67, 5}},
    };
    for (const Case &c : cases)
        CHECK_EQ(Shown(c.what, tk::PlacePopup(c.list, work, c.rows, 13, 2)), Shown(c.what, c.place));
    // A work area too low for one row on either side: one row, kept on it.
    CHECK_EQ(Shown("one row at least", tk::PlacePopup({100, 5, 521, 21}, {0, 0, 1000, 30}, 12, 13, 2)),
             Shown("one row at least", {100, 0, 521, 15, 1}));
}

TEST(APopupShowsARowForEachItemUpToTheDesign)
{
    CHECK_EQ(tk::PopupRows(5, 10), 5);
    CHECK_EQ(tk::PopupRows(12, 12), 12);
    CHECK_EQ(tk::PopupRows(12, 5), 5);
    CHECK_EQ(tk::PopupRows(3, 0), 1);
    CHECK_EQ(tk::PopupRows(0, 10), 0);
}
