// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// strahomir-bench-startup-host.exe calculator|calculator-phases|bare|desktop
// strahomir-bench-startup-host.exe census | bare-controls CENSUS
//
// Starts one program, lets it show its window and exits as soon as that
// window's first frame is painted, printing the monotonic times of the steps
// on the way, one "name nanoseconds" line each (QueryPerformanceCounter):
//   created  the process's creation, as the system recorded it
//   main     main() entered
//   application, window   the platform started, the window built (not shown)
//   shown    the window is being shown (WM_SHOWWINDOW)
//   painted  the window's own first WM_PAINT has been handled
//   frame    the first moment after that when no window of the thread has
//            anything left to paint: every control has painted too
// "calculator" starts the real program as its entry does (StartUp(), then
// the application's own show and event loop); "calculator-phases" marks the
// platform's start-up apart from the rest of StartUp(). "bare" is a plain
// Win32 window of the calculator's client size with one line of text drawn
// in the calculator's face, the floor to compare with. "census" lists the
// calculator's native windows (class, styles, place, text) once its window
// is built, and "bare-controls CENSUS" is the bare window holding the same
// native windows made from that list with no toolkit code: the floor of a
// window of that many native controls. "desktop" only joins the desktop and
// waits until its standard input closes: kept running beside the starts, it
// keeps the desktop up between them, as a real desktop is (wine takes its
// desktop down a second after its last program ends, and the next program
// would pay for starting it again).
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/control.h"
#include "toolkit/win32/win32_bridge.h"
#include "window/Tarvik_u1.h"
#include "window/program.h"

namespace {

std::int64_t frequency = 1;
std::vector<std::pair<const char *, std::int64_t>> marks;

std::int64_t NowTicks()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

std::int64_t TicksToNs(std::int64_t ticks)
{
    return std::int64_t((long double)ticks * 1e9L / (long double)frequency);
}

void Mark(const char *what)
{
    marks.emplace_back(what, NowTicks());
}

// The process's creation time on the performance counter's scale: the system
// time elapsed since creation, taken back from the counter's "now".
void MarkCreation()
{
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return;
    const std::int64_t ticks = NowTicks();
    GetSystemTimePreciseAsFileTime(&now);
    const auto value = [](const FILETIME &t) {
        return std::int64_t((std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    const std::int64_t since100ns = value(now) - value(created);
    marks.emplace_back("created", ticks - std::int64_t((long double)since100ns * frequency / 1e7L));
}

[[noreturn]] void PrintMarksAndExit()
{
    for (const auto &[what, at] : marks)
        std::printf("%s %lld\n", what, static_cast<long long>(TicksToNs(at)));
    std::fflush(stdout);
    // Start-up is what is measured: the process ends here, without taking
    // its windows down.
    ExitProcess(0);
}

// The first frame is done once the main window has handled its first
// WM_PAINT and no window of the thread has anything left to paint. A timer
// message is retrieved only when no window needs painting, so the first one
// after that paint marks the end of the frame without the host watching
// every control (which would add its own cost to every message they get).
HWND mainWindow = nullptr;
bool mainPainted = false;

void CALLBACK FrameDone(HWND, UINT, UINT_PTR, DWORD)
{
    Mark("frame");
    PrintMarksAndExit();
}

void MainPainted()
{
    if (mainPainted)
        return;
    mainPainted = true;
    Mark("painted");
    if ((HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0)
        FrameDone(nullptr, 0, 0, 0);
    // The controls paint after the window; the timer comes after the last.
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, FrameDone);
}

void OnShow(HWND hwnd, UINT message, WPARAM wParam)
{
    static bool shown = false;
    if (hwnd == mainWindow && message == WM_SHOWWINDOW && wParam && !shown) {
        shown = true;
        Mark("shown");
    }
}

// The calculator's window procedure, with the two marks around it. Put in
// its place directly, which costs nothing per message (a comctl32 subclass
// looks up a window property, a server call under wine, for every message).
WNDPROC formProcedure = nullptr;

LRESULT CALLBACK WatchMain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    OnShow(hwnd, message, wParam);
    const LRESULT result = CallWindowProcW(formProcedure, hwnd, message, wParam, lParam);
    if (message == WM_PAINT && hwnd == mainWindow)
        MainPainted();
    return result;
}

void WatchWindow(HWND window)
{
    mainWindow = window;
    formProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchMain)));
}

