// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program tells screen readers, as they hear it: the window events
// of this thread's windows, caught with SetWinEventHook.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "small_window.h"

namespace test {

// The state, name and value changes that screen readers are told of, by
// window, and the alerts with the text of the window they come from.
class Events {
public:
    Events()
    {
        current_ = this;
        hook_ = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, &Events::Heard,
                                GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
        alerts_ = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, &Events::Heard,
                                  GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    }
    ~Events()
    {
        if (hook_)
            UnhookWinEvent(hook_);
        if (alerts_)
            UnhookWinEvent(alerts_);
        current_ = nullptr;
    }
    Events(const Events &) = delete;
    Events &operator=(const Events &) = delete;

    // How many changes of EVENT were told for WINDOW since the last clear().
    int count(DWORD event, HWND window)
    {
        test::input::Settle();
        int n = 0;
        for (const auto &[e, w] : heard_)
            if (e == event && w == window)
                ++n;
        return n;
    }
    void clear()
    {
        test::input::Settle();
        heard_.clear();
        alerted_.clear();
    }
    // The texts of the alerts since the last call (or clear()).
    std::vector<std::string> alerts()
    {
        test::input::Settle();
        return std::exchange(alerted_, {});
    }

private:
    static void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        if (!current_ || object != OBJID_CLIENT || child != CHILDID_SELF)
            return;
        if (event == EVENT_SYSTEM_ALERT)
            current_->alerted_.push_back(tk::win32::Utf8(tk::win32::WindowText(window)));
        else
            current_->heard_.push_back({event, window});
    }

    static inline Events *current_ = nullptr;
    HWINEVENTHOOK hook_ = nullptr;
    HWINEVENTHOOK alerts_ = nullptr;
    std::vector<std::pair<DWORD, HWND>> heard_;
    std::vector<std::string> alerted_;
};

// Whether this system has UI Automation's notifications, which a screen
// reader is then told the window's messages by instead of alerts.
inline bool HasAutomationNotifications()
{
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    return core && GetProcAddress(core, "UiaRaiseNotificationEvent");
}

}  // namespace test
