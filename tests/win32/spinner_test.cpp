// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Spinners are two arrow buttons of our own: a click reports its arrow and the
// toolkit moves the position; at an end the arrow towards it reports nothing
// (the system up-down control still notifies there). The arrows never take
// the focus, and the up and down keys in a bound field work them.
#include "toolkit/spinner.h"
#include "check.h"
#include "small_window.h"
#include "toolkit/field.h"

using test::SmallWindow;
namespace input = test::input;

namespace {

struct Spin {
    SmallWindow w;
    tk::Field *field;
    tk::Spinner *spinner;

    explicit Spin(tk::Orientation orientation)
    {
        field = w.add<tk::Field>("E", {20, 20, 27, 21}, {.text = "0", .readOnly = true});
        const tk::Bounds at =
            orientation == tk::Orientation::Vertical ? tk::Bounds{47, 20, 14, 21} : tk::Bounds{20, 60, 41, 15};
        spinner = w.add<tk::Spinner>("UD", at,
                                     {.orientation = orientation,
                                      .min = 0,
                                      .max = 2,
                                      .position = 1,
                                      .associate = orientation == tk::Orientation::Vertical ? "E" : ""});
        spinner->OnClick = [this](tk::Control *, tk::SpinDirection d) {
            w.note(std::string(d == tk::SpinDirection::Next ? "next " : "prev ") + field->Text());
        };
    }

    void arrow(tk::SpinDirection d) { input::Click(input::Centre(tk::win32::ArrowRectOf(*spinner, d))); }
};

}  // namespace

TEST(spinner_reports_nothing_at_its_ends)
{
    Spin s(tk::Orientation::Vertical);
    CHECK(s.w.show());
    SetFocus(tk::win32::HandleOf(*s.field));
    s.arrow(tk::SpinDirection::Next);
    CHECK_EQ(s.w.take(), (std::vector<std::string>{"next 2"}));
    s.arrow(tk::SpinDirection::Next);
    CHECK_EQ(s.w.take(), std::vector<std::string>{});
    CHECK_EQ(s.spinner->Position(), 2);
    for (int i = 0; i < 3; ++i)
        s.arrow(tk::SpinDirection::Prev);
    CHECK_EQ(s.w.take(), (std::vector<std::string>{"prev 1", "prev 0"}));
    CHECK_EQ(s.spinner->Position(), 0);
    // The arrows left the focus in the field.
    CHECK(GetFocus() == tk::win32::HandleOf(*s.field));
}

TEST(horizontal_spinner_right_arrow_is_next)
{
    Spin s(tk::Orientation::Horizontal);
    CHECK(s.w.show());
    const RECT next = tk::win32::ArrowRectOf(*s.spinner, tk::SpinDirection::Next);
    const RECT prev = tk::win32::ArrowRectOf(*s.spinner, tk::SpinDirection::Prev);
    CHECK(prev.right <= next.left);
    s.arrow(tk::SpinDirection::Next);
    s.arrow(tk::SpinDirection::Next);
    CHECK_EQ(s.spinner->Position(), 2);
    CHECK_EQ(s.w.take(), (std::vector<std::string>{"next 0"}));
}

TEST(arrow_keys_in_a_bound_field_work_its_spinner)
{
    Spin s(tk::Orientation::Vertical);
    CHECK(s.w.show());
    SetFocus(tk::win32::HandleOf(*s.field));
    input::Key(VK_UP);
    input::Key(VK_UP);
    CHECK_EQ(s.w.take(), (std::vector<std::string>{"next 2"}));
    input::Key(VK_DOWN);
    CHECK_EQ(s.w.take(), (std::vector<std::string>{"prev 1"}));
    CHECK_EQ(s.field->Text(), std::string("1"));
}
