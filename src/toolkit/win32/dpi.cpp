// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/win32/dpi.h"

namespace tk::win32 {

namespace {

// A function of user32 that older systems lack, or nullptr there.
template <class F>
F UserFunction(const char *name)
{
    static const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    FARPROC found = GetProcAddress(user32, name);
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(found));
}

int ScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace

int Scaled(int length, int dpi)
{
    return MulDiv(length, dpi, kDesignDpi);
}

int Unscaled(int pixels, int dpi)
{
    return MulDiv(pixels, kDesignDpi, dpi);
}

RECT ScaledRect(const Bounds &b, int dpi)
{
    return {Scaled(b.left, dpi), Scaled(b.top, dpi), Scaled(b.left + b.width, dpi), Scaled(b.top + b.height, dpi)};
}

int DpiOf(HWND window)
{
    using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
    static const auto getDpiForWindow = UserFunction<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window))
            return static_cast<int>(dpi);
    return ScreenDpi();
}

int SystemMetricFor(int index, int dpi)
{
    using GetSystemMetricsForDpiFn = int(WINAPI *)(int, UINT);
    static const auto forDpi = UserFunction<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
    if (forDpi)
        return forDpi(index, static_cast<UINT>(dpi));
    return MulDiv(GetSystemMetrics(index), dpi, ScreenDpi());
}

bool AdjustForDpi(RECT &rect, DWORD style, DWORD exStyle, int dpi)
{
    using AdjustFn = BOOL(WINAPI *)(RECT *, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = UserFunction<AdjustFn>("AdjustWindowRectExForDpi");
    if (adjust)
        return adjust(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi)) != FALSE;
    return AdjustWindowRectEx(&rect, style, FALSE, exStyle) != FALSE;
}

void BecomeDpiAware()
{
    using SetContextFn = BOOL(WINAPI *)(HANDLE);
    // Where the manifest has already chosen, this call is refused; it only
    // matters for a program started without one, such as a test.
    if (const auto setContext = UserFunction<SetContextFn>("SetProcessDpiAwarenessContext"))
        setContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));  // per monitor, version 2
}

}  // namespace tk::win32