int Calculator(bool phases)
{
    if (phases) {
        // StartUp() initialises the platform first, and only once.
        tk::Application->Initialize();
        Mark("application");
    }
    StartUp();
    Mark("window");
    WatchWindow(tk::win32::HandleOf(*Form1));
    tk::Application->Run();
    std::fprintf(stderr, "strahomir-bench-startup-host: the loop ended before the first frame\n");
    return 1;
}

// The bare window: the calculator's caption, client size, face and
// background, one line of text, nothing else.
HFONT bareFont = nullptr;

LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    OnShow(hwnd, message, wParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        const HGDIOBJ old = SelectObject(dc, bareFont);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        const UINT dpi = GetDpiForWindow(hwnd);
        static const wchar_t text[] = L"Страховий платіж (грн.) = ";
        TextOutW(dc, MulDiv(16, int(dpi), 96), MulDiv(32, int(dpi), 96), text, int(std::size(text) - 1));
        SelectObject(dc, old);
        EndPaint(hwnd, &paint);
        MainPainted();
        return 0;
    }
    case WM_DRAWITEM: {
        // The replicas of owner-drawn controls: their face and their text.
        const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
        wchar_t text[512];
        const int length = GetWindowTextW(item->hwndItem, text, int(std::size(text)));
        const HGDIOBJ old = SelectObject(item->hDC, bareFont);
        SetBkMode(item->hDC, TRANSPARENT);
        RECT box = item->rcItem;
        DrawTextW(item->hDC, text, length, &box, DT_LEFT | DT_NOPREFIX);
        SelectObject(item->hDC, old);
        return TRUE;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

std::wstring Wide(const std::string &utf8)
{
    std::wstring wide(utf8.size() + 1, L'\0');
    wide.resize(
        std::size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), int(wide.size()))));
    return wide;
}

std::string Utf8(const std::wstring &wide)
{
    std::string utf8(wide.size() * 3 + 1, '\0');
    utf8.resize(std::size_t(WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(),
                                                int(utf8.size()), nullptr, nullptr)));
    return utf8;
}

// The calculator's native windows, one line each, parents before children:
//   parent|class|style|extended style|left|top|width|height|text
// (parent -1 is the main window; text last, with \n, \r and \\ escaped).
std::vector<HWND> census;

BOOL CALLBACK TakeCensus(HWND window, LPARAM)
{
    census.push_back(window);
    return TRUE;
}

int Census()
{
    StartUp();
    const HWND main = tk::win32::HandleOf(*Form1);
    EnumChildWindows(main, TakeCensus, 0);
    for (const HWND window : census) {
        const HWND parent = GetParent(window);
        long index = -1;
        for (std::size_t i = 0; i < census.size(); ++i)
            if (census[i] == parent)
                index = long(i);
        wchar_t className[128] = {};
        GetClassNameW(window, className, int(std::size(className)));
        RECT box;
        GetWindowRect(window, &box);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&box), 2);
        std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
        std::string escaped;
        for (const char c : Utf8(text)) {
            if (c == '\n')
                escaped += "\\n";
            else if (c == '\r')
                escaped += "\\r";
            else if (c == '\\')
                escaped += "\\\\";
            else
                escaped += c;
        }
        std::printf("%ld|%s|%lx|%lx|%ld|%ld|%ld|%ld|%s\n", index, Utf8(className).c_str(),
                    static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
                    static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)), box.left, box.top,
                    box.right - box.left, box.bottom - box.top, escaped.c_str());
    }
    std::fflush(stdout);
    ExitProcess(0);
}

