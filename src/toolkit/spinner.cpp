// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/spinner.h"

#include <algorithm>

#include "toolkit/field.h"
#include "toolkit/handler_guard.h"
#include "toolkit/native.h"
#include "toolkit/number_text.h"
#include "toolkit/window.h"

namespace tk {

// Keeps a position within the design's limits and shows it in the native spinner and, once bound,
// in a field. SetPosition clamps what it is given, while Step drops a move past an end; both
// finish through WriteAssociate, so the two displays change together. The minimum must not exceed
// the maximum, as std::clamp requires.
Spinner::Spinner(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), design),
      min_(design.min),
      max_(design.max),
      position_(std::clamp(design.position, design.min, design.max)),
      orientation_(design.orientation),
      associateName_(design.associate)
{
    Attach(MakeNativeSpinner(*this, bounds, design), bounds);
    // Until the window names them after what they change.
    SetArrowNames("Більше", "Менше");
}

void Spinner::BindAssociate()
{
    if (associateName_.empty())
        return;
    // A control of another type casts to null, and the spinner then works without a field.
    associate_ = dynamic_cast<Field *>(Owner().FindControl(associateName_));
    if (associate_)
        associate_->SetSpinner(this);
}

void Spinner::SetPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
    WriteAssociate();
}

void Spinner::WriteAssociate()
{
    static_cast<NativeSpinner &>(Native()).ShowPosition(position_);
    if (associate_)
        associate_->SetText(IntToStr(position_));
}

void Spinner::NativeAccessibleStep(SpinDirection direction)
{
    Later([this, direction] { Step(direction); });
}

void Spinner::SetArrowNames(const std::string &next, const std::string &prev)
{
    static_cast<NativeSpinner &>(Native()).SetArrowNames(next, prev);
}

void Spinner::Step(SpinDirection direction)
{
    const int moved = direction == SpinDirection::Next ? position_ + 1 : position_ - 1;
    if (moved < min_ || moved > max_)
        return;
    // The position and the field are written before OnClick runs, so a handler calling Position()
    // after a Next step from 4 reads 5.
    Dispatch([this, moved, direction] {
        position_ = moved;
        WriteAssociate();
        if (OnClick)
            OnClick(this, direction);
    });
}

void Spinner::Unbind()
{
    Control::Unbind();
    OnClick = nullptr;
}

}  // namespace tk
