// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>
#include <windowsx.h>

#include <oleacc.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "toolkit/rules/spinner_repeat.h"
#include "toolkit/spinner.h"
#include "toolkit/win32/win32_native.h"
#include "toolkit/window.h"

namespace tk {

namespace win32 {

namespace {

// Turns two owner-drawn buttons inside one parent window into a spinner: mouse presses, held
// repeats and screen-reader requests become single steps on the owning Spinner. A press captures
// the pointer and starts a timer; pressed_ and over_ carry it through moves, ticks, release or
// loss of capture, and also decide how an arrow is painted. Mouse steps go through Report,
// accessible ones straight to NativeAccessibleStep. Index 0 means Next and 1 means Prev in every
// array. Once Detach has cleared owner_, the paths that would use it give up.
constexpr UINT_PTR kRepeatTimer = 1;

// Two arrow buttons. A click on an arrow (its release over it) reports that
// arrow, and so does each repeat while it is held; the spinner never takes
// the focus and is no tab stop.
class Win32Spinner : public ChildNative<NativeSpinner> {
public:
    Win32Spinner(Spinner &owner, const Design &design)
        : ChildNative(*FormWindow::Of(owner.Owner())), owner_(&owner), orientation_(design.orientation)
    {
        // The parent window comes first because the arrows are created as its children. They start
        // one pixel square, so the layout has to follow them.
        Create(ClassName(L"StrahomirSpinner"), L"", WS_CLIPCHILDREN);
        arrows_[0] = MakeArrow();
        arrows_[1] = MakeArrow();
        LayoutArrows();
    }

    void Detach() override
    {
        // Cleared before the press is cancelled, so that nothing set off by the cancelling can
        // still report to the owner.
        owner_ = nullptr;
        CancelMode();
    }

    // To a screen reader: a spin button whose value is the position, with
    // its two arrows as push buttons inside.
    bool AnswersAccessibly(HWND window) const override { return window == Hwnd() || ArrowIndex(window) >= 0; }
    long AccessibleRole(HWND window) const override
    {
        return window == Hwnd() ? ROLE_SYSTEM_SPINBUTTON : ROLE_SYSTEM_PUSHBUTTON;
    }
    std::wstring AccessibleName(HWND window) const override
    {
        const int index = ArrowIndex(window);
        return index < 0 ? accessibleName_ : arrowNames_[index];
    }
    bool AccessibleValue(HWND window, std::wstring &value) const override
    {
        if (window != Hwnd() || !owner_)
            return false;
        value = std::to_wstring(owner_->Position());
        return true;
    }
    std::wstring DefaultActionName(HWND window) const override
    {
        return ArrowIndex(window) >= 0 ? L"Натиснути" : std::wstring();
    }

    // In screen coordinates; all zeros when that arrow has no window.
    RECT ArrowRect(SpinDirection direction) const
    {
        RECT r{};
        if (HWND arrow = arrows_[Index(direction)])
            GetWindowRect(arrow, &r);
        return r;
    }

    void CancelMode() override
    {
        if (pressed_ < 0)
            return;
        HWND arrow = arrows_[pressed_];
        // Reset before ReleaseCapture, which sends WM_CAPTURECHANGED at once: that handler then
        // finds no press and does nothing. The capture is released only if this arrow still holds
        // it, so another window's capture is left alone.
        pressed_ = -1;
        if (arrow) {
            KillTimer(arrow, kRepeatTimer);
            if (GetCapture() == arrow)
                ReleaseCapture();
            InvalidateRect(arrow, nullptr, FALSE);
        }
    }

protected:
    void ApplyEnabled(bool enabled) override
    {
        Child::ApplyEnabled(enabled);
        // Disabling the parent does not mark its children disabled, and DrawArrow greys an arrow
        // by the button's own state.
        for (HWND arrow : arrows_)
            if (arrow)
                EnableWindow(arrow, enabled);
    }

    void Relayout() override
    {
        Child::Relayout();
        LayoutArrows();
    }

    bool Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) override;

    // A screen reader's press on an arrow is a click on it, and a value it
    // sets is one such click towards it for each unit; the toolkit runs them
    // from the event loop.
    HRESULT DoDefaultAction(HWND window) override
    {
        const int index = ArrowIndex(window);
        if (index < 0)
            return DISP_E_MEMBERNOTFOUND;
        if (!owner_)
            return E_FAIL;
        owner_->NativeAccessibleStep(DirectionOf(index));
        return S_OK;
    }

