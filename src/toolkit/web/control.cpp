// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The element registry and the entry points through which the page reports
// input: every event arrives here and goes to the native control it is for.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "toolkit/web/web_native.h"

namespace tk::web {

namespace {
std::unordered_map<int, WebElement *> &Elements()
{
    static std::unordered_map<int, WebElement *> elements;
    return elements;
}

int Deliver(int id, int what, int a, int b, int c, const std::string &text)
{
    WebElement *element = ElementOf(id);
    return element ? element->OnEvent(static_cast<Event>(what), a, b, c, text) : 0;
}
}  // namespace

void Register(int id, WebElement *element)
{
    Elements()[id] = element;
}

void Unregister(int id)
{
    Elements().erase(id);
}

WebElement *ElementOf(int id)
{
    const auto found = Elements().find(id);
    return found == Elements().end() ? nullptr : found->second;
}

int Rgb(const Color &color)
{
    if (color.system)
        return -1;
    return (color.r << 16) | (color.g << 8) | color.b;
}

std::string TakeText(char *block)
{
    if (!block)
        return {};
    std::uint32_t length = 0;
    std::memcpy(&length, block, sizeof length);
    std::string text(block + sizeof length, length);
    std::free(block);
    return text;
}

}  // namespace tk::web

extern "C" {

// What the input changed goes to the page before the page goes on.
EMSCRIPTEN_KEEPALIVE int tk_web_event(int id, int what, int a, int b, int c)
{
    const int answer = tk::web::Deliver(id, what, a, b, c, {});
    tk::web::Flush();
    return answer;
}

// The text is a block of toolkit.js's making, freed here.
EMSCRIPTEN_KEEPALIVE int tk_web_text_event(int id, int what, int a, int b, int c, char *block)
{
    const int answer = tk::web::Deliver(id, what, a, b, c, tk::web::TakeText(block));
    tk::web::Flush();
    return answer;
}

}  // extern "C"
