// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/win32/input.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace driver::input {

namespace {

// Marks the input this driver sends, with a serial number in the low bits,
// so that the hooks can tell when a batch has been taken by the window.
constexpr ULONG_PTR kTag = ULONG_PTR(0x5354) << 48;
constexpr ULONG_PTR kTagMask = ULONG_PTR(0xffff) << 48;
// Private to the driver's own window.
constexpr UINT kMarker = WM_APP + 1;
// How long a wait goes on before it gives up and says so.
constexpr ULONGLONG kPatience = 15000;
// How long the window may keep itself busy before a settling wait gives up:
// a message that keeps coming back must not hold the script for good.
constexpr ULONGLONG kSettleLimit = 10000;

std::function<void()> pump;
DWORD uiThread = 0;
HWND markerWindow = nullptr;
HHOOK messageHook = nullptr;

std::atomic<unsigned> nextSerial{1};
// The serial of the last tagged button release or key release the window took.
std::atomic<unsigned> lastTaken{0};
unsigned lastMarker = 0, markerSeen = 0;
unsigned activity = 0;
// The last message counted as activity, to name it when settling gives up.
UINT lastBusy = 0;

struct LastClick {
    bool valid = false;
    Button button = Button::Left;
    POINT at{};
    ULONGLONG tick = 0;
};
std::mutex clickMutex;
LastClick lastClick;

bool IsRelease(UINT message)
{
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP || message == WM_NCLBUTTONUP ||
           message == WM_NCRBUTTONUP || message == WM_NCMBUTTONUP || message == WM_KEYUP || message == WM_SYSKEYUP;
}

// A release of a batch of ours taken from the queue: all of the batch has
// been, the queue keeping input in order.
void Taken(ULONG_PTR extra)
{
    if ((extra & kTagMask) != kTag)
        return;
    const unsigned serial = static_cast<unsigned>(extra & 0xffffffffu);
    unsigned seen = lastTaken.load();
    while (serial > seen && !lastTaken.compare_exchange_weak(seen, serial)) {
    }
}

// Messages that come and go by themselves and say nothing about whether an
// action has been handled: timers, painting, the pointer resting somewhere.
bool Idle(UINT message)
{
    return message == WM_TIMER || message == WM_PAINT || message == WM_NCPAINT || message == WM_MOUSEMOVE ||
           message == WM_NCMOUSEMOVE || message == WM_MOUSEHOVER || message == WM_MOUSELEAVE ||
           message == WM_NCMOUSEHOVER || message == WM_NCMOUSELEAVE || message == 0x0118 /* caret blink */;
}

LRESULT CALLBACK MessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const MSG *msg = reinterpret_cast<const MSG *>(lParam);
        if (msg->hwnd != markerWindow && !Idle(msg->message)) {
            ++activity;
            lastBusy = msg->message;
        }
        // Here the extra information is that of this very message (in a
        // keyboard hook it is still the one of the message before).
        if (IsRelease(msg->message))
            Taken(GetMessageExtraInfo());
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MarkerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kMarker) {
        markerSeen = static_cast<unsigned>(wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Start()
{
    if (uiThread != 0)
        return;
    uiThread = GetCurrentThreadId();
    WNDCLASSW wc{};
    wc.lpfnWndProc = MarkerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"StrahomirDriverMarker";
    RegisterClassW(&wc);
    markerWindow =
        CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    messageHook = SetWindowsHookExW(WH_GETMESSAGE, MessageHook, nullptr, uiThread);
    if (!markerWindow || !messageHook) {
        std::fprintf(stderr, "strahomir-script: cannot watch the window's input (error %lu)\n", GetLastError());
        std::exit(3);
    }
}

void Pump()
{
    if (pump) {
        pump();
        return;
    }
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

unsigned Serial()
{
    return nextSerial.fetch_add(1);
}

// Sends the batch, every event tagged with SERIAL.
bool Send(std::vector<INPUT> &batch, unsigned serial)
{
    for (INPUT &in : batch) {
        if (in.type == INPUT_MOUSE)
            in.mi.dwExtraInfo = kTag | serial;
        else if (in.type == INPUT_KEYBOARD)
            in.ki.dwExtraInfo = kTag | serial;
    }
    const UINT sent = SendInput(static_cast<UINT>(batch.size()), batch.data(), sizeof(INPUT));
    if (sent != batch.size()) {
        std::fprintf(stderr, "strahomir-script: input was refused (error %lu)\n", GetLastError());
        return false;
    }
    return true;
}

// Sends the batch and waits until the window has taken its last release and
// handled what followed from it.
void SendAndWait(std::vector<INPUT> &batch, const char *what)
{
    Start();
    const unsigned serial = Serial();
    if (Send(batch, serial))
        WaitUntil([serial] { return lastTaken.load() >= serial; }, what);
    Settle();
}

INPUT MouseMove(POINT at)
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = std::max(1, GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int height = std::max(1, GetSystemMetrics(SM_CYVIRTUALSCREEN));
    // The middle of the pixel in 0..65535 over the virtual screen, so that
    // rounding either way lands on it.
    const auto norm = [](int p, int size) {
        const long long v = ((2LL * p + 1) * 65536) / (2LL * size);
        return static_cast<LONG>(std::clamp<long long>(v, 0, 65535));
    };
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = norm(at.x - left, width);
    in.mi.dy = norm(at.y - top, height);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    return in;
}

// A button event that carries its own position: wine lets the pointer
// position it reads from X land between two events of a batch, and a press
// that moves the pointer first goes where it is meant to all the same.
INPUT MouseButton(POINT at, DWORD flag)
{
    INPUT in = MouseMove(at);
    in.mi.dwFlags |= flag;
    return in;
}

bool Inside(const RECT &r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

POINT Centre(const RECT &r)
{
    return {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
}

// A point of TARGET that does not make a double click with the click before.
POINT ClickPoint(const RECT &target, Button button)
{
    const POINT centre = Centre(target);
    LastClick last;
    {
        std::lock_guard<std::mutex> lock(clickMutex);
        last = lastClick;
    }
    const ULONGLONG window = GetDoubleClickTime() + 50;
    if (!last.valid || last.button != button || GetTickCount64() - last.tick > window)
        return centre;
    const int dx = GetSystemMetrics(SM_CXDOUBLECLK) / 2 + 1, dy = GetSystemMetrics(SM_CYDOUBLECLK) / 2 + 1;
    const auto apart = [&](POINT p) { return std::abs(p.x - last.at.x) >= dx || std::abs(p.y - last.at.y) >= dy; };
    if (apart(centre))
        return centre;
    const POINT aside[] = {
        {last.at.x + dx, centre.y}, {last.at.x - dx, centre.y}, {centre.x, last.at.y + dy}, {centre.x, last.at.y - dy}};
    for (const POINT p : aside)
        if (Inside(target, p) && apart(p))
            return p;
    // Too small to step aside: wait as a person would between two clicks.
    WaitUntil([&] { return GetTickCount64() - last.tick > window; }, "the double-click time to pass");
    return centre;
}

void Remember(Button button, POINT at)
{
    std::lock_guard<std::mutex> lock(clickMutex);
    lastClick = {true, button, at, GetTickCount64()};
}

std::vector<INPUT> ClickBatch(POINT at, Button button)
{
    const DWORD down = button == Button::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
    const DWORD up = button == Button::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
    return {MouseMove(at), MouseButton(at, down), MouseButton(at, up)};
}

INPUT KeyEvent(WORD vk, bool release)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
    case VK_DELETE: in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY; break;
    default: break;
    }
    if (release)
        in.ki.dwFlags |= KEYEVENTF_KEYUP;
    return in;
}

INPUT UnicodeEvent(wchar_t unit, bool release)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wScan = unit;
    in.ki.dwFlags = KEYEVENTF_UNICODE | (release ? KEYEVENTF_KEYUP : 0);
    return in;
}

// The watcher: what it looks for and how it is woken.
std::atomic<int> armed{0};
HANDLE armedEvent = nullptr;
std::once_flag watcherStarted;

struct Found {
    const wchar_t *className;
    HWND window = nullptr;
};

// A shown and enabled window of the class: of two boxes one over the other,
// the one that waits for the user.
BOOL CALLBACK FindShown(HWND hwnd, LPARAM lParam)
{
    auto *found = reinterpret_cast<Found *>(lParam);
    wchar_t name[16];
    if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && GetClassNameW(hwnd, name, 16) &&
        lstrcmpW(name, found->className) == 0) {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND ShownWindowOf(DWORD thread, const wchar_t *className)
{
    Found found{className};
    EnumThreadWindows(thread, FindShown, reinterpret_cast<LPARAM>(&found));
    return found.window;
}

BOOL CALLBACK FindButton(HWND hwnd, LPARAM lParam)
{
    wchar_t name[16];
    if (IsWindowVisible(hwnd) && GetClassNameW(hwnd, name, 16) && lstrcmpiW(name, L"Button") == 0) {
        *reinterpret_cast<HWND *>(lParam) = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The button that closes a message box: OK (on some systems an OK-only box
// gives it the Cancel id, so that Escape closes it too).
HWND OkButtonOf(HWND box)
{
    for (const int id : {IDOK, IDCANCEL}) {
        HWND b = GetDlgItem(box, id);
        if (b && IsWindowVisible(b))
            return b;
    }
    HWND b = nullptr;
    EnumChildWindows(box, FindButton, reinterpret_cast<LPARAM>(&b));
    return b;
}

struct Attempt {
    HWND window = nullptr;
    unsigned serial = 0;
    ULONGLONG tick = 0;
};

// A second try when the first was taken long ago and the thing is still
// there, or when the first was never taken at all: under load the system may
// drop input, and a box nobody closes would hold the script for good.
bool TryAgain(const Attempt &a, HWND window)
{
    if (a.window != window)
        return true;
    const ULONGLONG since = GetTickCount64() - a.tick;
    if (lastTaken.load() >= a.serial)
        return since > 2000;
    if (since <= 5000)
        return false;
    std::fprintf(stderr, "strahomir-script: the input sent to close a box or a menu never arrived; sent again\n");
    return true;
}

// COVERED notes since when the box's OK has been under something else.
void CloseBox(HWND box, Attempt &attempt, Attempt &covered)
{
    if (!TryAgain(attempt, box))
        return;
    HWND ok = OkButtonOf(box);
    if (!ok || !IsWindowEnabled(ok))
        return;
    RECT r;
    GetWindowRect(ok, &r);
    const POINT at = Centre(r);
    // Not yet on top, where a person would see it; or a tip of the window
    // shows over it, which the pointer moving onto the button takes away.
    if (WindowFromPoint(at) != ok) {
        const ULONGLONG now = GetTickCount64();
        if (covered.window != box) {
            covered = {box, 0, now};
        } else if (now - covered.tick > 1000) {
            std::vector<INPUT> move{MouseMove(at)};
            Send(move, Serial());
            covered.tick = now;
        }
        return;
    }
    std::vector<INPUT> batch = ClickBatch(at, Button::Left);
    const unsigned serial = Serial();
    Remember(Button::Left, at);
    if (Send(batch, serial))
        attempt = {box, serial, GetTickCount64()};
}

void LeaveMenu(HWND menu, Attempt &attempt)
{
    if (!TryAgain(attempt, menu))
        return;
    std::vector<INPUT> batch{KeyEvent(VK_ESCAPE, false), KeyEvent(VK_ESCAPE, true)};
    const unsigned serial = Serial();
    if (Send(batch, serial))
        attempt = {menu, serial, GetTickCount64()};
}

DWORD WINAPI Watcher(LPVOID)
{
    Attempt box, menu, covered;
    for (;;) {
        WaitForSingleObject(armedEvent, INFINITE);
        if (HWND b = ShownWindowOf(uiThread, L"#32770"))
            CloseBox(b, box, covered);
        if (HWND m = ShownWindowOf(uiThread, L"#32768"))
            LeaveMenu(m, menu);
        Sleep(1);
    }
}

}  // namespace

void SetPump(std::function<void()> p)
{
    pump = std::move(p);
    Start();
}

void Click(const RECT &target, Button button)
{
    Start();
    const POINT at = ClickPoint(target, button);
    std::vector<INPUT> batch = ClickBatch(at, button);
    Remember(button, at);
    SendAndWait(batch, "a click");
}

void PressAndRelease(const RECT &target, POINT release)
{
    Start();
    const POINT at = ClickPoint(target, Button::Left);
    std::vector<INPUT> batch{MouseMove(at), MouseButton(at, MOUSEEVENTF_LEFTDOWN), MouseMove(release),
                             MouseButton(release, MOUSEEVENTF_LEFTUP)};
    // The release is elsewhere: the next click on the control is no double click.
    Remember(Button::Left, release);
    SendAndWait(batch, "a press and release");
}

void MovePointer(POINT at)
{
    Start();
    std::vector<INPUT> batch{MouseMove(at)};
    Send(batch, Serial());
    Settle();
}

void Key(WORD vk, bool ctrl)
{
    std::vector<INPUT> batch;
    if (ctrl)
        batch.push_back(KeyEvent(VK_CONTROL, false));
    batch.push_back(KeyEvent(vk, false));
    batch.push_back(KeyEvent(vk, true));
    if (ctrl)
        batch.push_back(KeyEvent(VK_CONTROL, true));
    SendAndWait(batch, "a key");
}

void Character(const std::wstring &units)
{
    std::vector<INPUT> batch;
    for (const wchar_t unit : units) {
        batch.push_back(UnicodeEvent(unit, false));
        batch.push_back(UnicodeEvent(unit, true));
    }
    SendAndWait(batch, "a typed character");
}

bool WaitUntil(const std::function<bool()> &done, const char *what)
{
    Start();
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (done())
            return true;
        Pump();
        if (done())
            return true;
        if (GetTickCount64() - start > kPatience) {
            std::fprintf(stderr, "strahomir-script: waited in vain for %s\n", what);
            return false;
        }
        MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void Settle()
{
    Start();
    // A marker posted behind what is pending comes back once all of that has
    // been handled; a round in which nothing else was handled ends the wait.
    const ULONGLONG start = GetTickCount64();
    for (int round = 0; round < 1000; ++round) {
        activity = 0;
        const unsigned marker = ++lastMarker;
        PostMessageW(markerWindow, kMarker, marker, 0);
        WaitUntil([marker] { return markerSeen == marker; }, "the window to settle");
        if (activity == 0)
            return;
        if (GetTickCount64() - start > kSettleLimit)
            break;
    }
    std::fprintf(stderr, "strahomir-script: the window did not settle (message 0x%04x kept coming)\n", lastBusy);
}

HWND OwnWindow()
{
    Start();
    return markerWindow;
}

Watch::Watch()
{
    std::call_once(watcherStarted, [] {
        Start();
        armedEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        CloseHandle(CreateThread(nullptr, 0, Watcher, nullptr, 0, nullptr));
    });
    if (armed.fetch_add(1) == 0)
        SetEvent(armedEvent);
}

Watch::~Watch()
{
    if (armed.fetch_sub(1) == 1)
        ResetEvent(armedEvent);
}

bool BringToForeground(HWND window)
{
    if (!window || !IsWindow(window))
        return false;
    if (GetForegroundWindow() == window)
        return true;
    SetForegroundWindow(window);
    return WaitUntil([window] { return GetForegroundWindow() == window; }, "the window to come to the front");
}

POINT PointBeside(HWND root, const RECT &target, const std::function<bool(POINT)> &free)
{
    RECT client;
    GetClientRect(root, &client);
    MapWindowPoints(root, nullptr, reinterpret_cast<POINT *>(&client), 2);
    const POINT c = Centre(target);
    std::vector<POINT> candidates;
    for (const int d : {8, 16, 32, 64}) {
        candidates.push_back({target.right - 1 + d, c.y});
        candidates.push_back({c.x, target.bottom - 1 + d});
        candidates.push_back({target.left - d, c.y});
        candidates.push_back({c.x, target.top - d});
        candidates.push_back({target.right - 1 + d, target.bottom - 1 + d});
        candidates.push_back({target.left - d, target.top - d});
    }
    for (const POINT p : candidates)
        if (Inside(client, p) && !Inside(target, p) && free(p))
            return p;
    for (const POINT p : candidates)
        if (Inside(client, p) && !Inside(target, p))
            return p;
    return {target.right + 8, c.y};
}

}  // namespace driver::input
