// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The form and what the platform gives: the tab order with hidden and
// disabled controls skipped, design units at any dpi, screen-reader names,
// the error box without an owner, and text compared ignoring case.
#include "toolkit/platform.h"

#include <windows.h>

#include <oleacc.h>

#include "check.h"
#include "small_window.h"
#include "toolkit/buttons.h"
#include "toolkit/check_box.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/field.h"
#include "toolkit/label.h"

using test::SmallWindow;
namespace input = test::input;

namespace {

// Asks the window's client object for its name through IAccessible, as a screen reader can.
// Failures come back as text in brackets, so a failed comparison shows whether the object or just
// its name was lacking.
std::string AccessibleName(HWND window)
{
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void **>(&object))))
        return "(no accessible object)";
    // CHILDID_SELF asks about the object itself and not one of its children.
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string found = "(no name)";
    // The call can succeed and still leave the name null. A name that is returned belongs to the
    // caller and has to be freed.
    if (SUCCEEDED(object->get_accName(self, &name)) && name) {
        found = tk::win32::Utf8(name);
        SysFreeString(name);
    }
    object->Release();
    return found;
}

// The function is looked up at run time because older Windows versions lack it, and linking to it
// would keep the test from starting there. Without it 96 is assumed.
int Dpi(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
    auto get = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return get ? static_cast<int>(get(window)) : 96;
}

}  // namespace