    HRESULT SetValueFromOutside(HWND window, const std::wstring &value) override
    {
        if (window != Hwnd())
            return E_ACCESSDENIED;
        if (!owner_)
            return E_FAIL;
        wchar_t *end = nullptr;
        // wcstol sets errno on overflow but does not clear it on success, so an old value would
        // look like a failure.
        errno = 0;
        const long wanted = std::wcstol(value.c_str(), &end, 10);
        // The whole text must be a number: "12" passes, while "12a" stops at the "a" and is
        // refused. Empty text needs its own test, since there the end is already the terminator
        // and it would pass as 0.
        if (value.empty() || errno != 0 || !end || *end != L'\0')
            return E_INVALIDARG;
        // Out-of-range values are clamped, not refused. With a range of 0 to 10 and the position
        // at 7, a wanted 15 becomes 10 and gives three Next steps; a target equal to the position
        // gives none and still succeeds.
        const long target = std::clamp(wanted, static_cast<long>(owner_->Min()), static_cast<long>(owner_->Max()));
        const SpinDirection direction = target > owner_->Position() ? SpinDirection::Next : SpinDirection::Prev;
        // The count is taken once, before the first step, so the loop does not depend on when the
        // position actually changes.
        for (long steps = std::labs(target - owner_->Position()); steps > 0; --steps)
            owner_->NativeAccessibleStep(direction);
        return S_OK;
    }

    void SetArrowNames(const std::string &next, const std::string &prev) override
    {
        arrowNames_[0] = Wide(next);
        arrowNames_[1] = Wide(prev);
        for (int i = 0; i < 2; ++i)
            if (arrows_[i]) {
                SetWindowTextW(arrows_[i], arrowNames_[i].c_str());
                NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, arrows_[i], OBJID_CLIENT, CHILDID_SELF);
            }
    }

    // Announces a change only when the position differs from the last one; since shown_ starts at
    // 0, a first position of 0 raises no event.
    void ShowPosition(int position) override
    {
        if (position == shown_)
            return;
        shown_ = position;
        NotifyValueChange(Hwnd());
    }

    void WindowGone(HWND window) override
    {
        // Forgets a destroyed arrow, so that later layout, enabling and naming skip it.
        for (HWND &arrow : arrows_)
            if (arrow == window)
                arrow = nullptr;
    }

private:
    static int Index(SpinDirection direction) { return direction == SpinDirection::Next ? 0 : 1; }
    static SpinDirection DirectionOf(int index) { return index == 0 ? SpinDirection::Next : SpinDirection::Prev; }

    HWND MakeArrow()
    {
        HWND arrow = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 1, 1, Hwnd(),
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
        if (arrow)
            Adopt(arrow);
        return arrow;
    }

    int ArrowIndex(HWND window) const { return window == arrows_[0] ? 0 : window == arrows_[1] ? 1 : -1; }

