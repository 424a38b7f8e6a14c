// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/buttons.h"
#include "toolkit/web/web_native.h"

namespace tk {

namespace {

// A button element that never takes the focus; a latching one is a toggle
// button to a screen reader (aria-pressed).
class WebButton : public web::WebNative<NativeButton> {
public:
    WebButton(ButtonBase &owner, bool latching)
        : WebNative(owner, latching ? kWebLatchButton : kWebButton), owner_(owner)
    {
    }

    void SetCaption(const std::string &caption) override { web::Send(web::Change::Caption, Id(), {}, {caption}); }
    void ShowDown(bool down) override { web::Send(web::Change::Down, Id(), {down}); }

protected:
    int Handle(web::Event what, int a, int b, int c, const std::string &) override
    {
        switch (what) {
        case web::Event::MouseDown: owner_.NativeMouseDown(web::MouseOf(a, b, c)); break;
        case web::Event::Click: owner_.NativeClick(); break;
        case web::Event::AccessibleClick: owner_.NativeAccessibleClick(); break;
        default: break;
        }
        return 0;
    }

private:
    ButtonBase &owner_;
};

}  // namespace

std::unique_ptr<NativeButton> MakeNativeButton(ButtonBase &owner, const Design &, bool latching)
{
    return std::make_unique<WebButton>(owner, latching);
}

}  // namespace tk
