// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <windows.h>

#include <algorithm>

#include "toolkit/label.h"
#include "toolkit/rules/label_fit.h"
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
        : ChildNative(*FormWindow::Of(owner.Owner())), align_(design.align), vcentre_(design.fixed || design.vcentre)
    {
        // Owner-drawn, so that it paints only through WM_DRAWITEM, also when
        // its text is set; it takes the pointer, so that its tip shows.
        Create(L"STATIC", L"", SS_OWNERDRAW | SS_NOPREFIX | SS_NOTIFY);
    }

    void SetCaption(const std::string &caption) override
    {
        caption_ = Wide(caption);
        toFit_ = Wide(std::string(TextToFit(caption, align_)));
        if (!Hwnd())
            return;
        SetWindowTextW(Hwnd(), caption_.c_str());
        Place();
        Invalidate(Hwnd(), FALSE);
    }

    TextSize MeasureCaption() const override { return Measure(caption_, kDesignDpi); }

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
    // The design's box at the real dpi, grown where the text runs wider or
    // taller in the font at that dpi and kept inside the form (the design
    // size stays what the toolkit set).
    RECT PlacedRect() const override
    {
        const RECT r = Child::PlacedRect();
        const Bounds box{r.left, r.top, r.right - r.left, r.bottom - r.top};
        const TextSize client{Scaled(Form().ClientWidth(), Dpi()), Scaled(Form().ClientHeight(), Dpi())};
        const Bounds fitted = FitLabel(box, Measure(toFit_, Dpi()), align_, vcentre_, client);
        return {fitted.left, fitted.top, fitted.left + fitted.width, fitted.top + fitted.height};
    }

    // Another font may need another box.
    void ApplyFont() override
    {
        Place();
        Child::ApplyFont();
    }

private:
    // TEXT in the label's font at DPI, one line a line feed.
    TextSize Measure(const std::wstring &text, int dpi) const
    {
        // One memory DC for every measure, kept for the process.
        static const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ oldFont = SelectObject(dc, FontFor(font_, dpi));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        TextSize size{0, 0};
        std::size_t from = 0;
        for (;;) {
            const std::size_t end = text.find(L'\n', from);
            const std::wstring line = text.substr(from, end == std::wstring::npos ? std::wstring::npos : end - from);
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
    std::wstring caption_;
    std::wstring toFit_;  // the part of the caption that must fit its box
};

}  // namespace

}  // namespace win32

std::unique_ptr<NativeLabel> MakeNativeLabel(Label &owner, const Design &design)
{
    return std::make_unique<win32::Win32Label>(owner, design);
}

}  // namespace tk
