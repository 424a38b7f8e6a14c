// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/platform.h"

#include <emscripten.h>

#include <deque>

#include "toolkit/web/page_changes.h"
#include "toolkit/web/web_bridge.h"

namespace tk::platform {

namespace {
bool initialized = false;
std::deque<std::function<void()>> &Posted()
{
    static std::deque<std::function<void()>> posted;
    return posted;
}

// Runs what was posted before this call; what those post runs next time.
void RunPosted()
{
    for (std::size_t n = Posted().size(); n > 0 && !Posted().empty(); --n) {
        std::function<void()> task = std::move(Posted().front());
        Posted().pop_front();
        task();
    }
}
}  // namespace

void Initialize()
{
    initialized = true;
}

bool Initialized()
{
    return initialized;
}

// The browser runs the event loop: start-up ends here and the page's events
// call in from now on, the program's state kept as it stands.
void RunEventLoop()
{
    web::Flush();
    emscripten_exit_with_live_runtime();
}

void ProcessMessages()
{
    RunPosted();
}

void Post(std::function<void()> task)
{
    Posted().push_back(std::move(task));
    tk_web_post();
}

void SetApplicationIcon(const std::vector<std::string_view> &)
{
    // The page's icons are the web app's own, named by its manifest.
}

void ShowErrorBox(const BoxRequest &box)
{
    web::Flush();
    tk_web_box(box.kind == BoxKind::Exception ? 1 : 0, box.title.data(), static_cast<int>(box.title.size()),
               box.text.data(), static_cast<int>(box.text.size()));
}

char SystemDecimalSeparator()
{
    return static_cast<char>(tk_web_decimal_separator());
}

CalendarDate Today()
{
    const int packed = tk_web_today();
    return {packed / 10000, packed / 100 % 100, packed % 100};
}

void SetClipboardText(const std::string &text)
{
    tk_web_clipboard(text.data(), static_cast<int>(text.size()));
}

Color WindowTextColor()
{
    return {0, 0, 0};
}

}  // namespace tk::platform

extern "C" EMSCRIPTEN_KEEPALIVE void tk_web_run_posted()
{
    tk::platform::RunPosted();
    tk::web::Flush();
}
