// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// strahomir-screenshot OUT.bmp [SCRIPT]: runs a driver script (by default
// just `start`) and saves the window as it then stands on screen, its frame
// and title bar included, to OUT.bmp (24 bits a pixel).
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "driver/actions.h"
#include "driver/script.h"
#include "driver/win32/input.h"
#include "driver/win32/script_file.h"
#include "toolkit/win32/win32_bridge.h"
#include "window/Tarvik_u1.h"

namespace {

// The window's rectangle as drawn: without the invisible resize borders
// that Windows 10 and later count in.
RECT DrawnRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    using Get = HRESULT(WINAPI *)(HWND, DWORD, PVOID, DWORD);
    if (HMODULE dwm = LoadLibraryW(L"dwmapi.dll")) {
        if (auto get = reinterpret_cast<Get>(reinterpret_cast<void *>(GetProcAddress(dwm, "DwmGetWindowAttribute")))) {
            RECT frame{};
            constexpr DWORD kExtendedFrameBounds = 9;
            if (SUCCEEDED(get(window, kExtendedFrameBounds, &frame, sizeof frame)) && !IsRectEmpty(&frame))
                rect = frame;
        }
        FreeLibrary(dwm);
    }
    return rect;
}

bool WriteBmp(const wchar_t *path, int width, int height, const std::vector<unsigned char> &rows)
{
    const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;  // bottom-up, as GetDIBits gives them
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = stride * static_cast<DWORD>(height);
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::FILE *out = _wfopen(path, L"wb");
    if (!out)
        return false;
    const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&info, sizeof info, 1, out) == 1 &&
                         std::fwrite(rows.data(), 1, rows.size(), out) == rows.size();
    return std::fclose(out) == 0 && written;
}

// Copies what the screen shows of WINDOW into a BMP file.
bool SaveWindow(HWND window, const wchar_t *path)
{
    // The pointer away from the window, so that no control is drawn hovered,
    // and everything painted.
    driver::input::MovePointer({GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)});
    driver::input::BringToForeground(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    driver::Settle();
    GdiFlush();

    // The window's own pixels, read through its window DC (frame included):
    // wine's screen DC does not see the windows on its virtual desktop.
    RECT whole;
    GetWindowRect(window, &whole);
    const RECT r = DrawnRect(window);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return false;
    HDC source = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const bool copied =
        BitBlt(memory, 0, 0, width, height, source, r.left - whole.left, r.top - whole.top, SRCCOPY) != FALSE;
    SelectObject(memory, old);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned char> rows(static_cast<std::size_t>((width * 3 + 3) & ~3) * static_cast<std::size_t>(height));
    const bool got =
        copied && GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), rows.data(), &info, DIB_RGB_COLORS) == height;
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return got && WriteBmp(path, width, height, rows);
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: strahomir-screenshot OUT.bmp [SCRIPT]" << std::endl;
        return 2;
    }
    std::vector<std::string> lines{"start"};
    if (argc == 3) {
        auto read = driver::ReadScript(argv[2]);
        if (!read) {
            std::cerr << "strahomir-screenshot: cannot read " << driver::Utf8Path(argv[2]) << std::endl;
            return 2;
        }
        lines = std::move(*read);
    }
    driver::PrepareProcess();

    const wchar_t *out = argv[1];
    bool saved = false;
    driver::Script script(std::move(lines));
    script.AtEnd([&] { saved = SaveWindow(tk::win32::HandleOf(*Form1), out); });
    const int status = script.Run();
    if (status == 0 && !saved) {
        std::cerr << "strahomir-screenshot: the window was not saved to " << driver::Utf8Path(out) << std::endl;
        return 1;
    }
    return status;
}
