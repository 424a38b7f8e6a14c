// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/platform.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/win32/win32_native.h"
#include "toolkit/win32/win32_platform.h"
#include "toolkit/window.h"

namespace tk {

namespace win32 {

namespace {
bool initialized = false;
HWND loopWindow = nullptr;
std::vector<std::string> iconImages;  // PNG files, as the application gave them

// The width of a PNG image, from its header; 0 when it is none.
int PngWidth(const std::string &png)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 24 || png.compare(0, 8, reinterpret_cast<const char *>(signature), 8) != 0)
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(png[i]); };
    return static_cast<int>((byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19));
}

// Tasks posted to the event loop, oldest first; each has one message to the
// task window waiting for it.
constexpr UINT kRunTask = WM_APP + 1;

std::deque<std::function<void()>> &PostedTasks()
{
    // Never destroyed: a message may still come while the process ends.
    static auto *tasks = new std::deque<std::function<void()>>;
    return *tasks;
}

LRESULT CALLBACK TaskProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRunTask)
        return DefWindowProcW(window, message, wParam, lParam);
    auto &tasks = PostedTasks();
    if (tasks.empty())
        return 0;
    std::function<void()> task = std::move(tasks.front());
    tasks.pop_front();
    return Guarded([&] {
        task();
        return LRESULT{0};
    });
}

// A message-only window whose messages run the posted tasks: unlike a
// thread message, a window's message is also dispatched by the modal loops
// of boxes and menus, so no task is lost in one.
HWND TaskWindow()
{
    static HWND window = [] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof cls;
        cls.lpfnWndProc = TaskProcedure;
        cls.hInstance = GetModuleHandleW(nullptr);
        cls.lpszClassName = L"StrahomirTasks";
        RegisterClassExW(&cls);
        return CreateWindowExW(0, L"StrahomirTasks", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }();
    return window;
}

void Deliver(MSG &msg)
{
    if (TranslateFormKey(msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}
}  // namespace

HICON ApplicationIcon(int size)
{
    struct Made {
        int size;
        HICON icon;
    };
    static std::vector<Made> made;
    for (const Made &m : made)
        if (m.size == size)
            return m.icon;
    // The smallest image at least as large, else the largest: drawn down,
    // not blown up.
    const std::string *best = nullptr;
    int bestWidth = 0;
    for (const std::string &png : iconImages) {
        const int width = PngWidth(png);
        if (width <= 0)
            continue;
        const bool better = !best || (bestWidth < size ? width > bestWidth : width >= size && width < bestWidth);
        if (better) {
            best = &png;
            bestWidth = width;
        }
    }
    if (!best)
        return nullptr;
    HICON icon =
        CreateIconFromResourceEx(reinterpret_cast<BYTE *>(const_cast<char *>(best->data())),
                                 static_cast<DWORD>(best->size()), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
    made.push_back({size, icon});
    return icon;
}

void FormDestroyed(HWND window)
{
    if (window == loopWindow)
        PostQuitMessage(0);
}

}  // namespace win32

namespace platform {

void Initialize()
{
    if (win32::initialized)
        return;
    win32::BecomeDpiAware();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The screen-reader names go through COM.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    win32::initialized = true;
}

bool Initialized()
{
    return win32::initialized;
}

void RunEventLoop()
{
    Window *main = Application->MainForm();
    HWND window = main ? win32::HandleOf(*main) : nullptr;
    if (!window || !IsWindow(window))
        return;
    win32::loopWindow = window;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        win32::Deliver(msg);
    win32::loopWindow = nullptr;
}

void ProcessMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Left for the event loop that is waiting for it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        win32::Deliver(msg);
    }
}

void Post(std::function<void()> task)
{
    if (!task)
        return;
    HWND window = win32::TaskWindow();
    if (!window)
        return;
    auto &tasks = win32::PostedTasks();
    tasks.push_back(std::move(task));
    if (!PostMessageW(window, win32::kRunTask, 0, 0))
        tasks.pop_back();
}

void SetApplicationIcon(const std::vector<std::string_view> &pngImages)
{
    win32::iconImages.assign(pngImages.begin(), pngImages.end());
}

void ShowErrorBox(const BoxRequest &box)
{
    // No owner window; task-modal, so the program's windows wait for it.
    const HWND active = GetActiveWindow();
    const HWND focus = GetFocus();
    MessageBoxW(nullptr, win32::Wide(box.text).c_str(), win32::Wide(box.title).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
    // The box is gone before the windows it disabled are enabled again, so
    // the system activates none of them: the window that was active gets
    // the keyboard back, with the focus where it was.
    if (active && IsWindow(active) && IsWindowEnabled(active)) {
        SetForegroundWindow(active);
        SetActiveWindow(active);
        if (focus && IsWindow(focus) && IsChild(active, focus) && IsWindowVisible(focus) && IsWindowEnabled(focus))
            SetFocus(focus);
    }
}

char SystemDecimalSeparator()
{
    wchar_t separator[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    // A separator outside ASCII, or longer than one character, cannot be
    // typed into the fields.
    if (length == 2 && separator[0] > 0 && separator[0] < 0x80)
        return static_cast<char>(separator[0]);
    return '.';
}

CalendarDate Today()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

Color WindowTextColor()
{
    const COLORREF c = GetSysColor(COLOR_WINDOWTEXT);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

}  // namespace platform

}  // namespace tk
