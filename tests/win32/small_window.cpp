// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "small_window.h"

#include "toolkit/platform.h"

namespace test {

namespace {

// The key sent after the input of an action: once the window has taken it,
// everything before it has been handled.
constexpr WORD kSentinel = VK_F24;
// Written by the hook and read by Settle(), both on the hooked thread, so a plain bool is enough.
bool sentinelSeen = false;

LRESULT CALLBACK WatchSentinel(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *msg = reinterpret_cast<const MSG *>(lParam);
    // The key-up is the last of the two sentinel inputs. A message that is only peeked at stays
    // queued and would be reported again, so just its removal counts.
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_KEYUP && msg->wParam == kSentinel)
        sentinelSeen = true;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Absolute mouse input counts 65536 steps across the virtual desktop, whose left and top are
// negative when a monitor stands left of or above the primary one. Adding half the width rounds to
// the nearest step: x = 100 on a desktop 1920 wide from 0 gives (6553600 + 960) / 1920 = 3413. The
// LL keeps the product in 64 bits.
INPUT MouseAt(POINT at, DWORD flags)
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>(((at.x - left) * 65536LL + width / 2) / width);
    in.mi.dy = static_cast<LONG>(((at.y - top) * 65536LL + height / 2) / height);
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | MOUSEEVENTF_MOVE;
    return in;
}

INPUT KeyInput(WORD vk, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// One SendInput call keeps the batch together, so no other input falls between a press and its
// release.
void Send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    input::Settle();
}

}  // namespace

SmallWindow::SmallWindow()
{
    window_.SetCaption("Win32 test");
    window_.SetClientSize(400, 300);
}

bool SmallWindow::show()
{
    window_.FinishDesign();
    window_.ShowWindow();
    HWND h = handle();
    SetForegroundWindow(h);
    // The foreground change can come later than the call that asks for it, so it is awaited while
    // messages are handled.
    return input::WaitUntil([h] { return IsWindowVisible(h) && GetForegroundWindow() == h; });
}

std::vector<std::string> SmallWindow::take()
{
    std::vector<std::string> taken;
    taken.swap(log_);
    return taken;
}

BoxReader::BoxReader() : thread_(GetCurrentThreadId())
{
    // A message box keeps its own thread busy until it is answered, so another thread has to
    // answer it. thread_ is taken in the initializer because GetCurrentThreadId() in here would
    // give the reader's own id.
    reader_ = std::thread([this] {
        while (!stop_) {
            HWND box = nullptr;
            EnumThreadWindows(
                thread_,
                [](HWND window, LPARAM found) {
                    wchar_t cls[16] = {};
                    GetClassNameW(window, cls, 16);
                    // "#32770" is the window class of system dialogs; a box still hidden is left
                    // for a later look.
                    if (lstrcmpW(cls, L"#32770") == 0 && IsWindowVisible(window)) {
                        *reinterpret_cast<HWND *>(found) = window;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&box));
            if (box)
                Read(box);
            Sleep(10);
        }
    });
}

BoxReader::~BoxReader()
{
    stop_ = true;
    reader_.join();
}

void BoxReader::Read(HWND box)
{
    wchar_t caption[128] = {};
    GetWindowTextW(box, caption, 128);
    // title_ is a string and not atomic like the other results, so this flag guards it, held just
    // for the copy.
    while (titleLock_.test_and_set()) {
    }
    title_ = caption;
    titleLock_.clear();
    ownerless_ = GetWindow(box, GW_OWNER) == nullptr;
    errorIcon_ = false;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM shown) {
            // The callback can only set the flag, hence the reset before it. LoadIconW gives a
            // shared handle for a system icon, so comparing handles is enough.
            const HICON icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            if (icon && icon == LoadIconW(nullptr, IDI_ERROR))
                *reinterpret_cast<std::atomic<bool> *>(shown) = true;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&errorIcon_));
    // Raised after the results are stored and before OK is pressed: once the call that showed the
    // box returns, the count and the results are there.
    ++read_;
    // A box is read once: it is gone before the next look.
    SendMessageW(box, WM_COMMAND, IDOK, 0);
    while (IsWindow(box) && !stop_)
        Sleep(5);
}

