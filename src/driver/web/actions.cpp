// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The driver's actions in the browser. The page cannot send itself trusted
// input, so each action is handed to the driver's browser side as a request
// (which control, which part, which keys); strahomir-script-web performs it
// with the browser's own mouse and keyboard, and closes every box with a
// click on its OK button.
#include "driver/actions.h"

#include <cstdint>

#include "driver/json.h"
#include "driver/keyboard_text.h"
#include "driver/web/request.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/native.h"
#include "toolkit/platform.h"
#include "toolkit/spinner.h"

namespace driver {

namespace {

std::string pending;

int IdOf(const tk::Control &control)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(control.Native().Handle()));
}

void Ask(const std::string &what, const tk::Control &control, const std::string &more = {})
{
    pending = "{\"do\": " + Quote(what) + ", \"id\": " + std::to_string(IdOf(control)) +
              ", \"name\": " + Quote(control.Name()) + more + "}";
}

}  // namespace

std::string TakeRequest()
{
    std::string request;
    request.swap(pending);
    return request;
}

void Click(tk::Control &control)
{
    Ask("click", control);
}

void Press(tk::Control &control)
{
    Ask("press", control);
}

void RightClick(tk::Control &control)
{
    Ask("rclick", control);
}

void KeyStroke(tk::Control &control, Key key)
{
    Ask("key", control,
        std::string(", \"key\": ") + (key == Key::Space ? "\"space\""
                                      : key == Key::Up  ? "\"up\""
                                                        : "\"down\""));
}

void Pick(tk::DropDownList &list, int index)
{
    Ask("pick", list, ", \"index\": " + std::to_string(index));
}

void Paste(tk::DropDownList &list, const std::string &text)
{
    Ask("paste", list, ", \"text\": " + Quote(text));
}

void Type(tk::DropDownList &list, const std::string &text)
{
    Ask("type", list, ", \"text\": " + Quote(KeyboardText(text)));
}

void Arrow(tk::Spinner &spinner, tk::SpinDirection direction)
{
    Ask("arrow", spinner, direction == tk::SpinDirection::Next ? ", \"arrow\": \"next\"" : ", \"arrow\": \"prev\"");
}

// The browser handles what an input left pending before the driver goes on.
void Settle() {}

void PrepareProcess() {}

// Each box is printed when it appears and then shown, so that the driver
// closes it as a person does.
void RecordBoxes(std::function<void(const tk::BoxRequest &)> seen)
{
    tk::SetBoxHook([seen = std::move(seen)](const tk::BoxRequest &box) {
        seen(box);
        tk::platform::ShowErrorBox(box);
    });
}

}  // namespace driver
