// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A pair of arrows with an integer position between a minimum and a maximum.
#pragma once

#include <functional>

#include "toolkit/control.h"

namespace tk {

class Field;

class Spinner : public Control {
public:
    Spinner(Window &owner, std::string name, const Bounds &bounds, const Design &design);

    int Position() const { return position_; }
    // Moves the position from code: writes the bound field, reports nothing.
    void SetPosition(int position);
    Field *Associate() const { return associate_; }

    void Unbind() override;

    // The position moved by one: an arrow was clicked, or an arrow key pressed
    // in the bound field. An arrow towards an end already reached reports
    // nothing. A bound field holds the new position by then.
    std::function<void(Control *, SpinDirection)> OnClick;

    // What an arrow does: moves the position by one unless that end is
    // reached, writes the bound field, then reports the click.
    void Step(SpinDirection direction);
    // Reported by the native spinner: a click on an arrow.
    void NativeArrow(SpinDirection direction) { Step(direction); }
    // A screen reader pressed an arrow: the same step, run from the event loop.
    void NativeAccessibleStep(SpinDirection direction);

    // The names a screen reader speaks for the two arrows.
    void SetArrowNames(const std::string &next, const std::string &prev);

    int Min() const { return min_; }
    int Max() const { return max_; }
    Orientation Direction() const { return orientation_; }
    // Finds the field named in the design; called once the design is complete.
    void BindAssociate();

private:
    void WriteAssociate();

    int min_, max_, position_;
    Orientation orientation_;
    std::string associateName_;
    Field *associate_ = nullptr;
};

}  // namespace tk
