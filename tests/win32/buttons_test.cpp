// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Latching buttons are drawn push buttons that the toolkit latches: a click
// never takes the keyboard focus (a system push-like button does), and a
// group that must keep one latched never loses it (a system radio group
// cannot even release one).
#include "toolkit/buttons.h"
#include "check.h"
#include "small_window.h"
#include "toolkit/drop_down_list.h"

using test::SmallWindow;
namespace input = test::input;

namespace {

struct Group {
    tk::LatchButton *buttons[3];
};

Group AddGroup(SmallWindow &w, bool allowAllUp)
{
    Group g{};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "B" + std::to_string(i);
        g.buttons[i] = w.add<tk::LatchButton>(name, {10 + 41 * i, 60, 41, 22},
                                              {.text = name, .group = 1, .allowAllUp = allowAllUp, .down = i == 0});
        g.buttons[i]->OnClick = [&w, name](tk::Control *) { w.note("click " + name); };
        g.buttons[i]->OnMouseDown = [&w, name](tk::Control *, const tk::MouseArgs &m) {
            w.note((m.button == tk::MouseButton::Left ? "down " : "other down ") + name);
        };
    }
    return g;
}

std::vector<bool> Latches(const Group &g)
{
    return {g.buttons[0]->Down(), g.buttons[1]->Down(), g.buttons[2]->Down()};
}

POINT CentreOf(const tk::Control &c)
{
    return input::Centre(tk::win32::ScreenRectOf(c));
}

}  // namespace

TEST(latching_click_keeps_the_focus_where_it_was)
{
    SmallWindow w;
    auto *list = w.add<tk::DropDownList>("L", {10, 10, 200, 21}, {.items = {"a", "b"}});
    Group g = AddGroup(w, false);
    CHECK(w.show());
    SetFocus(tk::win32::EditOf(*list));

    input::Click(CentreOf(*g.buttons[1]));
    CHECK_EQ(w.take(), (std::vector<std::string>{"down B1", "click B1"}));
    CHECK_EQ(Latches(g), (std::vector<bool>{false, true, false}));
    CHECK(GetFocus() == tk::win32::EditOf(*list));
}

TEST(group_that_must_keep_one_latched)
{
    SmallWindow w;
    Group g = AddGroup(w, false);
    CHECK(w.show());

    // Pressing the latched one again leaves it latched and reports again.
    input::Click(CentreOf(*g.buttons[0]));
    CHECK_EQ(w.take(), (std::vector<std::string>{"down B0", "click B0"}));
    CHECK_EQ(Latches(g), (std::vector<bool>{true, false, false}));

    input::Click(CentreOf(*g.buttons[2]));
    CHECK_EQ(w.take(), (std::vector<std::string>{"down B2", "click B2"}));
    CHECK_EQ(Latches(g), (std::vector<bool>{false, false, true}));

    // A press let go outside the button is no click.
    const RECT b1 = tk::win32::ScreenRectOf(*g.buttons[1]);
    input::PressAndRelease(input::Centre(b1), {b1.left + 10, b1.bottom + 40});
    CHECK_EQ(w.take(), (std::vector<std::string>{"down B1"}));
    CHECK_EQ(Latches(g), (std::vector<bool>{false, false, true}));

    // The right button reports its press and latches nothing.
    input::Click(CentreOf(*g.buttons[0]), true);
    CHECK_EQ(w.take(), (std::vector<std::string>{"other down B0"}));
    CHECK_EQ(Latches(g), (std::vector<bool>{false, false, true}));
}

TEST(toggle_button_releases_on_a_second_click)
{
    SmallWindow w;
    auto *toggle = w.add<tk::LatchButton>("T", {10, 10, 49, 41},
                                          {.text = "Бонус\nМалус", .group = 4, .allowAllUp = true, .down = true});
    toggle->OnMouseDown = [&](tk::Control *, const tk::MouseArgs &) {
        w.note(toggle->Down() ? "down while latched" : "down while released");
    };
    CHECK(w.show());

    // The press is reported before the button changes; the change comes on release.
    input::Click(CentreOf(*toggle));
    CHECK_EQ(w.take(), (std::vector<std::string>{"down while latched"}));
    CHECK(!toggle->Down());
    input::Click(CentreOf(*toggle));
    CHECK_EQ(w.take(), (std::vector<std::string>{"down while released"}));
    CHECK(toggle->Down());
}

TEST(flat_button_reports_a_click_and_takes_no_focus)
{
    SmallWindow w;
    auto *field = w.add<tk::DropDownList>("L", {10, 10, 200, 21});
    auto *flat = w.add<tk::FlatButton>("F", {10, 60, 33, 22}, {.text = "1,5"});
    flat->OnClick = [&](tk::Control *) { w.note("click"); };
    CHECK(w.show());
    SetFocus(tk::win32::EditOf(*field));
    input::Click(CentreOf(*flat));
    CHECK_EQ(w.take(), (std::vector<std::string>{"click"}));
    CHECK(GetFocus() == tk::win32::EditOf(*field));
}
