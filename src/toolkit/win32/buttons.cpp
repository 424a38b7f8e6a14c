// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>
#include <windowsx.h>

#include <oleacc.h>
#include <uxtheme.h>
#include <vssym32.h>

#include "toolkit/buttons.h"
#include "toolkit/rules/latched_face.h"
#include "toolkit/win32/win32_native.h"
#include "toolkit/window.h"

namespace tk {

namespace win32 {

namespace {

// The face of a latched button, from the desktop's button colour.
COLORREF LatchedButtonFace()
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const Rgb latched = tk::LatchedFace({GetRValue(face), GetGValue(face), GetBValue(face)});
    return RGB(latched.r, latched.g, latched.b);
}

MouseArgs ArgsAt(MouseButton button, LPARAM lParam, int dpi)
{
    return {button, Unscaled(GET_X_LPARAM(lParam), dpi), Unscaled(GET_Y_LPARAM(lParam), dpi)};
}

// A push button drawn by the form: latching (sunken while latched) or flat
// (a border only under the pointer). The mouse is handled here, not by the
// system button, which would take the keyboard focus on a click.
class Win32Button : public ChildNative<NativeButton> {
public:
    Win32Button(ButtonBase &owner, bool latching)
        : ChildNative(*FormWindow::Of(owner.Owner())), owner_(&owner), latching_(latching)
    {
        Create(L"BUTTON", L"", BS_OWNERDRAW);
    }

    void SetCaption(const std::string &caption) override
    {
        caption_ = Wide(caption);
        if (Hwnd()) {
            SetWindowTextW(Hwnd(), caption_.c_str());
            Invalidate(Hwnd(), FALSE);
        }
    }

    void ShowDown(bool down) override
    {
        if (down == down_)
            return;
        down_ = down;
        if (Hwnd()) {
            InvalidateRect(Hwnd(), nullptr, FALSE);
            NotifyStateChange(Hwnd());
        }
    }

    void Detach() override
    {
        owner_ = nullptr;
        CancelMode();
    }

    // A latching button is a toggle button to a screen reader: a push
    // button whose latch is its pressed state.
    long AccessibleRole(HWND) const override { return ROLE_SYSTEM_PUSHBUTTON; }
    long AccessibleState(HWND window, long state) const override
    {
        state = Child::AccessibleState(window, state);
        if (down_)
            state |= STATE_SYSTEM_PRESSED;
        return state;
    }
    std::wstring DefaultActionName(HWND) const override { return L"Натиснути"; }

    void CancelMode() override
    {
        if (!pressing_)
            return;
        pressing_ = false;
        if (Hwnd()) {
            if (GetCapture() == Hwnd())
                ReleaseCapture();
            InvalidateRect(Hwnd(), nullptr, FALSE);
        }
    }

    bool Draw(const DRAWITEMSTRUCT &item) override;

protected:
    bool Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) override;

    // A screen reader's press (or toggle) is a click, which the toolkit
    // runs from the event loop.
    HRESULT DoDefaultAction(HWND) override
    {
        if (!owner_)
            return E_FAIL;
        owner_->NativeAccessibleClick();
        return S_OK;
    }

private:
    bool Inside(LPARAM lParam) const
    {
        RECT client;
        GetClientRect(Hwnd(), &client);
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        return PtInRect(&client, at) != FALSE;
    }

    void Redraw() const
    {
        if (Hwnd())
            InvalidateRect(Hwnd(), nullptr, FALSE);
    }