    void LayoutArrows()
    {
        if (!Hwnd())
            return;
        RECT client;
        GetClientRect(Hwnd(), &client);
        const int w = client.right, h = client.bottom;
        RECT next, prev;
        // Next is on the right or on top. Both halves share the same middle, so no gap is left: a
        // width of 15 gives 0 to 7 for prev and 7 to 15 for next, which takes the odd pixel.
        if (orientation_ == Orientation::Horizontal) {
            prev = {0, 0, w / 2, h};
            next = {w / 2, 0, w, h};
        } else {
            next = {0, 0, w, h / 2};
            prev = {0, h / 2, w, h};
        }
        const RECT *rects[2] = {&next, &prev};
        for (int i = 0; i < 2; ++i)
            if (arrows_[i])
                SetWindowPos(arrows_[i], nullptr, rects[i]->left, rects[i]->top, rects[i]->right - rects[i]->left,
                             rects[i]->bottom - rects[i]->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    bool Inside(HWND arrow, LPARAM lParam) const
    {
        RECT client;
        GetClientRect(arrow, &client);
        // Under capture the pointer may be left of or above the arrow, so the coordinates have to
        // be read as signed.
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        return PtInRect(&client, at) != FALSE;
    }

    void Report(int index)
    {
        // A repeat that comes while the last report is still being handled
        // (under a message box, say) is dropped.
        if (reporting_ || !owner_)
            return;
        reporting_ = true;
        owner_->NativeArrow(DirectionOf(index));
        reporting_ = false;
    }

    void DrawArrow(const DRAWITEMSTRUCT &item, int index);

    Spinner *owner_;
    Orientation orientation_;
    HWND arrows_[2] = {nullptr, nullptr};  // next, prev
    std::wstring arrowNames_[2];
    int pressed_ = -1;  // the arrow held down, or -1
    int shown_ = 0;     // the position screen readers were last told of
    // Whether the pointer is over the held arrow; it has meaning only while pressed_ is not -1.
    bool over_ = false;
    bool reporting_ = false;
};

bool Win32Spinner::Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result)
{
    result = 0;
    if (window == Hwnd()) {
        switch (message) {
        case WM_DRAWITEM: {
            // Windows sends an owner-drawn button's paint request to its parent, so both arrows
            // are drawn from here.
            const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
            const int index = ArrowIndex(item->hwndItem);
            if (index < 0)
                return false;
            DrawArrow(*item, index);
            result = TRUE;
            return true;
        }
        case WM_SIZE: LayoutArrows(); return false;
        case WM_ERASEBKGND: result = 1; return true;
        default: return false;
        }
    }
    const int index = ArrowIndex(window);
    if (index < 0)
        return false;
    switch (message) {
    case WM_LBUTTONDOWN:
    // The second of two quick presses arrives as a double click; treated as a plain press, it is
    // not lost.
    case WM_LBUTTONDBLCLK:
        pressed_ = index;
        over_ = true;
        // With the capture, moves and the release reach this arrow even when the pointer has left
        // it.
        SetCapture(window);
        SetTimer(window, kRepeatTimer, kSpinnerRepeatDelayMs, nullptr);
        InvalidateRect(window, nullptr, FALSE);
        return true;
    case WM_MOUSEMOVE:
        if (pressed_ == index) {
            const bool over = Inside(window, lParam);
            if (over != over_) {
                over_ = over;
                InvalidateRect(window, nullptr, FALSE);
            }
        }
        return true;
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            return false;
        // A hold ends here if the press or capture was lost, or if the form was disabled, as a
        // modal box does.
        if (pressed_ != index || GetCapture() != window || !IsWindowEnabled(GetAncestor(window, GA_ROOT))) {
            CancelMode();
            // CancelMode stops the timer of the pressed arrow only, and does nothing without a
            // press, so this arrow's own timer is stopped separately.
            KillTimer(window, kRepeatTimer);
            return true;
        }
        // Setting the same timer again replaces the longer first delay with the repeat interval.
        // It keeps running while the pointer is off the arrow, so repeats resume when it returns.
        SetTimer(window, kRepeatTimer, kSpinnerRepeatIntervalMs, nullptr);
        if (over_)
            Report(index);
        return true;
    case WM_LBUTTONUP:
        if (pressed_ == index) {
            // The press is fully ended before Report, whose handler may run a message loop of its
            // own. The release counts as a step too: three repeats and a release over the arrow
            // report four times.
            pressed_ = -1;
            KillTimer(window, kRepeatTimer);
            const bool over = Inside(window, lParam);
            ReleaseCapture();
            InvalidateRect(window, nullptr, FALSE);
            if (over)
                Report(index);
        }
        return true;
    case WM_CAPTURECHANGED:
        // Losing the capture to another window ends the press without a report; lParam names the
        // window that gains it.
        if (pressed_ == index && reinterpret_cast<HWND>(lParam) != window) {
            pressed_ = -1;
            KillTimer(window, kRepeatTimer);
            InvalidateRect(window, nullptr, FALSE);
        }
        return true;
    // Swallowed so that the button's own handling, such as a click by the space bar, does not run.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: return true;
    case WM_ERASEBKGND: result = 1; return true;
    default: return false;
    }
}

void Win32Spinner::DrawArrow(const DRAWITEMSTRUCT &item, int index)
{
    const RECT box = item.rcItem;
    // The buffer is copied to the target when it goes out of scope, so both ways out of this
    // method show the drawing.
    Offscreen buffer(item.hDC, box);
    HDC dc = buffer.Dc();
    const bool enabled = !(item.itemState & ODS_DISABLED);
    const bool pushed = pressed_ == index && over_;
    const bool horizontal = orientation_ == Orientation::Horizontal;
    // Without visual styles, or when the theme data cannot be opened, the classic frame control
    // below is drawn instead.
    if (HTHEME theme = Themed() ? OpenThemeData(item.hwndItem, L"SPIN") : nullptr) {
        const int part = horizontal ? (index == 0 ? SPNP_UPHORZ : SPNP_DOWNHORZ) : (index == 0 ? SPNP_UP : SPNP_DOWN);
        // The four states are numbered alike in every part.
        const int state = !enabled ? UPS_DISABLED : pushed ? UPS_PRESSED : UPS_NORMAL;
        // The buffer starts black, which would show through wherever the theme's part is
        // transparent.
        PaintFormSurface(dc, item.hwndItem);
        DrawThemeBackground(theme, dc, part, state, &box, nullptr);
        CloseThemeData(theme);
        return;
    }
    const UINT glyph =
        horizontal ? (index == 0 ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT) : (index == 0 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
    RECT face = box;
    DrawFrameControl(dc, &face, DFC_SCROLL, glyph | (pushed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
}

}  // namespace

RECT ArrowRectOf(const Spinner &spinner, SpinDirection direction)
{
    // A spinner whose native side is not this class gets an empty rectangle.
    if (auto *native = dynamic_cast<const Win32Spinner *>(&spinner.Native()))
        return native->ArrowRect(direction);
    return {};
}

}  // namespace win32

std::unique_ptr<NativeSpinner> MakeNativeSpinner(Spinner &owner, const Bounds &, const Design &design)
{
    return std::make_unique<win32::Win32Spinner>(owner, design);
}

}  // namespace tk
