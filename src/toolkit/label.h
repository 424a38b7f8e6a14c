// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Static text. A label sizes itself to its text unless it is fixed; a fixed
// label keeps its box and centres its text vertically in it. A right-aligned
// label that sizes itself keeps its right edge. That box, in design units, is
// what the label reports; on screen, where its text runs wider or taller in
// the font and at the scale in use, it is shown in a box grown to hold it,
// inside the window (toolkit/rules/label_fit.h).
#pragma once

#include <string>

#include "toolkit/control.h"

namespace tk {
class NativeLabel;
}

namespace tk {

class Label : public Control {
public:
    Label(Window &owner, std::string name, const Bounds &bounds, const Design &design);

    const std::string &Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // The edge its text is aligned to.
    Align Alignment() const { return align_; }

    bool Windowed() const override { return false; }

protected:
    std::string AccessibleCaption() const override { return caption_; }

private:
    void ShowCaption();
    void FitToText();

    NativeLabel *label_;
    std::string caption_;
    Align align_;
    bool fixed_;
    bool announce_;
};

}  // namespace tk
