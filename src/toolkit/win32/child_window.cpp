// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <oleacc.h>

#include <exception>
#include <stdexcept>
#include <unordered_map>

#include "toolkit/application.h"
#include "toolkit/win32/win32_native.h"
#include "toolkit/window.h"

namespace tk {

namespace win32 {

namespace {

// Every window subclassed by a native: its control and the procedure it had.
// Kept in the process, where a window property would cost a wineserver round
// trip for every message under wine; the windows live on the UI thread only.
struct Adopted {
    // Not owned. The entry goes when the window gets WM_NCDESTROY, so a control must not outlive
    // its entry's window handling: ~Child destroys its window first.
    Child *child;
    WNDPROC previous;
};

std::unordered_map<HWND, Adopted> &AdoptedWindows()
{
    // Never destroyed: windows may still get messages while the process ends.
    static auto *adopted = new std::unordered_map<HWND, Adopted>;
    return *adopted;
}

}  // namespace

HWND HandleOf(const Control &control)
{
    return static_cast<HWND>(control.Native().Handle());
}

HWND HandleOf(const Window &window)
{
    return static_cast<HWND>(window.Native().Handle());
}

RECT ScreenRectOf(const Control &control)
{
    RECT rect{};
    if (HWND window = HandleOf(control))
        GetWindowRect(window, &rect);
    return rect;
}

// Call only from inside a catch block: the bare throw picks up the exception being handled, and
// with none in flight it would end the process.
void ShowEscaped()
{
    try {
        throw;
    } catch (const std::exception &e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(std::runtime_error("Unknown error"));
    }
}

// Registers the class on first use and hands the name back, so it can stand right in the call to
// Create. Windows of the class start with DefWindowProcW; Adopt later puts ChildProc in front of
// it.
const wchar_t *ClassName(const wchar_t *name)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), name, &existing)) {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = DefWindowProcW;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        cls.lpszClassName = name;
        RegisterClassExW(&cls);
    }
    return name;
}

LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto &adopted = AdoptedWindows();
    const auto found = adopted.find(window);
    if (found == adopted.end())
        return DefWindowProcW(window, message, wParam, lParam);
    return CallWindowProcW(found->second.previous, window, message, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto &adopted = AdoptedWindows();
    const auto found = adopted.find(window);
    if (found == adopted.end())
        return DefWindowProcW(window, message, wParam, lParam);
    // Both are copied out before any handler runs: a handler that creates or destroys controls
    // changes the map, and the iterator may no longer be valid afterwards.
    Child *const child = found->second.child;
    const WNDPROC previous = found->second.previous;
    // The last message a window gets. WindowGone runs while the entry is still there; then hwnd_
    // is cleared, so that ~Child does not destroy the window again, but only if this is the
    // control's main window and not another adopted one. The entry must go because the system
    // reuses handles.
    if (message == WM_NCDESTROY) {
        Guarded([&] {
            child->WindowGone(window);
            return LRESULT{0};
        });
        if (window == child->hwnd_)
            child->hwnd_ = nullptr;
        adopted.erase(window);
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    // OBJID_CLIENT is -4 as a 32-bit value; the cast compares only the low half of lParam, however
    // the upper half was filled.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT && child->AnswersAccessibly(window))
        return Guarded([&] { return AnswerAccessibleObject(window, wParam); });
    LRESULT result = 0;
    bool handled = false;
    // An exception must not unwind through the system's code that called this procedure. It is
    // shown here, and the message then goes to the previous procedure as if unhandled.
    try {
        handled = child->Message(window, message, wParam, lParam, result);
    } catch (...) {
        ShowEscaped();
        handled = false;
    }
    return handled ? result : CallWindowProcW(previous, window, message, wParam, lParam);
}

Child::Child(FormWindow &form) : form_(form)
{
    form_.Register(this);
}

Child::~Child()
{
    form_.Unregister(this);
    // The derived part is already gone here, so messages sent during the destruction reach Child's
    // own virtual methods, not the overrides.
    if (hwnd_)
        DestroyWindow(hwnd_);
}

int Child::Dpi() const
{
    return form_.Dpi();
}

bool Child::CanTakeFocus() const
{
    return hwnd_ && visible_ && enabled_ && FocusTarget();
}

bool Child::Holds(HWND window) const
{
    return window && hwnd_ && (window == hwnd_ || IsChild(hwnd_, window));
}

// The form's window must exist already, as the parent. Messages sent during CreateWindowExW go to
// the class's own procedure and miss Message, since Adopt comes after. Without WS_VISIBLE in the
// style the window stays hidden until ApplyVisible.
HWND Child::Create(const wchar_t *className, const std::wstring &text, DWORD style, DWORD exStyle)
{
    const RECT r = PlacedRect();
    hwnd_ =
        CreateWindowExW(exStyle, className, text.c_str(), style | WS_CHILD | WS_CLIPSIBLINGS, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, form_.Hwnd(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_)
        throw std::runtime_error("Cannot create a control's window");
    placed_ = r;
    // A new window is already the top one of its siblings: no restacking here.
    Adopt(hwnd_);
    return hwnd_;
}

void Child::Adopt(HWND window)
{
    auto &adopted = AdoptedWindows();
    // Adopting twice would record ChildProc as its own previous procedure, and every unhandled
    // message would recurse without end.
    if (adopted.count(window))
        return;
    // A plain window-procedure subclass: comctl32's looks itself up in a
    // window property for every message.
    const auto previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildProc)));
    adopted[window] = {this, previous};
}

