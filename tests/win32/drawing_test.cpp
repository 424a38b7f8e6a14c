// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window shows, read back from the screen: a caption in the colour
// its font was given (a check box under visual styles would ignore it), and a
// latched button whose face stands out from a released one; with the visual
// styles of the desktop (wine's Light theme) and without them.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "check.h"
#include "small_window.h"
#include "toolkit/buttons.h"
#include "toolkit/check_box.h"
#include "toolkit/label.h"
#include "toolkit/win32/painting.h"

using test::SmallWindow;
namespace input = test::input;

namespace {

// The pixels of R on the screen, row by row.
std::vector<COLORREF> Pixels(const RECT &r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    std::vector<COLORREF> pixels;
    for (int i = 0; i < w * h; ++i) {
        const auto bgra = static_cast<const unsigned char *>(bits) + 4 * i;
        pixels.push_back(RGB(bgra[2], bgra[1], bgra[0]));
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Pixels of R near COLOUR (each channel within 40).
int CountNear(const RECT &r, COLORREF colour)
{
    int n = 0;
    for (COLORREF p : Pixels(r))
        if (std::abs(GetRValue(p) - GetRValue(colour)) < 40 && std::abs(GetGValue(p) - GetGValue(colour)) < 40 &&
            std::abs(GetBValue(p) - GetBValue(colour)) < 40)
            ++n;
    return n;
}

double Luminance(COLORREF c)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}

// The colour of a button's face: a pixel inside its border, beside its caption.
COLORREF Face(const tk::Control &button)
{
    RECT r = tk::win32::ScreenRectOf(button);
    const int inset = (r.bottom - r.top) / 4;
    RECT spot{r.left + inset, r.top + inset, r.left + inset + 1, r.top + inset + 1};
    return Pixels(spot).front();
}

void Shown(SmallWindow &w)
{
    RedrawWindow(w.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    input::Settle();
}

}  // namespace

// The run draws as it was asked to: under the desktop's visual styles, or
// without them (STRAHOMIR_TEST_CLASSIC=1), so that both ways are tried.
TEST(the_controls_draw_with_the_desktops_visual_styles)
{
    const char *classic = std::getenv("STRAHOMIR_TEST_CLASSIC");
    CHECK_EQ(tk::win32::Themed(), !(classic && std::string(classic) == "1"));
}

TEST(a_check_box_caption_takes_its_font_colour)
{
    SmallWindow w;
    auto *box = w.add<tk::CheckBox>(
        "Pension", {10, 10, 245, 17},
        {.text = "Пільга 50% від страхового платежу", .font = {.bold = true, .color = tk::clGreen}});
    auto *label = w.add<tk::Label>("LK234", {10, 40, 135, 13},
                                   {.text = "K2*K3*K4 < K1/2= 0,00", .font = {.bold = true, .color = tk::clRed}});
    CHECK(w.show());
    Shown(w);
    const RECT r = tk::win32::ScreenRectOf(*box);
    CHECK(CountNear(r, RGB(0, 128, 0)) > 10);
    CHECK(CountNear(tk::win32::ScreenRectOf(*label), RGB(255, 0, 0)) > 10);
    box->SetFontColor(tk::clBlack);
    Shown(w);
    CHECK_EQ(CountNear(r, RGB(0, 128, 0)), 0);
}

TEST(a_latched_face_stands_out_from_a_released_one)
{
    SmallWindow w;
    auto *latched = w.add<tk::LatchButton>("SB12", {10, 10, 41, 22}, {.text = "12", .group = 2, .down = true});
    auto *released = w.add<tk::LatchButton>("SB11", {60, 10, 41, 22}, {.text = "11", .group = 2});
    CHECK(w.show());
    Shown(w);
    const double a = Luminance(Face(*latched)), b = Luminance(Face(*released));
    const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    std::printf("latched face contrast %.2f\n", contrast);
    CHECK(contrast >= 3.0);
    // And the other way round once the other one is latched.
    released->SetDown(true);
    Shown(w);
    CHECK(Luminance(Face(*released)) < Luminance(Face(*latched)));
}
