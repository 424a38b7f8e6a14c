// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>
#include <windowsx.h>

#include <oleacc.h>
#include <uxtheme.h>

#include "toolkit/check_box.h"
#include "toolkit/win32/win32_native.h"
#include "toolkit/window.h"

namespace tk {

namespace win32 {

namespace {

unsigned BitOf(MouseButton button)
{
    return button == MouseButton::Left ? 1u : button == MouseButton::Right ? 2u : 4u;
}

// A check box whose tick the toolkit keeps: the system box (not an automatic
// one) only shows it. A left click anywhere in the box toggles the tick on
// release over the box; every press reports its mouse-up when released,
// wherever the pointer is; the space bar toggles on release.
class Win32CheckBox : public ChildNative<NativeCheckBox> {
public:
    explicit Win32CheckBox(CheckBox &owner) : ChildNative(*FormWindow::Of(owner.Owner())), owner_(&owner)
    {
        Create(L"BUTTON", L"", BS_CHECKBOX | WS_TABSTOP);
        // The visual styles draw a check box's caption in their own colour;
        // without them it takes the colour the form gives.
        SetWindowTheme(Hwnd(), L"", L"");
    }

    void SetCaption(const std::string &caption) override
    {
        if (Hwnd())
            SetWindowTextW(Hwnd(), Wide(caption).c_str());
    }

    void ShowChecked(bool checked) override
    {
        const bool changed = checked != checked_;
        checked_ = checked;
        if (Hwnd()) {
            SendMessageW(Hwnd(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
            if (changed)
                NotifyStateChange(Hwnd());
        }
    }

    void Detach() override
    {
        owner_ = nullptr;
        CancelMode();
    }

    HWND FocusTarget() const override { return Hwnd(); }
    long AccessibleRole(HWND) const override { return ROLE_SYSTEM_CHECKBUTTON; }
    long AccessibleState(HWND window, long state) const override
    {
        state = Child::AccessibleState(window, state) & ~STATE_SYSTEM_CHECKED;
        return checked_ ? state | STATE_SYSTEM_CHECKED : state;
    }
    std::wstring DefaultActionName(HWND) const override { return checked_ ? L"Зняти позначку" : L"Позначити"; }

    HBRUSH CtlColor(HDC dc, HWND) override
    {
        SetTextColor(dc, TextColor());
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return GetSysColorBrush(COLOR_BTNFACE);
    }

    void CancelMode() override
    {
        const bool held = held_ != 0 || space_;
        held_ = 0;
        space_ = false;
        if (held && Hwnd()) {
            if (GetCapture() == Hwnd())
                ReleaseCapture();
            SendMessageW(Hwnd(), BM_SETSTATE, FALSE, 0);
        }
    }

protected:
    // A screen reader's toggle is the space bar's, which the toolkit runs
    // from the event loop; the tick shows when the toolkit sets it.
    HRESULT DoDefaultAction(HWND) override
    {
        if (!owner_)
            return E_FAIL;
        owner_->NativeAccessibleToggle();
        return S_OK;
    }

    bool Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) override
    {
        result = 0;
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: Press(MouseButton::Left); return true;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: Press(MouseButton::Right); return true;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: Press(MouseButton::Middle); return true;
        case WM_LBUTTONUP: Release(MouseButton::Left, lParam); return true;
        case WM_RBUTTONUP: Release(MouseButton::Right, lParam); return true;
        case WM_MBUTTONUP: Release(MouseButton::Middle, lParam); return true;
        case WM_MOUSEMOVE:
            if (held_ & BitOf(MouseButton::Left))
                SendMessageW(window, BM_SETSTATE, Inside(lParam), 0);
            return true;
        case WM_CAPTURECHANGED:
            // Taken away (a box came up, say): the press ends unreported.
            if (held_ && reinterpret_cast<HWND>(lParam) != window) {
                held_ = 0;
                SendMessageW(window, BM_SETSTATE, FALSE, 0);
            }
            return true;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE) {
                if (!space_ && !held_) {
                    space_ = true;
                    SendMessageW(window, BM_SETSTATE, TRUE, 0);
                }
                return true;
            }
            return false;
        case WM_KEYUP:
            if (wParam == VK_SPACE) {
                if (space_) {
                    space_ = false;
                    SendMessageW(window, BM_SETSTATE, FALSE, 0);
                    Toggle();
                    if (owner_)
                        owner_->NativeKeyToggle();
                }
                return true;
            }
            return false;
        case WM_CHAR: return wParam == L' ';
        case WM_KILLFOCUS:
            if (space_) {
                space_ = false;
                SendMessageW(window, BM_SETSTATE, FALSE, 0);
            }
            return false;
        default: return false;
        }
    }

private:
    bool Inside(LPARAM lParam) const
    {
        RECT client;
        GetClientRect(Hwnd(), &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        return PtInRect(&client, at) != FALSE;
    }

    void Press(MouseButton button)
    {
        // Any press on the box gives it the focus.
        if (GetFocus() != Hwnd())
            SetFocus(Hwnd());
        if (!Hwnd() || space_)
            return;
        if (held_ == 0)
            SetCapture(Hwnd());
        held_ |= BitOf(button);
        if (button == MouseButton::Left)
            SendMessageW(Hwnd(), BM_SETSTATE, TRUE, 0);
    }

    void Release(MouseButton button, LPARAM lParam)
    {
        if (!(held_ & BitOf(button)))
            return;
        held_ &= ~BitOf(button);
        const bool toggles = button == MouseButton::Left && Inside(lParam);
        if (button == MouseButton::Left)
            SendMessageW(Hwnd(), BM_SETSTATE, FALSE, 0);
        const bool last = held_ == 0;
        if (last)
            ReleaseCapture();
        if (toggles)
            Toggle();
        if (last && owner_)
            owner_->NativeMouseUp(
                {button, Unscaled(GET_X_LPARAM(lParam), Dpi()), Unscaled(GET_Y_LPARAM(lParam), Dpi())});
    }

    void Toggle()
    {
        ShowChecked(!checked_);
        if (owner_)
            owner_->NativeToggled(checked_);
    }

    CheckBox *owner_;
    bool checked_ = false;
    unsigned held_ = 0;  // the mouse buttons pressed on the box and not yet released
    bool space_ = false;
};

}  // namespace

}  // namespace win32

std::unique_ptr<NativeCheckBox> MakeNativeCheckBox(CheckBox &owner, const Design &)
{
    return std::make_unique<win32::Win32CheckBox>(owner);
}

}  // namespace tk