// Walks the focus through the whole order and back over its end, then hides and disables controls
// until none can take it. The latch button is left out of the order, and Tab passes it by.
TEST(tab_follows_the_order_and_skips_hidden_and_disabled)
{
    SmallWindow w;
    auto *list = w.add<tk::DropDownList>("L", {10, 10, 200, 21}, {.items = {"a"}});
    auto *first = w.add<tk::Field>("E1", {10, 40, 60, 21});
    auto *hidden = w.add<tk::Field>("E2", {10, 70, 60, 21}, {.visible = false});
    auto *box = w.add<tk::CheckBox>("C", {10, 100, 60, 17}, {.text = "C"});
    auto *disabled = w.add<tk::Field>("E3", {10, 130, 60, 21}, {.enabled = false});
    auto *last = w.add<tk::Field>("E4", {10, 160, 60, 21}, {.text = "виділено", .readOnly = true});
    w.add<tk::LatchButton>("B", {100, 40, 41, 22}, {.text = "B", .group = 1, .down = true});
    w.window().SetTabOrder({list, first, hidden, box, disabled, last});
    CHECK(w.show());

    // The window gives the focus to the first control of the order.
    CHECK(GetFocus() == tk::win32::EditOf(*list));
    // The focus starts on the list, so these are the stops after each Tab: E1, C past the hidden
    // E2, E4 past the disabled E3, and round to the list. The list is compared by its edit part,
    // which is what holds its focus.
    const std::vector<HWND> forward = {tk::win32::HandleOf(*first), tk::win32::HandleOf(*box),
                                       tk::win32::HandleOf(*last), tk::win32::EditOf(*list)};
    for (HWND expected : forward) {
        input::Key(VK_TAB);
        CHECK(GetFocus() == expected);
    }
    input::Key(VK_TAB, false, true);
    CHECK(GetFocus() == tk::win32::HandleOf(*last));
    // A text box reached by Tab has its whole text selected.
    DWORD from = 1, to = 0;
    // The start values 1 and 0 differ from the expected 0 and 8, so a message left unanswered
    // fails the checks. The text has eight letters.
    SendMessageW(tk::win32::HandleOf(*last), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    CHECK_EQ(from, 0u);
    CHECK_EQ(to, 8u);

    // Hiding the control that has the focus moves it on, as Tab would.
    last->Hide();
    // E4 is the last of the order, so moving on wraps round to the list.
    CHECK(GetFocus() == tk::win32::EditOf(*list));
    hidden->Show();
    // From the list, one Tab reaches E1 and the second reaches E2, which now takes its place in
    // the order.
    input::Key(VK_TAB);
    input::Key(VK_TAB);
    CHECK(GetFocus() == tk::win32::HandleOf(*hidden));
    // So does disabling it; when no control can take it, the window keeps it.
    hidden->SetEnabled(false);
    CHECK(GetFocus() == tk::win32::HandleOf(*box));
    // These two go while the focus is on the check box, which is then the last control able to
    // hold it; E3 is still disabled and E4 hidden.
    for (tk::Control *control : {static_cast<tk::Control *>(list), static_cast<tk::Control *>(first)})
        control->Hide();
    box->Hide();
    CHECK(GetFocus() == w.handle());
}

TEST(geometry_is_in_design_units_at_any_dpi)
{
    SmallWindow w;
    auto *button = w.add<tk::LatchButton>("B", {40, 64, 41, 22}, {.text = "I тип", .group = 1});
    // Ten units are too few for the caption, so the label has to grow. Being right-aligned it
    // grows to the left, its right edge staying at 200 + 10 = 210.
    auto *label = w.add<tk::Label>("Lb", {200, 100, 10, 13}, {.text = "Кількість виплат:", .align = tk::Align::Right});
    CHECK(w.show());
    const int dpi = Dpi(w.handle());
    std::printf("running at %d dpi\n", dpi);

    CHECK_EQ(button->Left(), 40);
    CHECK_EQ(button->Width(), 41);
    const RECT r = tk::win32::ScreenRectOf(*button);
    // The edges are scaled and then subtracted, so controls that share a design edge share a pixel
    // edge too. At 120 dpi the right edge 81 becomes 101 and the left edge 40 becomes 50, which
    // makes 51 pixels.
    CHECK_EQ(r.right - r.left, MulDiv(40 + 41, dpi, 96) - MulDiv(40, dpi, 96));
    CHECK_EQ(r.bottom - r.top, MulDiv(64 + 22, dpi, 96) - MulDiv(64, dpi, 96));
    RECT client;
    GetClientRect(w.handle(), &client);
    CHECK_EQ(client.right, MulDiv(400, dpi, 96));
    CHECK_EQ(client.bottom, MulDiv(300, dpi, 96));
    // The toolkit still answers in design units, whatever the size in pixels.
    CHECK_EQ(w.window().ClientWidth(), 400);

    // A label that sizes itself is measured in its font at 96 dpi, and keeps
    // its right edge.
    HDC dc = CreateCompatibleDC(nullptr);
    // The negative height asks for characters 11 pixels high, not for a line cell of that height.
    // The text is measured in a memory context, apart from the window and its dpi.
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring caption = L"Кількість виплат:";
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // A font cannot be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    CHECK_EQ(label->Width(), static_cast<int>(size.cx));
    CHECK_EQ(label->Height(), static_cast<int>(metrics.tmHeight));
    CHECK_EQ(label->Left() + label->Width(), 210);
    // On screen it is at least as wide as its text at the real dpi.
    const RECT shown = tk::win32::ScreenRectOf(*label);
    // One pixel is allowed for rounding the edges.
    CHECK(shown.right - shown.left >= MulDiv(label->Width(), dpi, 96) - 1);
}

// Labels lend their text to the control that names them in describedBy. For the list the edit part
// is asked, since that part has the focus when a reader speaks.
TEST(controls_are_named_for_screen_readers)
{
    SmallWindow w;
    w.add<tk::Label>("K2L", {10, 10, 100, 13}, {.text = "Територія"});
    auto *list = w.add<tk::DropDownList>("K2_CB", {10, 30, 200, 21}, {.describedBy = "K2L"});
    w.add<tk::Label>("KL1", {10, 60, 100, 13}, {.text = "Кількість виплат:"});
    auto *field = w.add<tk::Field>("VuplatuE", {10, 80, 27, 21}, {.readOnly = true, .describedBy = "KL1"});
    auto *box = w.add<tk::CheckBox>("Pension", {10, 110, 200, 17}, {.text = "Пільга 50%"});
    CHECK(w.show());
    CHECK_EQ(AccessibleName(tk::win32::EditOf(*list)), std::string("Територія"));
    CHECK_EQ(AccessibleName(tk::win32::HandleOf(*field)), std::string("Кількість виплат:"));
    // A control with a caption of its own is named by it.
    wchar_t text[64] = {};
    GetWindowTextW(tk::win32::HandleOf(*box), text, 64);
    CHECK_EQ(tk::win32::Utf8(text), std::string("Пільга 50%"));
}

TEST(error_box_has_no_owner_and_the_error_icon)
{
    SmallWindow w;
    CHECK(w.show());
    // The reader has to be there before the box: ShowErrorBox returns only after OK is pressed,
    // and nobody else presses it.
    test::BoxReader reader;
    tk::platform::ShowErrorBox({tk::BoxKind::Message, "Помилка", "Невірне значення"});
    CHECK_EQ(reader.read(), 1);
    CHECK(reader.ownerless());
    CHECK(reader.errorIcon());
    CHECK_EQ(tk::win32::Utf8(reader.title()), std::string("Помилка"));
}

TEST(keys_go_on_to_the_focused_control_after_an_error_box)
{
    SmallWindow w;
    auto *list = w.add<tk::DropDownList>("L", {10, 10, 200, 21}, {.items = {"Зона 1"}});
    // The box is raised from inside the change handler, while the typed key is still being
    // handled, which is where the focus could get lost.
    list->OnChange = [&](tk::Control *) {
        w.note(list->Text());
        tk::platform::ShowErrorBox({tk::BoxKind::Message, "Помилка вибору коефіцієнтів", "-1"});
    };
    CHECK(w.show());
    SetFocus(tk::win32::EditOf(*list));
    test::BoxReader reader;
    input::Type(L"x");
    // The next key goes to whichever window is in front, so it waits until the box is answered and
    // the window is back there.
    CHECK(input::WaitUntil([&] { return reader.read() == 1 && GetForegroundWindow() == w.handle(); }));
    input::Type(L"y");
    CHECK(input::WaitUntil([&] { return reader.read() == 2; }));
    // "xy" shows that the second letter was added after the first and did not replace it. The
    // focus was not set again between them.
    CHECK_EQ(w.take(), (std::vector<std::string>{"x", "xy"}));
    CHECK(GetFocus() == tk::win32::EditOf(*list));
}

TEST(closing_reports_then_destroys_the_window)
{
    SmallWindow w;
    // Notes whether the native window still exists when the handler runs, which fixes the order of
    // report and destruction.
    w.window().OnClose = [&](tk::Window *) { w.note(IsWindow(w.handle()) ? "close, window there" : "close, gone"); };
    auto *field = w.add<tk::Field>("E", {10, 10, 60, 21}, {.text = "0"});
    CHECK(w.show());
    // Kept beforehand, so that the old handle can still be tested once the window is gone.
    HWND window = w.handle();
    input::Key(VK_F4, true);
    CHECK(input::WaitUntil([&] { return !IsWindow(window); }));
    CHECK_EQ(w.take(), std::vector<std::string>{"close, window there"});
    // The controls keep their state for whatever still reads them.
    field->SetText("1");
    CHECK_EQ(field->Text(), std::string("1"));
}

TEST(decimal_separator_and_date_come_from_the_system)
{
    wchar_t separator[8] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    // Just the first unit of the separator is compared, narrowed to a char as the toolkit returns
    // it.
    CHECK_EQ(tk::platform::SystemDecimalSeparator(), static_cast<char>(separator[0]));
    SYSTEMTIME now;
    GetLocalTime(&now);
    // With the year alone compared, midnight passing between the two readings matters only at New
    // Year.
    CHECK_EQ(tk::platform::Today().year, static_cast<int>(now.wYear));
}
