// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <algorithm>

#include "toolkit/bevel.h"
#include "toolkit/win32/win32_native.h"
#include "toolkit/window.h"

namespace tk {

namespace win32 {

namespace {

// A lowered, etched line. The form draws it as part of its surface, so that
// the labels lying over it show it too; the window only takes its place.
class Win32Bevel : public ChildNative<NativeBevel> {
public:
    Win32Bevel(Control &owner, const Design &design) : ChildNative(*FormWindow::Of(owner.Owner())), edge_(design.edge)
    {
        Create(ClassName(L"StrahomirBevel"), L"", 0);
        // Below every other control, which all paint the line where they lie
        // over it.
        SetWindowPos(Hwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    void BringToFront() override {}

    void Detach() override {}

    long AccessibleRole(HWND) const override { return 0x15; /* ROLE_SYSTEM_SEPARATOR */ }

    void PaintOnForm(HDC dc) const override
    {
        const RECT r = PlacedRect();
        const int t = std::max(1, Dpi() / kDesignDpi);
        RECT shadow = r, light = r;
        switch (edge_) {
        case Edge::Top:
            shadow.bottom = r.top + t;
            light.top = shadow.bottom;
            light.bottom = light.top + t;
            break;
        case Edge::Bottom:
            light.top = r.bottom - t;
            shadow.bottom = light.top;
            shadow.top = shadow.bottom - t;
            break;
        case Edge::Left:
            shadow.right = r.left + t;
            light.left = shadow.right;
            light.right = light.left + t;
            break;
        }
        FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
        FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    }

protected:
    bool Message(HWND window, UINT message, WPARAM, LPARAM, LRESULT &result) override
    {
        switch (message) {
        case WM_NCHITTEST: result = HTTRANSPARENT; return true;
        case WM_ERASEBKGND: result = 1; return true;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            PaintFormSurface(dc, window);
            EndPaint(window, &paint);
            result = 0;
            return true;
        }
        default: return false;
        }
    }

    void ApplyVisible(bool visible) override
    {
        Child::ApplyVisible(visible);
        RepaintUnder();
    }

private:
    // The labels over the line paint it as well.
    void RepaintUnder() const
    {
        const RECT r = PlacedRect();
        RedrawWindow(Form().Hwnd(), &r, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }

    Edge edge_;
};

}  // namespace

}  // namespace win32

std::unique_ptr<NativeBevel> MakeNativeBevel(Control &owner, const Design &design)
{
    return std::make_unique<win32::Win32Bevel>(owner, design);
}

}  // namespace tk
