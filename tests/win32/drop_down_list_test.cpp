// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The drop-down list is an edit box, an arrow and a popup of our own, since
// the system's combo box breaks the toolkit's rules: at its change notice the
// edit still holds the old text, it completes nothing, its Down key steps its
// own way, and it selects an item by itself when the text matches one. These
// are its wiring to the toolkit's rules, which tests/toolkit_rules/ tests on
// their own.
#include <windows.h>

#include <cstring>

#include "check.h"
#include "small_window.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/field.h"

using test::SmallWindow;
namespace input = test::input;

namespace {

const std::vector<std::string> kZones = {"Зона 1     м. Київ", "Зона 2     міста", "Зона 3     міста від 500 тис."};

struct List {
    SmallWindow w;
    tk::DropDownList *list;
    tk::Field *other;

    explicit List(std::vector<std::string> items = kZones, int rows = 10)
    {
        list = w.add<tk::DropDownList>("L", {10, 10, 300, 21}, {.items = std::move(items), .dropDownCount = rows});
        other = w.add<tk::Field>("F", {10, 200, 60, 21});
        // What the handler reads is the list's text at the moment of the change.
        list->OnChange = [this](tk::Control *) { w.note(list->Text()); };
    }

    HWND edit() const { return tk::win32::EditOf(*list); }
    HWND popup() const { return tk::win32::PopupOf(*list); }

    void focus() const { SetFocus(edit()); }

    bool drop()
    {
        input::Click(input::Centre(tk::win32::DropArrowRectOf(*list)));
        return input::WaitUntil([this] { return popup() != nullptr; });
    }

