// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A check box whose tick the toolkit keeps: the system box (not an automatic
// one) would report a click only as BN_CLICKED and none for BM_SETCHECK. A
// left click changes the tick and then reports the mouse-up; a press let go
// outside changes nothing but still has its mouse-up; the space bar toggles
// without a mouse-up.
#include "toolkit/check_box.h"
#include "check.h"
#include "small_window.h"
#include "toolkit/field.h"

using test::SmallWindow;
namespace input = test::input;

namespace {

struct Box {
    SmallWindow w;
    tk::Field *field;
    tk::CheckBox *box;

    Box()
    {
        field = w.add<tk::Field>("F", {10, 10, 60, 21});
        box = w.add<tk::CheckBox>("C", {10, 60, 245, 17},
                                  {.text = "Пільга 50% від страхового платежу", .font = {.bold = true}});
        box->OnClick = [this](tk::Control *) { w.note(box->Checked() ? "click ticked" : "click unticked"); };
        box->OnMouseUp = [this](tk::Control *, const tk::MouseArgs &m) {
            w.note(m.button == tk::MouseButton::Left ? "mouse-up" : "other mouse-up");
        };
        box->OnKeyToggle = [this](tk::Control *) { w.note("key toggle"); };
    }

    RECT rect() const { return tk::win32::ScreenRectOf(*box); }
};

}  // namespace

TEST(check_box_click_ticks_then_reports_mouse_up)
{
    Box b;
    CHECK(b.w.show());
    SetFocus(tk::win32::HandleOf(*b.field));
    // The far right of the box takes the click too.
    const RECT r = b.rect();
    input::Click({r.right - 3, (r.top + r.bottom) / 2});
    CHECK_EQ(b.w.take(), (std::vector<std::string>{"click ticked", "mouse-up"}));
    CHECK(b.box->Checked());
    CHECK(GetFocus() == tk::win32::HandleOf(*b.box));
    input::Click(input::Centre(r));
    CHECK_EQ(b.w.take(), (std::vector<std::string>{"click unticked", "mouse-up"}));
    CHECK(!b.box->Checked());
}

TEST(check_box_press_released_outside_only_reports_mouse_up)
{
    Box b;
    CHECK(b.w.show());
    const RECT r = b.rect();
    input::PressAndRelease(input::Centre(r), {r.left + 20, r.bottom + 50});
    CHECK_EQ(b.w.take(), (std::vector<std::string>{"mouse-up"}));
    CHECK(!b.box->Checked());
    CHECK_EQ(SendMessageW(tk::win32::HandleOf(*b.box), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(check_box_right_click_only_reports_mouse_up)
{
    Box b;
    CHECK(b.w.show());
    input::Click(input::Centre(b.rect()), true);
    CHECK_EQ(b.w.take(), (std::vector<std::string>{"other mouse-up"}));
    CHECK(!b.box->Checked());
}

TEST(check_box_space_toggles_without_mouse_up)
{
    Box b;
    CHECK(b.w.show());
    SetFocus(tk::win32::HandleOf(*b.box));
    input::Key(VK_SPACE);
    CHECK_EQ(b.w.take(), (std::vector<std::string>{"click ticked", "key toggle"}));
    CHECK(b.box->Checked());
    CHECK_EQ(SendMessageW(tk::win32::HandleOf(*b.box), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST(check_box_tick_from_code_shows_and_reports_a_click)
{
    Box b;
    CHECK(b.w.show());
    b.box->SetChecked(true);
    input::Settle();
    CHECK_EQ(b.w.take(), (std::vector<std::string>{"click ticked"}));
    CHECK_EQ(SendMessageW(tk::win32::HandleOf(*b.box), BM_GETCHECK, 0, 0), BST_CHECKED);
}