std::wstring BoxReader::title() const
{
    while (titleLock_.test_and_set()) {
    }
    std::wstring t = title_;
    titleLock_.clear();
    return t;
}

namespace input {

POINT Centre(const RECT &r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Click(POINT at, bool right)
{
    Send({MouseAt(at, 0), MouseAt(at, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN),
          MouseAt(at, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP)});
}

void PressAndRelease(POINT at, POINT release)
{
    Send(
        {MouseAt(at, 0), MouseAt(at, MOUSEEVENTF_LEFTDOWN), MouseAt(release, 0), MouseAt(release, MOUSEEVENTF_LEFTUP)});
}

void Key(WORD vk, bool alt, bool shift)
{
    std::vector<INPUT> inputs;
    // Modifiers go down before the key and up after it in reverse order: Key(VK_F4, true) sends
    // Alt down, F4 down, F4 up, Alt up.
    if (alt)
        inputs.push_back(KeyInput(VK_MENU, false));
    if (shift)
        inputs.push_back(KeyInput(VK_SHIFT, false));
    inputs.push_back(KeyInput(vk, false));
    inputs.push_back(KeyInput(vk, true));
    if (shift)
        inputs.push_back(KeyInput(VK_SHIFT, true));
    if (alt)
        inputs.push_back(KeyInput(VK_MENU, true));
    Send(inputs);
}

void CtrlKey(WORD vk, bool shift)
{
    INPUT down = KeyInput(vk, false), up = KeyInput(vk, true);
    if (vk == VK_PRIOR || vk == VK_NEXT) {
        down.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        up.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    std::vector<INPUT> inputs{KeyInput(VK_CONTROL, false)};
    if (shift)
        inputs.push_back(KeyInput(VK_SHIFT, false));
    inputs.push_back(down);
    inputs.push_back(up);
    if (shift)
        inputs.push_back(KeyInput(VK_SHIFT, true));
    inputs.push_back(KeyInput(VK_CONTROL, true));
    Send(inputs);
}

void Type(const std::wstring &text)
{
    for (wchar_t unit : text) {
        // wVk stays 0, as KEYEVENTF_UNICODE requires, and wScan carries the UTF-16 unit. Each unit
        // is handled before the next is sent, so a handler sees the text grow by one.
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = unit;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        Send({down, up});
    }
}

void Wheel(POINT at, int notches)
{
    INPUT turn = MouseAt(at, MOUSEEVENTF_WHEEL);
    // A turn towards the user is negative: -2 notches are -240, carried in the unsigned field by
    // the cast.
    turn.mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    Send({MouseAt(at, 0), turn});
}

void Settle()
{
    // The hook is set once, for the thread of the first call, so input must be sent from that same
    // thread.
    static const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, WatchSentinel, nullptr, GetCurrentThreadId());
    static_cast<void>(hook);
    sentinelSeen = false;
    INPUT sentinel[2] = {KeyInput(kSentinel, false), KeyInput(kSentinel, true)};
    SendInput(2, sentinel, sizeof(INPUT));
    WaitUntil([] { return sentinelSeen; });
    // The hook runs as the key is taken from the queue, before it is dispatched; this pass handles
    // what is still waiting.
    tk::platform::ProcessMessages();
}

bool WaitUntil(const std::function<bool()> &done)
{
    const ULONGLONG until = GetTickCount64() + 5000;
    for (;;) {
        tk::platform::ProcessMessages();
        if (done())
            return true;
        if (GetTickCount64() > until)
            return false;
        // Wakes on new input or after 10 ms, so a condition changed by another thread, such as
        // BoxReader's count, is noticed without a message.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace input

}  // namespace test