    ButtonBase *owner_;
    bool latching_;
    std::wstring caption_;
    bool down_ = false;
    bool pressing_ = false;  // a left press began here and is not yet released
    bool over_ = false;      // the pointer is over the button while pressing
    bool hot_ = false;       // the pointer is over the button
};

bool Win32Button::Message(HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT &result)
{
    result = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (owner_)
            owner_->NativeMouseDown(ArgsAt(MouseButton::Left, lParam, Dpi()));
        // The handler may have hidden the button, or shown a box that took
        // the release.
        if (Hwnd() && IsWindowVisible(window) && IsWindowEnabled(window) && GetKeyState(VK_LBUTTON) < 0) {
            pressing_ = true;
            over_ = true;
            SetCapture(window);
            Redraw();
        }
        return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        if (owner_)
            owner_->NativeMouseDown(ArgsAt(MouseButton::Right, lParam, Dpi()));
        return true;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        if (owner_)
            owner_->NativeMouseDown(ArgsAt(MouseButton::Middle, lParam, Dpi()));
        return true;
    case WM_MOUSEMOVE:
        if (pressing_) {
            const bool over = Inside(lParam);
            if (over != over_) {
                over_ = over;
                Redraw();
            }
        }
        if (!hot_) {
            hot_ = true;
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
            Redraw();
        }
        return true;
    case WM_MOUSELEAVE:
        hot_ = false;
        Redraw();
        return true;
    case WM_LBUTTONUP:
        if (pressing_) {
            pressing_ = false;
            const bool over = Inside(lParam);
            ReleaseCapture();
            Redraw();
            if (over && owner_)
                owner_->NativeClick();
        }
        return true;
    case WM_CAPTURECHANGED:
        if (pressing_ && reinterpret_cast<HWND>(lParam) != window) {
            pressing_ = false;
            Redraw();
        }
        return true;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: return true;
    case WM_ERASEBKGND: result = 1; return true;
    // Never takes the focus, so the keys of a focused button never reach it.
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: return true;
    default: return false;
    }
}

bool Win32Button::Draw(const DRAWITEMSTRUCT &item)
{
    const RECT box = item.rcItem;
    Offscreen buffer(item.hDC, box);
    HDC dc = buffer.Dc();
    const bool enabled = !(item.itemState & ODS_DISABLED);
    const bool pushed = pressing_ && over_;
    PaintFormSurface(dc, Hwnd());

    bool shifted = false;
    HTHEME theme = Themed() ? OpenThemeData(Hwnd(), L"BUTTON") : nullptr;
    if (down_) {
        // Latched: sunken, on its own face, under any visual style.
        RECT face = box;
        DrawEdge(dc, &face, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        HBRUSH brush = CreateSolidBrush(LatchedButtonFace());
        FillRect(dc, &face, brush);
        DeleteObject(brush);
        shifted = true;
    } else if (theme) {
        const int state = !enabled ? PBS_DISABLED : pushed ? PBS_PRESSED : hot_ ? PBS_HOT : PBS_NORMAL;
        if (latching_ || state != PBS_NORMAL)
            DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &box, nullptr);
    } else if (latching_) {
        RECT face = box;
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
        shifted = pushed;
    } else if (enabled && (pushed || hot_)) {
        RECT face = box;
        DrawEdge(dc, &face, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        shifted = pushed;
    }
    if (theme)
        CloseThemeData(theme);

    RECT text = box;
    InflateRect(&text, -2, -2);
    if (shifted)
        OffsetRect(&text, 1, 1);
    const HGDIOBJ oldFont = SelectObject(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    const UINT flags = DT_CENTER | DT_NOPREFIX;
    if (enabled) {
        SetTextColor(dc, TextColor());
        DrawLines(dc, caption_, text, flags, true);
    } else if (!theme) {
        // Engraved, as the system draws a disabled caption.
        RECT light = text;
        OffsetRect(&light, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawLines(dc, caption_, light, flags, true);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        DrawLines(dc, caption_, text, flags, true);
    } else {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawLines(dc, caption_, text, flags, true);
    }
    SelectObject(dc, oldFont);
    return true;
}

}  // namespace

}  // namespace win32

std::unique_ptr<NativeButton> MakeNativeButton(ButtonBase &owner, const Design &, bool latching)
{
    return std::make_unique<win32::Win32Button>(owner, latching);
}

}  // namespace tk
