// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the toolkit needs of the platform beyond its controls: the
// application's event loop, the modal box, the user's settings and today's
// date. Each backend implements these.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/calendar.h"
#include "toolkit/control.h"
#include "toolkit/message_box.h"

namespace tk::platform {

// Starts the platform's application object, once; later calls do nothing.
void Initialize();
// True between Initialize and the end of the process.
bool Initialized();
// Runs the event loop until the main window has closed.
void RunEventLoop();
// Handles what is pending, as the event loop would between two actions.
void ProcessMessages();
// Runs `task` from the event loop, after the event being handled and those
// already pending, in the order posted; never inside this call. A task
// posted when no event loop will run again is dropped.
void Post(std::function<void()> task);

// The icon of the application's windows, from PNG images of several sizes.
void SetApplicationIcon(const std::vector<std::string_view> &pngImages);

// A modal box with the error icon and an OK button, no owner window.
void ShowErrorBox(const BoxRequest &box);

// The decimal separator of the user's settings, when it is one ASCII
// character; '.' otherwise.
char SystemDecimalSeparator();
CalendarDate Today();

// Puts plain text on the desktop's clipboard, its lines ended as the
// desktop ends them (CR LF on Windows).
void SetClipboardText(const std::string &text);

// The colour the desktop draws window text in.
Color WindowTextColor();

}  // namespace tk::platform
