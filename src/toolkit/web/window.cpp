// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <string>
#include <vector>

#include "toolkit/field.h"
#include "toolkit/rules/latched_face.h"
#include "toolkit/spinner.h"
#include "toolkit/web/web_native.h"
#include "toolkit/window.h"

namespace tk {

namespace {

// The face of the page's buttons, as the stylesheet draws them.
constexpr Rgb kButtonFace{240, 240, 240};

int IdOf(const NativeControl &native)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(native.Handle()));
}

// The window is the page's form: its caption the page's title, its client
// area the element every control is placed in, scaled to the viewport.
class WebWindow : public NativeWindow, public web::EventSink {
public:
    explicit WebWindow(Window &owner) : owner_(owner), id_(tk_web_create(0, 0)) { web::Register(id_, this); }
    ~WebWindow() override
    {
        web::Unregister(id_);
        tk_web_destroy(id_);
    }

    void SetCaption(const std::string &caption) override
    {
        tk_web_window_caption(caption.data(), static_cast<int>(caption.size()));
    }
    void SetClientSize(int width, int height) override
    {
        width_ = width;
        height_ = height;
        tk_web_window_size(width, height);
    }
    int ClientWidth() const override { return width_; }
    int ClientHeight() const override { return height_; }

    void SetTabOrder(const std::vector<NativeControl *> &order) override
    {
        std::vector<int> ids;
        ids.reserve(order.size());
        for (const NativeControl *native : order)
            ids.push_back(IdOf(*native));
        tk_web_tab_order(ids.data(), static_cast<int>(ids.size()));
    }

    void Show() override
    {
        // A field worked by a spinner's keys is a spin button to a screen
        // reader: its value the spinner's position.
        for (const auto &control : owner_.Controls())
            if (const auto *field = dynamic_cast<const Field *>(control.get()); field && field->BoundSpinner())
                tk_web_value_of(IdOf(field->Native()), IdOf(field->BoundSpinner()->Native()));
        const Rgb face = LatchedFace(kButtonFace);
        tk_web_window_show((face.r << 16) | (face.g << 8) | face.b);
    }
    void Close() override { tk_web_window_close(); }
    void *Handle() const override { return reinterpret_cast<void *>(static_cast<std::intptr_t>(id_)); }

    int OnEvent(web::Event what, int a, int b, int c, const std::string &) override
    {
        if (what == web::Event::Closing) {
            owner_.NativeClosing();
            return 0;
        }
        if (what != web::Event::Shortcut)
            return 0;
        KeyChord chord{.letter = static_cast<char>(a), .shift = (b & 1) != 0};
        if (b & 2)
            chord = {.shift = chord.shift, .named = KeyChord::Named::PageUp};
        else if (b & 4)
            chord = {.shift = chord.shift, .named = KeyChord::Named::PageDown};
        return owner_.NativeShortcut(chord, c != 0) ? 1 : 0;
    }

private:
    Window &owner_;
    int id_;
    int width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<NativeWindow> MakeNativeWindow(Window &owner)
{
    return std::make_unique<WebWindow>(owner);
}

// The page has one window: its messages go to the page's one polite live region.
void Announce(Window &, const std::string &message)
{
    tk_web_announce(message.data(), static_cast<int>(message.size()));
}

}  // namespace tk
