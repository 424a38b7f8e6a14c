// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <string>
#include <vector>

#include "toolkit/field.h"
#include "toolkit/rules/latched_face.h"
#include "toolkit/rules/tab_order.h"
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
// Where the keyboard focus goes in it is the toolkit's tab order: the page
// reports Tab and Shift+Tab, and the window moves the focus itself.
class WebWindow : public NativeWindow, public web::WebElement {
public:
    explicit WebWindow(Window &owner) : owner_(owner), id_(web::NewElement())
    {
        web::Send(web::Change::Create, id_, {kWebForm, 0});
        web::Register(id_, this);
    }
    ~WebWindow() override
    {
        web::Unregister(id_);
        web::Send(web::Change::Destroy, id_);
        web::Flush();
    }

    void SetCaption(const std::string &caption) override { web::Send(web::Change::WindowCaption, id_, {}, {caption}); }
    void SetClientSize(int width, int height) override
    {
        width_ = width;
        height_ = height;
        web::Send(web::Change::WindowSize, id_, {width, height});
    }
    int ClientWidth() const override { return width_; }
    int ClientHeight() const override { return height_; }

    // The browser's own order, by which it enters the page's window from
    // elsewhere, is the same.
    void SetTabOrder(const std::vector<NativeControl *> &order) override
    {
        order_.clear();
        order_.reserve(order.size());
        for (const NativeControl *native : order)
            order_.push_back(IdOf(*native));
        web::Send(web::Change::TabOrder, id_, order_);
    }

    // The control of element ID is being hidden or disabled: if it holds
    // the focus, the focus goes on to the next that can take it, else the
    // window keeps it.
    void FocusLeaving(int id)
    {
        if (!shown_)
            return;
        web::Flush();
        if (tk_web_focused() != id)
            return;
        const int next = FocusAfterLeaving(FocusableNow(), PositionOf(id));
        tk_web_focus(next >= 0 ? order_[static_cast<std::size_t>(next)] : id_);
    }

    void Show() override
    {
        // A field worked by a spinner's keys is a spin button to a screen
        // reader: its value the spinner's position.
        for (const auto &control : owner_.Controls())
            if (const auto *field = dynamic_cast<const Field *>(control.get()); field && field->BoundSpinner())
                web::Send(web::Change::ValueOf, IdOf(field->Native()), {IdOf(field->BoundSpinner()->Native())});
        const Rgb face = LatchedFace(kButtonFace);
        // The first control that can take the focus is given it, as by Tab.
        const int first = FirstInTabOrder(FocusableNow());
        shown_ = true;
        web::Flush();
        tk_web_window_show((face.r << 16) | (face.g << 8) | face.b,
                           first >= 0 ? order_[static_cast<std::size_t>(first)] : 0);
    }
    void Close() override
    {
        web::Flush();
        tk_web_window_close();
    }
    void *Handle() const override { return reinterpret_cast<void *>(static_cast<std::intptr_t>(id_)); }

    int OnEvent(web::Event what, int a, int b, int c, const std::string &) override
    {
        if (what == web::Event::Closing) {
            owner_.NativeClosing();
            return 0;
        }
        if (what == web::Event::Tab) {
            const int next = NextInTabOrder(FocusableNow(), PositionOf(b), a != 0);
            if (next < 0)
                return 0;
            web::Flush();
            tk_web_focus(order_[static_cast<std::size_t>(next)]);
            return 1;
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
    std::vector<bool> FocusableNow() const
    {
        std::vector<bool> can;
        can.reserve(order_.size());
        for (int id : order_) {
            const web::WebElement *element = web::ElementOf(id);
            can.push_back(element && element->CanTakeFocus());
        }
        return can;
    }

    // The position of element ID in the tab order, or -1.
    int PositionOf(int id) const
    {
        for (std::size_t i = 0; id != 0 && i < order_.size(); ++i)
            if (order_[i] == id)
                return static_cast<int>(i);
        return -1;
    }

    Window &owner_;
    int id_;
    int width_ = 0, height_ = 0;
    std::vector<int> order_;  // the tab order, by element number
    bool shown_ = false;
};

}  // namespace

void web::FocusLeaving(const Window &window, int id)
{
    static_cast<WebWindow &>(window.Native()).FocusLeaving(id);
}

std::unique_ptr<NativeWindow> MakeNativeWindow(Window &owner)
{
    return std::make_unique<WebWindow>(owner);
}

// The page has one window: its messages go to the page's one polite live
// region, after the changes that led to them are on the page.
void Announce(Window &, const std::string &message)
{
    web::Flush();
    tk_web_announce(message.data(), static_cast<int>(message.size()));
}

}  // namespace tk