bool Child::Message(HWND, UINT, WPARAM, LPARAM, LRESULT &)
{
    return false;
}

// Paints the part of the form lying under the window. For a window whose client area is 80 by 20
// at (40, 25) on the form, the area is (40, 25)-(120, 45), and the origin moves by (-40, -25), so
// that form point (40, 25) lands on the window's corner. The shift adds to any origin already set,
// which is put back at the end.
void Child::PaintFormSurface(HDC dc, HWND window) const
{
    POINT origin{0, 0};
    MapWindowPoints(window, form_.Hwnd(), &origin, 1);
    RECT area;
    GetClientRect(window, &area);
    OffsetRect(&area, origin.x, origin.y);
    POINT was;
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &was);
    form_.PaintSurface(dc, area);
    SetViewportOrgEx(dc, was.x, was.y, nullptr);
}

RECT Child::PlacedRect() const
{
    return ScaledRect(bounds_, Dpi());
}

void Child::Place()
{
    if (!hwnd_)
        return;
    const RECT r = PlacedRect();
    // The rectangle is compared after scaling, so a change of DPI moves the window even when
    // bounds_ stays the same.
    if (EqualRect(&r, &placed_))
        return;
    placed_ = r;
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Child::ApplyFont()
{
    if (!hwnd_)
        return;
    // FALSE asks for no immediate redraw; Invalidate does that, and skips a hidden window.
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    Invalidate(hwnd_, TRUE);
}

void Child::ApplyVisible(bool visible)
{
    // Set before FocusLeaving, so that CanTakeFocus already refuses this control while the form
    // deals with the focus. The press is cancelled and the focus dealt with before the window is
    // hidden.
    visible_ = visible;
    if (!visible) {
        CancelMode();
        form_.FocusLeaving(this);
    }
    if (hwnd_)
        ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void Child::ApplyEnabled(bool enabled)
{
    // Same order as in ApplyVisible, for the same reason.
    enabled_ = enabled;
    if (!enabled) {
        CancelMode();
        form_.FocusLeaving(this);
    }
    if (hwnd_)
        EnableWindow(hwnd_, enabled);
}

void Child::ApplyAccessibleName(const std::wstring &name)
{
    if (name == accessibleName_)
        return;
    accessibleName_ = name;
    for (HWND window : NamedWindows())
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

bool Child::AnswersAccessibly(HWND window) const
{
    for (HWND named : NamedWindows())
        if (named == window)
            return true;
    return false;
}

std::wstring Child::AccessibleName(HWND window) const
{
    return AnswersAccessibly(window) ? accessibleName_ : std::wstring();
}

long Child::AccessibleState(HWND, long state) const
{
    if (!FocusTarget())
        state &= ~(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
    return state;
}

// The form is checked too: disabling a parent window, as a modal box does, leaves the child's own
// enabled flag unchanged.
bool Child::Actionable() const
{
    return hwnd_ && visible_ && enabled_ && form_.Hwnd() && IsWindowEnabled(form_.Hwnd());
}

void Child::NotifyStateChange(HWND window)
{
    if (window)
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void Child::NotifyValueChange(HWND window)
{
    if (window)
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void Child::ApplyToolTip(const std::wstring &tip)
{
    tip_ = tip;
    std::vector<HWND> windows;
    if (hwnd_)
        windows.push_back(hwnd_);
    form_.SetToolTip(windows, tip);
}

void Child::Invalidate(HWND window, BOOL erase)
{
    // A window not shown yet is painted whole when it is.
    if (IsWindowVisible(window))
        InvalidateRect(window, nullptr, erase);
}

void Child::StackOnTop()
{
    if (hwnd_)
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The main window and, if it is a different one, the window that takes the focus. A control that
// is its own focus target, like the check box, is listed once, so a name change is announced once.
std::vector<HWND> Child::NamedWindows() const
{
    std::vector<HWND> named;
    if (hwnd_)
        named.push_back(hwnd_);
    if (HWND focus = FocusTarget(); focus && focus != hwnd_)
        named.push_back(focus);
    return named;
}

void Child::Relayout()
{
    Place();
    ApplyFont();
}

// Finds adopted windows only; for any other handle, null included, the answer is null.
Child *ChildFromWindow(HWND window)
{
    const auto &adopted = AdoptedWindows();
    const auto found = adopted.find(window);
    return found == adopted.end() ? nullptr : found->second.child;
}

}  // namespace win32

}  // namespace tk
