// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A check box with its caption to the right.
#pragma once

#include <functional>

#include "toolkit/control.h"

namespace tk {
class NativeCheckBox;
}

namespace tk {

class CheckBox : public Control {
public:
    CheckBox(Window &owner, std::string name, const Bounds &bounds, const Design &design);

    const std::string &Caption() const { return caption_; }
    void SetCaption(std::string caption);

    bool Checked() const { return checked_; }
    // A change of the tick from code reports a click, as one by the user does.
    void SetChecked(bool checked);

    void Unbind() override;

    // Every change of the tick, whoever made it.
    std::function<void(Control *)> OnClick;
    // A mouse button released after a press on the box; a left click has
    // toggled the tick by then.
    std::function<void(Control *, const MouseArgs &)> OnMouseUp;
    // The space bar has toggled the tick (no mouse-up follows).
    std::function<void(Control *)> OnKeyToggle;

    // Reported by the native check box; not for handlers.
    void NativeToggled(bool checked);
    void NativeMouseUp(const MouseArgs &mouse);
    void NativeKeyToggle();
    // A screen reader toggled the box: the space bar's toggle, run from the
    // event loop (the tick changes, a click and a key toggle are reported).
    void NativeAccessibleToggle();

protected:
    std::string AccessibleCaption() const override { return caption_; }

private:
    NativeCheckBox *box_;
    std::string caption_;
    bool checked_ = false;
};

}  // namespace tk
