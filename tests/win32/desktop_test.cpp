// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the form does with the desktop: a tip under a resting pointer, Ctrl
// shortcuts that leave a selection to its text box, the clipboard, the
// application's icon from PNG images, the wheel in a list, and a change of
// dpi while the window is open.
#include "toolkit/platform.h"

#include <windows.h>

#include <string_view>

#include "check.h"
#include "small_window.h"
#include "toolkit/buttons.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/field.h"
#include "toolkit/label.h"

using test::SmallWindow;
namespace input = test::input;

namespace {

// One red square, 16 and 32 pixels wide.
const char kIcon16[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x10\x00\x00\x00\x10\x08\x06\x00"
    "\x00\x00\x1f\xf3\xff\x61\x00\x00\x00\x19\x49\x44\x41\x54\x78\xda\x63\x38\x21\x27\xf7\x9f\x12\xcc\x30\x6a\xc0"
    "\xa8\x01\xa3\x06\x0c\x17\x03\x00\x06\xda\x03\x1f\x90\xea\xe1\x58\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60"
    "\x82";
const char kIcon32[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x20\x00\x00\x00\x20\x08\x06\x00"
    "\x00\x00\x73\x7a\x7a\xf4\x00\x00\x00\x2f\x49\x44\x41\x54\x78\xda\xed\xce\x21\x01\x00\x00\x08\x03\xb0\x27\x79"
    "\xff\x28\xb4\x82\x18\x98\x89\xf9\x65\xda\xfd\x14\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x81"
    "\xef\xc0\x01\x53\x6d\x0c\x79\xc6\x6b\x21\x79\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

HWND ShownToolTip()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM out) {
            wchar_t cls[32] = {};
            GetClassNameW(window, cls, 32);
            if (lstrcmpiW(cls, L"tooltips_class32") == 0 && IsWindowVisible(window)) {
                *reinterpret_cast<HWND *>(out) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return "(no clipboard)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = tk::win32::Utf8(static_cast<const wchar_t *>(GlobalLock(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

}  // namespace

TEST(a_resting_pointer_shows_the_tip)
{
    SmallWindow w;
    auto *label = w.add<tk::Label>("SumaBigL", {10, 10, 53, 32}, {.text = "0,00"});
    CHECK(w.show());
    label->SetHint("Ctrl+C: сума до сплати");
    const RECT r = tk::win32::ScreenRectOf(*label);
    input::Click({r.right + 30, r.bottom + 30});
    SetCursorPos(input::Centre(r).x, input::Centre(r).y);
    // A loaded machine can starve the tip's hover timer past the wait; a
    // person nudges the pointer again, and so does the test, twice at most.
    bool shown = false;
    for (int nudge = 0; nudge < 3 && !shown; ++nudge) {
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dwFlags = MOUSEEVENTF_MOVE;
        move.mi.dx = nudge % 2 == 0 ? 1 : -1;
        SendInput(1, &move, sizeof move);
        shown = input::WaitUntil([] { return ShownToolTip() != nullptr; });
    }
    CHECK(shown);
    if (HWND tip = ShownToolTip()) {
        wchar_t text[64] = {};
        GetWindowTextW(tip, text, 64);
        CHECK_EQ(tk::win32::Utf8(text), std::string("Ctrl+C: сума до сплати"));
    }
}

TEST(ctrl_shortcut_leaves_a_selection_to_its_text_box)
{
    SmallWindow w;
    auto *field = w.add<tk::Field>("KlassNewE", {10, 10, 80, 21}, {.text = "3"});
    int copies = 0;
    w.window().AddShortcut({'C', false}, true, [&] { ++copies; });
    CHECK(w.show());
    tk::platform::SetClipboardText("порожньо");
    SetFocus(tk::win32::HandleOf(*field));
    SendMessageW(tk::win32::HandleOf(*field), EM_SETSEL, 0, 0);
    input::CtrlKey('C');
    CHECK_EQ(copies, 1);
    CHECK_EQ(ClipboardText(), std::string("порожньо"));
    // With text selected, Ctrl+C copies it as any text box does.
    SendMessageW(tk::win32::HandleOf(*field), EM_SETSEL, 0, -1);
    input::CtrlKey('C');
    CHECK_EQ(copies, 1);
    CHECK_EQ(ClipboardText(), std::string("3"));
    CHECK_EQ(field->Text(), std::string("3"));
}

TEST(the_icon_comes_from_the_png_images)
{
    tk::platform::SetApplicationIcon(
        {std::string_view(kIcon16, sizeof kIcon16 - 1), std::string_view(kIcon32, sizeof kIcon32 - 1)});
    SmallWindow w;
    CHECK(w.show());
    const auto icon = reinterpret_cast<HICON>(SendMessageW(w.handle(), WM_GETICON, ICON_SMALL, 0));
    CHECK(icon != nullptr);
    ICONINFO info{};
    if (icon && GetIconInfo(icon, &info)) {
        BITMAP bits{};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bits, &bits);
        CHECK(bits.bmWidth >= 16);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

TEST(the_wheel_steps_only_the_focused_list_under_the_pointer)
{
    SmallWindow w;
    auto *first = w.add<tk::DropDownList>("L1", {10, 10, 200, 21}, {.items = {"a", "b", "c"}});
    auto *second = w.add<tk::DropDownList>("L2", {10, 60, 200, 21}, {.items = {"x", "y"}});
    first->OnChange = [&](tk::Control *) { w.note("L1 " + first->Text()); };
    second->OnChange = [&](tk::Control *) { w.note("L2 " + second->Text()); };
    CHECK(w.show());
    SetFocus(tk::win32::EditOf(*first));
    input::Wheel(input::Centre(tk::win32::ScreenRectOf(*first)), -1);
    input::Wheel(input::Centre(tk::win32::ScreenRectOf(*first)), -1);
    input::Wheel(input::Centre(tk::win32::ScreenRectOf(*second)), -1);
    input::Wheel(input::Centre(tk::win32::ScreenRectOf(*first)), 1);
    CHECK_EQ(w.take(), (std::vector<std::string>{"L1 a", "L1 b", "L1 a"}));
}

TEST(a_change_of_dpi_scales_the_window_and_keeps_design_units)
{
    SmallWindow w;
    auto *button = w.add<tk::LatchButton>("B", {40, 64, 41, 22}, {.text = "I тип", .group = 1});
    auto *field = w.add<tk::Field>("E", {100, 64, 41, 27}, {.text = "1,5", .font = {.face = "Arial", .height = 16}});
    CHECK(w.show());
    RECT window;
    GetWindowRect(w.handle(), &window);
    const int dpi = 2 * 96;
    // What the system sends when the window moves to a monitor of 200 %.
    SendMessageW(w.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&window));
    // (The window's own frame is still drawn at the real dpi, so its client
    // size is not checked here.)
    const RECT b = tk::win32::ScreenRectOf(*button);
    CHECK_EQ(b.right - b.left, 82);
    CHECK_EQ(button->Width(), 41);
    CHECK_EQ(button->Left(), 40);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tk::win32::HandleOf(*field), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    CHECK_EQ(font.lfHeight, -32);
    CHECK_EQ(field->Text(), std::string("1,5"));
}
