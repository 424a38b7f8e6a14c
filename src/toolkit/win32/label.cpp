// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <algorithm>

#include "toolkit/label.h"
#include "toolkit/win32/win32_native.h"
#include "toolkit/window.h"

namespace tk {

namespace win32 {

namespace {

// A static text drawn by the form's label code on the form's own surface, so
// that a bevel line under it still shows.
class Win32Label : public ChildNative<NativeLabel> {
public:
    Win32Label(Label &owner, const Design &design)
        : ChildNative(*FormWindow::Of(owner.Owner())),
          align_(design.align),
          vcentre_(design.fixed || design.vcentre),
          sizesItself_(!design.fixed)
    {
        // Owner-drawn, so that it paints only through WM_DRAWITEM, also when
        // its text is set; it takes the pointer (for its tip), as a label of
        // the Qt build does.
        Create(L"STATIC", L"", SS_OWNERDRAW | SS_NOPREFIX | SS_NOTIFY);
    }

    void SetCaption(const std::string &caption) override
    {
        caption_ = Wide(caption);
        if (!Hwnd())
            return;
        SetWindowTextW(Hwnd(), caption_.c_str());
        Place();
        Invalidate(Hwnd(), FALSE);
    }

    TextSize MeasureCaption() const override { return Measure(kDesignDpi); }

    void Detach() override {}

    long AccessibleRole(HWND) const override { return 0x29; /* ROLE_SYSTEM_STATICTEXT */ }

    bool Draw(const DRAWITEMSTRUCT &item) override
    {
        const RECT box = item.rcItem;
        Offscreen buffer(item.hDC, box);
        HDC dc = buffer.Dc();
        PaintFormSurface(dc, Hwnd());
        const HGDIOBJ oldFont = SelectObject(dc, Font());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, enabled_ ? TextColor() : GetSysColor(COLOR_GRAYTEXT));
        const UINT horizontal = align_ == Align::Centre ? DT_CENTER : align_ == Align::Right ? DT_RIGHT : DT_LEFT;
        DrawLines(dc, caption_, box, horizontal | DT_NOPREFIX, vcentre_);
        SelectObject(dc, oldFont);
        return true;
    }

protected:
    // A label that sizes itself is measured at 96 dpi; where the font at the
    // real dpi runs a little wider, the window grows so that no letter is cut
    // (the design size stays what the toolkit set).
    RECT PlacedRect() const override
    {
        RECT r = Child::PlacedRect();
        if (!sizesItself_ || Dpi() == kDesignDpi)
            return r;
        const TextSize real = Measure(Dpi());
        const int extra = real.width - (r.right - r.left);
        if (extra > 0) {
            switch (align_) {
            case Align::Left: r.right += extra; break;
            case Align::Right: r.left -= extra; break;
            case Align::Centre:
                r.left -= extra / 2;
                r.right += extra - extra / 2;
                break;
            }
        }
        r.bottom = std::max(r.bottom, r.top + real.height);
        return r;
    }

private:
    TextSize Measure(int dpi) const
    {
        // One memory DC for every measure, kept for the process.
        static const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ oldFont = SelectObject(dc, FontFor(font_, dpi));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        TextSize size{0, 0};
        std::size_t from = 0;
        for (;;) {
            const std::size_t end = caption_.find(L'\n', from);
            const std::wstring line =
                caption_.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
            SIZE extent{0, 0};
            GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
            size.width = std::max(size.width, static_cast<int>(extent.cx));
            size.height += metrics.tmHeight;
            if (end == std::wstring::npos)
                break;
            from = end + 1;
        }
        SelectObject(dc, oldFont);
        return size;
    }

    Align align_;
    bool vcentre_;
    bool sizesItself_;
    std::wstring caption_;
};

}  // namespace

}  // namespace win32

std::unique_ptr<NativeLabel> MakeNativeLabel(Label &owner, const Design &design)
{
    return std::make_unique<win32::Win32Label>(owner, design);
}

}  // namespace tk
