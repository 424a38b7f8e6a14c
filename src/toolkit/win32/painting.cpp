// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/win32/painting.h"

#include <shlwapi.h>
#include <uxtheme.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "toolkit/win32/dpi.h"
#include "toolkit/win32/text.h"

namespace tk::win32 {

namespace {

struct CachedFont {
    std::string face;
    int height;
    bool bold;
    int dpi;
    HFONT font;
};

}  // namespace

namespace {

HFONT MakeFont(const FontSpec &font, int pixels)
{
    LOGFONTW logFont{};
    // A negative height asks for the character height without the leading.
    logFont.lfHeight = -pixels;
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    // The texts are Ukrainian: a face that has several character sets is
    // taken in its Cyrillic one.
    logFont.lfCharSet = RUSSIAN_CHARSET;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::wstring face = Wide(font.face);
    lstrcpynW(logFont.lfFaceName, face.c_str(), LF_FACESIZE);
    return CreateFontIndirectW(&logFont);
}

// How wide a line of Ukrainian, Latin and digits runs in FONT.
int SampleWidth(HFONT font)
{
    static const wchar_t sample[] = L"Чуєш їх, доцю, га? Кумедна ж ти, прощайся без ґольфів! Quick fox 0123456789";
    static const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, sample, static_cast<int>(std::size(sample)) - 1, &size);
    SelectObject(dc, old);
    return static_cast<int>(size.cx);
}

}  // namespace

HFONT FontFor(const FontSpec &font, int dpi)
{
    // Kept for the whole process: windows may still hold them at exit.
    static auto *cache = new std::vector<CachedFont>;
    for (const CachedFont &c : *cache)
        if (c.height == font.height && c.bold == font.bold && c.dpi == dpi && c.face == font.face)
            return c.font;
    int pixels = MulDiv(font.height, dpi, kDesignDpi);
    HFONT made = MakeFont(font, pixels);
    // A face hinted at each size may run wider at a larger one than its
    // design size scaled, and the texts would outgrow the scaled layout
    // (where two labels meet, they would overlap): such a face is taken a
    // pixel smaller, until it runs no wider than at the design size.
    if (made && dpi != kDesignDpi) {
        const HFONT design = FontFor(font, kDesignDpi);
        const int wanted = MulDiv(SampleWidth(design), dpi, kDesignDpi);
        while (pixels > font.height && SampleWidth(made) > wanted)
            if (HFONT smaller = MakeFont(font, pixels - 1)) {
                DeleteObject(made);
                made = smaller;
                --pixels;
            } else {
                break;
            }
    }
    if (!made)
        made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    cache->push_back({font.face, font.height, font.bold, dpi, made});
    return made;
}

COLORREF ColorRefOf(Color color)
{
    if (color.system)
        return GetSysColor(COLOR_WINDOWTEXT);
    return RGB(color.r, color.g, color.b);
}

bool Themed()
{
    // Our own drawing follows the visual styles only where the common
    // controls do too: those of version 6, which the program's manifest asks
    // for, with the styles allowed for the controls of this program. Wine's
    // report their version as 5.81; that the manifest's activation context
    // redirects comctl32.dll tells there.
    static const bool commonControls6 = [] {
        ACTCTX_SECTION_KEYED_DATA redirection{};
        redirection.cbSize = sizeof redirection;
        if (FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                     &redirection))
            return true;
        HMODULE comctl = GetModuleHandleW(L"comctl32.dll");
        using DllGetVersionFn = HRESULT(CALLBACK *)(DLLVERSIONINFO *);
        auto getVersion = comctl ? reinterpret_cast<DllGetVersionFn>(
                                       reinterpret_cast<void (*)()>(GetProcAddress(comctl, "DllGetVersion")))
                                 : nullptr;
        DLLVERSIONINFO info{};
        info.cbSize = sizeof info;
        return getVersion && SUCCEEDED(getVersion(&info)) && info.dwMajorVersion >= 6;
    }();
    return commonControls6 && IsAppThemed() && IsThemeActive() && (GetThemeAppProperties() & STAP_ALLOW_CONTROLS);
}

namespace {

// The off-screen bitmap shared by every paint, grown to the largest one
// asked for: making a bitmap for the screen costs several wineserver round
// trips under wine.
struct PaintBuffer {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    int width = 0, height = 0;
    bool busy = false;
};

PaintBuffer &SharedPaintBuffer()
{
    static auto *buffer = new PaintBuffer;
    return *buffer;
}

}  // namespace

Offscreen::Offscreen(HDC target, const RECT &area) : target_(target), area_(area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return;
    PaintBuffer &shared = SharedPaintBuffer();
    if (shared.busy)
        return;
    if (!shared.dc)
        shared.dc = CreateCompatibleDC(target);
    if (!shared.dc)
        return;
    if (width > shared.width || height > shared.height) {
        const int w = std::max(width, shared.width), h = std::max(height, shared.height);
        HBITMAP grown = CreateCompatibleBitmap(target, w, h);
        if (!grown)
            return;
        if (shared.bitmap) {
            SelectObject(shared.dc, shared.old);
            DeleteObject(shared.bitmap);
        }
        shared.old = SelectObject(shared.dc, grown);
        shared.bitmap = grown;
        shared.width = w;
        shared.height = h;
    }
    dc_ = shared.dc;
    shared.busy = true;
    // Each paint starts from the state of a new DC over a black bitmap.
    saved_ = SaveDC(dc_);
    PatBlt(dc_, 0, 0, width, height, BLACKNESS);
    SetViewportOrgEx(dc_, -area.left, -area.top, nullptr);
}

Offscreen::~Offscreen()
{
    if (!dc_)
        return;
    BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, dc_, area_.left,
           area_.top, SRCCOPY);
    RestoreDC(dc_, saved_);
    SharedPaintBuffer().busy = false;
}

void DrawLines(HDC dc, const std::wstring &text, RECT box, UINT flags, bool vcentre)
{
    if (vcentre) {
        RECT measured = box;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, flags | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        box.top += (box.bottom - box.top - height) / 2;
        box.bottom = box.top + height;
    }
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, flags);
}

}  // namespace tk::win32
