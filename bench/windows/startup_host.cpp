// strahomir-bench-startup-host.exe calculator|calculator-phases|bare|desktop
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
// the application's own show and event loop); "calculator-phases" takes the
// steps of StartUp() one by one; "bare" is a plain Win32 window of the
// calculator's client size with one line of text drawn in the calculator's
// face, the floor to compare with. "desktop" only joins the desktop and
// waits until its standard input closes: kept running beside the starts, it
// keeps the desktop up between them, as a real desktop is (wine takes its
// desktop down a second after its last program ends, and the next program
// would pay for starting it again).
#include <windows.h>

#include <cstdint>
#include <cstdio>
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
    formProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchMain)));
}

int Calculator(bool phases)
{
    if (phases) {
        tk::Application->Initialize();
        Mark("application");
        tk::Application->SetTitle("Страхомір");
        tk::Application->CreateForm(Form1);
    } else {
        StartUp();
    }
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
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

int Bare()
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
    bareFont = CreateFontW(-MulDiv(face.height, int(dpi), 96), 0, 0, 0, face.bold ? FW_BOLD : FW_NORMAL, FALSE,
                           FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, faceName);
    Mark("application");

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame{0, 0, MulDiv(680, int(dpi), 96), MulDiv(554, int(dpi), 96)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, 0, dpi);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Страхомір", style,
                                        work.left + (work.right - work.left - width) / 2,
                                        work.top + (work.bottom - work.top - height) / 2, width, height, nullptr,
                                        nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;
    mainWindow = window;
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
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode == "calculator")
        return Calculator(false);
    if (mode == "calculator-phases")
        return Calculator(true);
    if (mode == "bare")
        return Bare();
    if (mode == "desktop")
        return Desktop();
    std::fprintf(stderr, "usage: strahomir-bench-startup-host calculator|calculator-phases|bare|desktop\n");
    return 2;
}
