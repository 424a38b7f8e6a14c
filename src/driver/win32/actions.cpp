// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/actions.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "driver/win32/input.h"
#include "toolkit/application.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/platform.h"
#include "toolkit/spinner.h"
#include "toolkit/win32/win32_bridge.h"
#include "toolkit/window.h"

namespace driver {

namespace {

namespace w32 = tk::win32;

HWND RootOf(HWND window)
{
    return window ? GetAncestor(window, GA_ROOT) : nullptr;
}

HWND RootOf(const tk::Control &control)
{
    return RootOf(w32::HandleOf(control));
}

bool Contains(const RECT &r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// True when no shown control of the window lies under P.
bool OverNoControl(const tk::Window &form, POINT p)
{
    for (const auto &control : form.Controls()) {
        HWND window = w32::HandleOf(*control);
        if (window && IsWindowVisible(window) && Contains(w32::ScreenRectOf(*control), p))
            return false;
    }
    return true;
}

bool NoCapture()
{
    return GetCapture() == nullptr;
}

// The keyboard focus put into TARGET, its window brought to the front first.
void Focus(HWND target)
{
    input::BringToForeground(RootOf(target));
    if (GetFocus() != target)
        SetFocus(target);
    input::WaitUntil([target] { return GetFocus() == target; }, "the keyboard focus");
    input::Settle();
}

// The part of the open popup's client area in which item rectangle R lies.
RECT VisiblePart(HWND popup, RECT r)
{
    RECT client;
    GetClientRect(popup, &client);
    MapWindowPoints(popup, nullptr, reinterpret_cast<POINT *>(&client), 2);
    RECT part{};
    IntersectRect(&part, &r, &client);
    return part;
}

// Holds the clipboard open, waiting while another program has it.
class OpenedClipboard {
public:
    OpenedClipboard()
    {
        input::WaitUntil([this] { return opened_ = OpenClipboard(input::OwnWindow()) != FALSE; }, "the clipboard");
    }
    ~OpenedClipboard()
    {
        if (opened_)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard &) = delete;
    OpenedClipboard &operator=(const OpenedClipboard &) = delete;
    bool Opened() const { return opened_; }

private:
    bool opened_ = false;
};

// Puts TEXT on the clipboard as Unicode text, exactly (a leading U+FEFF kept).
bool PutOnClipboard(const std::wstring &text)
{
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!data)
        return false;
    if (void *p = GlobalLock(data)) {
        std::memcpy(p, text.c_str(), bytes);
        GlobalUnlock(data);
    }
    OpenedClipboard clipboard;
    if (!clipboard.Opened() || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, data)) {
        GlobalFree(data);
        return false;
    }
    return true;
}

// Types one character as a keyboard does: space, Tab, Return and Backspace
// are those keys, so that a focused check box takes the space bar as it
// would; any other character goes in as the system types one that no key of
// the layout gives. The script's reader has left out what no keyboard types
// (driver/keyboard_text.h), by the rule of every driver.
void TypeCharacter(const std::wstring &ch)
{
    const wchar_t c = ch.size() == 1 ? ch[0] : 0;
    if (c == L' ')
        input::Key(VK_SPACE);
    else if (c == L'\t')
        input::Key(VK_TAB);
    else if (c == L'\n' || c == L'\r')
        input::Key(VK_RETURN);
    else if (c == L'\b')
        input::Key(VK_BACK);
    else
        input::Character(ch);
}

}  // namespace

void PrepareProcess()
{
    // The JSON lines end in a line feed alone, as on every platform.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A crash ends the run at once rather than waiting on a dialog no one
    // will answer.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    input::SetPump([] { tk::platform::ProcessMessages(); });
}

void Settle()
{
    input::Settle();
}

// A box is put on screen as the program asks, and its OK button is clicked
// by the watcher once the box is shown and ready for it.
void RecordBoxes(std::function<void(const tk::BoxRequest &)> seen)
{
    tk::SetBoxHook([seen = std::move(seen)](const tk::BoxRequest &box) {
        seen(box);
        input::Watch watch;
        tk::platform::ShowErrorBox(box);
    });
}

void Click(tk::Control &control)
{
    input::Click(w32::ScreenRectOf(control));
    input::WaitUntil(NoCapture, "the mouse to be let go");
}

void Press(tk::Control &control)
{
    const RECT r = w32::ScreenRectOf(control);
    const tk::Window &form = control.Owner();
    const POINT release = input::PointBeside(RootOf(control), r, [&form](POINT p) { return OverNoControl(form, p); });
    input::PressAndRelease(r, release);
    input::WaitUntil(NoCapture, "the mouse to be let go");
}

void RightClick(tk::Control &control)
{
    // A text box answers with its menu, which a person then leaves.
    input::Watch watch;
    input::Click(w32::ScreenRectOf(control), input::Button::Right);
    input::WaitUntil(NoCapture, "the mouse to be let go");
}

void KeyStroke(tk::Control &control, Key key)
{
    auto *list = dynamic_cast<tk::DropDownList *>(&control);
    Focus(list ? w32::EditOf(*list) : w32::HandleOf(control));
    switch (key) {
    case Key::Space: input::Key(VK_SPACE); break;
    case Key::Up: input::Key(VK_UP); break;
    case Key::Down: input::Key(VK_DOWN); break;
    }
}

void Pick(tk::DropDownList &list, int index)
{
    input::Click(w32::DropArrowRectOf(list));
    const bool open = input::WaitUntil(
        [&list] {
            HWND popup = w32::PopupOf(list);
            return popup && IsWindowVisible(popup);
        },
        "the list to drop down");
    if (!open)
        return;
    HWND popup = w32::PopupOf(list);
    const RECT item = w32::PopupItemRectOf(list, index);
    input::Settle();
    const RECT target = VisiblePart(popup, item);
    if (IsRectEmpty(&target)) {
        std::fprintf(stderr, "strahomir-script: item %d of %s is not in its popup\n", index, list.Name().c_str());
        return;
    }
    input::Click(target);
    input::WaitUntil([&list] { return w32::PopupOf(list) == nullptr && NoCapture(); }, "the list to close");
}

void Paste(tk::DropDownList &list, const std::string &text)
{
    HWND edit = w32::EditOf(list);
    Focus(edit);
    if (!PutOnClipboard(w32::Wide(text))) {
        std::fprintf(stderr, "strahomir-script: the clipboard took no text (error %lu)\n", GetLastError());
        return;
    }
    input::Key('A', true);
    input::Key('V', true);
}

void Type(tk::DropDownList &list, const std::string &text)
{
    Focus(w32::EditOf(list));
    input::Key(VK_END);
    const std::wstring all = w32::Wide(text);
    for (std::size_t i = 0; i < all.size();) {
        // One key per character, a surrogate pair included; each goes where
        // the keyboard focus is by then.
        const std::size_t n = IS_HIGH_SURROGATE(all[i]) && i + 1 < all.size() && IS_LOW_SURROGATE(all[i + 1]) ? 2 : 1;
        TypeCharacter(all.substr(i, n));
        i += n;
    }
}

void Arrow(tk::Spinner &spinner, tk::SpinDirection direction)
{
    input::Click(w32::ArrowRectOf(spinner, direction));
    input::WaitUntil(NoCapture, "the mouse to be let go");
}

}  // namespace driver