// Makes the windows of a census under MAIN, with plain classes standing in
// for the toolkit's own, and the font the calculator gives its controls.
bool Replicate(HWND main, const char *path)
{
    FILE *file = std::fopen(path, "rb");
    if (!file)
        return false;
    std::vector<HWND> made;
    char line[4096];
    while (std::fgets(line, sizeof line, file)) {
        std::string fields[9];
        int at = 0;
        for (const char *c = line; *c && *c != '\r' && *c != '\n'; ++c) {
            if (*c == '|' && at < 8)
                ++at;
            else
                fields[at] += *c;
        }
        if (at < 8)
            continue;
        std::string text;
        for (std::size_t i = 0; i < fields[8].size(); ++i) {
            if (fields[8][i] == '\\' && i + 1 < fields[8].size()) {
                const char escaped = fields[8][i + 1];
                text += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
                ++i;
            } else {
                text += fields[8][i];
            }
        }
        const long parent = std::strtol(fields[0].c_str(), nullptr, 10);
        const std::wstring className = Wide(fields[1]);
        WNDCLASSEXW known{};
        known.cbSize = sizeof known;
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), className.c_str(), &known) &&
            !GetClassInfoExW(nullptr, className.c_str(), &known)) {
            WNDCLASSEXW plain{};
            plain.cbSize = sizeof plain;
            plain.lpfnWndProc = DefWindowProcW;
            plain.hInstance = GetModuleHandleW(nullptr);
            plain.hCursor = LoadCursorA(nullptr, IDC_ARROW);
            plain.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
            plain.lpszClassName = className.c_str();
            RegisterClassExW(&plain);
        }
        const HWND owner = parent >= 0 && std::size_t(parent) < made.size() ? made[std::size_t(parent)] : main;
        const HWND window =
            CreateWindowExW(DWORD(std::strtoul(fields[3].c_str(), nullptr, 16)), className.c_str(), Wide(text).c_str(),
                            DWORD(std::strtoul(fields[2].c_str(), nullptr, 16)), std::atoi(fields[4].c_str()),
                            std::atoi(fields[5].c_str()), std::atoi(fields[6].c_str()), std::atoi(fields[7].c_str()),
                            owner, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (window)
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(bareFont), FALSE);
        made.push_back(window);
    }
    std::fclose(file);
    return true;
}

int Bare(const char *censusPath)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = BareProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"StrahomirBenchBare";
    if (!RegisterClassExW(&windowClass))
        return 1;
    // The face as the calculator asks for it: Cyrillic, character height.
    const UINT dpi = GetDpiForSystem();
    const tk::FontSpec face{};
    wchar_t faceName[LF_FACESIZE] = {};
    MultiByteToWideChar(CP_UTF8, 0, face.face.c_str(), -1, faceName, LF_FACESIZE);
    bareFont = CreateFontW(-MulDiv(face.height, int(dpi), 96), 0, 0, 0, face.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                           FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, faceName);
    Mark("application");

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame{0, 0, MulDiv(680, int(dpi), 96), MulDiv(554, int(dpi), 96)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, 0, dpi);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const HWND window = CreateWindowExW(
        0, windowClass.lpszClassName, L"Страхомір", style, work.left + (work.right - work.left - width) / 2,
        work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;
    mainWindow = window;
    if (censusPath && !Replicate(window, censusPath)) {
        std::fprintf(stderr, "strahomir-bench-startup-host: cannot read %s\n", censusPath);
        return 2;
    }
    Mark("window");
    ShowWindow(window, SW_SHOWDEFAULT);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    std::fprintf(stderr, "strahomir-bench-startup-host: the loop ended before the first frame\n");
    return 1;
}

// Holds the desktop until standard input reaches its end.
int Desktop()
{
    GetDesktopWindow();
    std::printf("desktop\n");
    std::fflush(stdout);
    char buffer[256];
    DWORD got = 0;
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    while (ReadFile(in, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    LARGE_INTEGER perSecond;
    QueryPerformanceFrequency(&perSecond);
    frequency = perSecond.QuadPart;
    MarkCreation();
    Mark("main");
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (argc == 2 && mode == "calculator")
        return Calculator(false);
    if (argc == 2 && mode == "calculator-phases")
        return Calculator(true);
    if (argc == 2 && mode == "bare")
        return Bare(nullptr);
    if (argc == 3 && mode == "bare-controls")
        return Bare(argv[2]);
    if (argc == 2 && mode == "census")
        return Census();
    if (argc == 2 && mode == "desktop")
        return Desktop();
    std::fprintf(stderr,
                 "usage: strahomir-bench-startup-host "
                 "calculator|calculator-phases|bare|bare-controls CENSUS|census|desktop\n");
    return 2;
}