    std::pair<DWORD, DWORD> selection() const
    {
        DWORD start = 0, end = 0;
        SendMessageW(edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
};

int RowsShown(HWND popup)
{
    RECT client{};
    GetClientRect(popup, &client);
    const int height = static_cast<int>(SendMessageW(popup, LB_GETITEMHEIGHT, 0, 0));
    return height > 0 ? client.bottom / height : 0;
}

}  // namespace

TEST(pick_shows_the_item_before_the_change_is_reported)
{
    List l;
    CHECK(l.w.show());
    CHECK(l.drop());
    input::Click(input::Centre(tk::win32::PopupItemRectOf(*l.list, 1)));
    CHECK_EQ(l.w.take(), std::vector<std::string>{kZones[1]});
    CHECK(l.popup() == nullptr);
    // The chosen text is selected in the list that has the focus.
    CHECK(GetFocus() == l.edit());
    CHECK_EQ(l.selection().first, 0u);
    CHECK_EQ(l.selection().second, static_cast<DWORD>(tk::win32::Wide(kZones[1]).size()));
}

TEST(popup_shows_at_most_its_rows_below_the_list)
{
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back("Категорія " + std::to_string(i));
    struct Case {
        std::vector<std::string> items;
        int rows, shown;
    };
    for (const Case &c : {Case{kZones, 10, 3}, Case{twelve, 5, 5}, Case{twelve, 12, 12}}) {
        List l(c.items, c.rows);
        CHECK(l.w.show());
        CHECK(l.drop());
        CHECK_EQ(RowsShown(l.popup()), c.shown);
        RECT popup, list;
        GetWindowRect(l.popup(), &popup);
        GetWindowRect(tk::win32::HandleOf(*l.list), &list);
        CHECK_EQ(popup.top, list.bottom);
        CHECK_EQ(popup.left, list.left);
        input::Key(VK_ESCAPE);
        CHECK(l.popup() == nullptr);
        CHECK_EQ(l.w.take(), std::vector<std::string>{});
    }
}

TEST(popup_stays_on_the_work_area)
{
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back("Категорія " + std::to_string(i));
    List l(twelve, 12);
    CHECK(l.w.show());
    // The window moved so that the list lies at the bottom right corner of
    // the work area, partly past its right edge.
    HWND list = tk::win32::HandleOf(*l.list);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(list, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    RECT was, form;
    GetWindowRect(list, &was);
    GetWindowRect(l.w.handle(), &form);
    SetWindowPos(l.w.handle(), nullptr, form.left + (work.right - 100 - was.left),
                 form.top + (work.bottom - 10 - was.bottom), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT at;
    GetWindowRect(list, &at);
    l.focus();
    input::Key(VK_DOWN, true);
    CHECK(l.popup() != nullptr);
    if (!l.popup())
        return;
    RECT popup;
    GetWindowRect(l.popup(), &popup);
    CHECK_EQ(popup.bottom, at.top);
    CHECK_EQ(RowsShown(l.popup()), 12);
    CHECK(popup.right <= work.right);
    CHECK_EQ(popup.right - popup.left, at.right - at.left);
    input::Key(VK_ESCAPE);
}

TEST(typing_completes_to_the_first_item_with_that_start)
{
    // Each row: the text and the cursor before, what is typed one key at a
    // time, the text at each reported change, and the selection after (the
    // completed part is selected, so that the next key replaces it).
    struct Case {
        std::wstring before;
        int cursor;  // -1: at the end
        std::wstring typed;
        std::vector<std::string> changes;
        DWORD selectedFrom, selectedTo;
    };
    const std::string one = kZones[0];
    const std::vector<Case> cases = {
        // The completed text is the item's own, its case too.
        {L"", -1, L"зо", {one, one}, 2, 18},
        // A letter that fits no item only edits.
        {L"", -1, L"зх", {one, "Зх"}, 2, 2},
        // Typing on completes to the next item that fits.
        {L"",
         -1,
         L"Зона 3",
         {"Зона 1     м. Київ", "Зона 1     м. Київ", "Зона 1     м. Київ", "Зона 1     м. Київ", "Зона 1     м. Київ",
          kZones[2]},
         6,
         29},
        // A character typed inside the text completes nothing.
        {L"Зна 2", 1, L"о", {"Зона 2"}, 2, 2},
    };
    for (const Case &c : cases) {
        List l;
        CHECK(l.w.show());
        l.list->SetText(tk::win32::Utf8(c.before));
        l.focus();
        const int at = c.cursor < 0 ? static_cast<int>(c.before.size()) : c.cursor;
        SendMessageW(l.edit(), EM_SETSEL, at, at);
        input::Type(c.typed);
        CHECK_EQ(l.w.take(), c.changes);
        CHECK_EQ(l.selection().first, c.selectedFrom);
        CHECK_EQ(l.selection().second, c.selectedTo);
    }
}

TEST(completion_writes_the_items_own_text)
{
    List l({"A1    Мотоцикли", "B1    Легкові", "B2    Легкові більші"});
    CHECK(l.w.show());
    l.focus();
    // A Cyrillic В, as a Ukrainian layout types it, for the Latin B.
    input::Type(L"В2");
    CHECK_EQ(l.w.take(), (std::vector<std::string>{"B1    Легкові", "B2    Легкові більші"}));
    CHECK_EQ(l.list->Items().IndexOf(l.list->Text()), 2);
    CHECK_EQ(l.selection().first, 2u);
}

// The edit takes a character outside the BMP as two halves; the list's text
// is whole characters all the same.
TEST(backspace_and_delete_take_a_whole_character)
{
    List l({"Зона 1"});
    CHECK(l.w.show());
    l.focus();
    input::Type(L"a\U0001F466");
    input::Key(VK_BACK);
    input::Type(L"b");
    CHECK_EQ(l.w.take(), (std::vector<std::string>{"a", "a\U0001F466", "a", "ab"}));
    l.list->SetText("a\U0001F466b");
    SendMessageW(l.edit(), EM_SETSEL, 1, 1);
    input::Key(VK_DELETE);
    CHECK_EQ(l.w.take(), std::vector<std::string>{"ab"});
    // A cursor put between the halves: the key takes the character it is in.
    l.list->SetText("a\U0001F466b");
    SendMessageW(l.edit(), EM_SETSEL, 2, 2);
    input::Key(VK_BACK);
    CHECK_EQ(l.w.take(), std::vector<std::string>{"ab"});
}

TEST(up_and_down_step_through_the_items)
{
    List l;
    CHECK(l.w.show());
    l.focus();
    input::Key(VK_DOWN);
    input::Key(VK_DOWN);
    input::Key(VK_UP);
    input::Key(VK_UP);  // at the first item: nothing more
    CHECK_EQ(l.w.take(), (std::vector<std::string>{kZones[0], kZones[1], kZones[0]}));
    // A text that names no item steps to the first.
    l.list->SetText("інше");
    input::Key(VK_DOWN);
    CHECK_EQ(l.w.take(), std::vector<std::string>{kZones[0]});
    CHECK(l.popup() == nullptr);
}

TEST(keys_open_move_and_pick_in_the_popup)
{
    List l;
    CHECK(l.w.show());
    l.focus();
    input::Key(VK_DOWN, true);
    CHECK(l.popup() != nullptr);
    // Moving the current item chooses nothing; a page is the rows less one.
    input::Key(VK_DOWN);
    CHECK_EQ(SendMessageW(l.popup(), LB_GETCURSEL, 0, 0), 0);
    input::Key(VK_NEXT);
    CHECK_EQ(SendMessageW(l.popup(), LB_GETCURSEL, 0, 0), 2);
    input::Key(VK_UP);
    CHECK_EQ(l.w.take(), std::vector<std::string>{});
    input::Key(VK_RETURN);
    CHECK(l.popup() == nullptr);
    CHECK_EQ(l.w.take(), std::vector<std::string>{kZones[1]});

    input::Key(VK_F4);
    CHECK(l.popup() != nullptr);
    input::Key(VK_F4);
    CHECK(l.popup() == nullptr);
    input::Key(VK_UP, true);
    CHECK(l.popup() != nullptr);
    input::Key(VK_ESCAPE);
    CHECK(l.popup() == nullptr);
    CHECK_EQ(l.w.take(), std::vector<std::string>{});
    CHECK_EQ(l.list->Text(), kZones[1]);
}

// The wheel's turns add up to whole steps, and only in the focused list.
TEST(the_wheel_steps_in_the_focused_list_only)
{
    List l;
    CHECK(l.w.show());
    const POINT at = input::Centre(tk::win32::ScreenRectOf(*l.list));
    const auto turn = [at](int delta) {
        SetCursorPos(at.x, at.y);
        INPUT wheel{};
        wheel.type = INPUT_MOUSE;
        wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
        wheel.mi.mouseData = static_cast<DWORD>(delta);
        SendInput(1, &wheel, sizeof wheel);
        input::Settle();
    };
    SetFocus(tk::win32::HandleOf(*l.other));
    turn(-WHEEL_DELTA);
    CHECK_EQ(l.w.take(), std::vector<std::string>{});
    l.focus();
    turn(-WHEEL_DELTA / 2);
    CHECK_EQ(l.w.take(), std::vector<std::string>{});
    turn(-WHEEL_DELTA / 2);
    turn(-2 * WHEEL_DELTA);
    turn(WHEEL_DELTA);
    CHECK_EQ(l.w.take(), (std::vector<std::string>{kZones[0], kZones[2], kZones[1]}));
}

TEST(a_text_that_matches_an_item_picks_nothing_by_itself)
{
    List l;
    CHECK(l.w.show());
    l.list->SetText(kZones[2]);
    l.focus();
    CHECK(l.drop());
    // The popup shows the matching item as its current one, and closing it
    // (a click elsewhere, Tab) chooses nothing.
    CHECK_EQ(SendMessageW(l.popup(), LB_GETCURSEL, 0, 0), 2);
    input::Click(input::Centre(tk::win32::ScreenRectOf(*l.other)));
    CHECK(l.popup() == nullptr);
    l.focus();
    input::Key(VK_TAB);
    CHECK_EQ(l.w.take(), std::vector<std::string>{});
    CHECK_EQ(l.list->Text(), kZones[2]);
}

TEST(paste_is_one_change_with_every_character)
{
    // A one-line box of the system would keep only the first line.
    for (const std::wstring text : {L"Зона 1     м. Київ", L"два\nрядки,\tтаб і\r\nкінець"}) {
        List l;
        CHECK(l.w.show());
        l.focus();
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
            std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
            GlobalUnlock(memory);
            SetClipboardData(CF_UNICODETEXT, memory);
            CloseClipboard();
        }
        l.list->SetText("старе");
        SendMessageW(l.edit(), EM_SETSEL, 0, -1);
        INPUT keys[4] = {};
        for (INPUT &k : keys)
            k.type = INPUT_KEYBOARD;
        keys[0].ki.wVk = VK_CONTROL;
        keys[1].ki.wVk = 'V';
        keys[2].ki.wVk = 'V';
        keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
        keys[3].ki.wVk = VK_CONTROL;
        keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(4, keys, sizeof(INPUT));
        input::Settle();
        CHECK_EQ(l.w.take(), std::vector<std::string>{tk::win32::Utf8(text)});
    }
}

TEST(text_set_from_code_reports_nothing)
{
    List l;
    CHECK(l.w.show());
    l.focus();
    l.list->SetText(kZones[0]);
    l.list->Items().Clear();
    l.list->Items().Add("інше");
    input::Settle();
    CHECK_EQ(l.w.take(), std::vector<std::string>{});
    CHECK_EQ(l.list->Text(), kZones[0]);
}
