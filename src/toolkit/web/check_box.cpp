// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/check_box.h"
#include "toolkit/web/web_native.h"

namespace tk {

namespace {

// Joins a CheckBox to its element on the page. Captions and ticks go out as queued changes, which
// reach the page at the next flush; events come back through Handle, which passes them to the
// owner and keeps no checked state here.
class WebCheckBox : public web::WebNative<NativeCheckBox> {
public:
    explicit WebCheckBox(CheckBox &owner) : WebNative(owner, kWebCheckBox, 0, true), owner_(owner) {}

    void SetCaption(const std::string &caption) override { web::Send(web::Change::Caption, Id(), {}, {caption}); }
    void ShowChecked(bool checked) override { web::Send(web::Change::Checked, Id(), {checked}); }

protected:
    int Handle(web::Event what, int a, int b, int c, const std::string &) override
    {
        switch (what) {
        // The numbers mean something different for each event: here a is a flag, for MouseUp all
        // three describe the mouse.
        case web::Event::Toggled: owner_.NativeToggled(a != 0); break;
        case web::Event::MouseUp: owner_.NativeMouseUp(web::MouseOf(a, b, c)); break;
        case web::Event::KeyToggle: owner_.NativeKeyToggle(); break;
        case web::Event::AccessibleToggle: owner_.NativeAccessibleToggle(); break;
        default: break;
        }
        return 0;
    }

private:
    // Held by reference, so the check box must outlive this object.
    CheckBox &owner_;
};

}  // namespace

std::unique_ptr<NativeCheckBox> MakeNativeCheckBox(CheckBox &owner, const Design &)
{
    return std::make_unique<WebCheckBox>(owner);
}

}  // namespace tk
