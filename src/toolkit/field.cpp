// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/field.h"

#include "toolkit/native.h"
#include "toolkit/spinner.h"

namespace tk {

Field::Field(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), design), readOnly_(design.readOnly)
{
    auto native = MakeNativeField(*this, design);
    field_ = native.get();
    Attach(std::move(native), bounds);
    SetText(design.text);
}

std::string Field::Text() const
{
    return field_->Text();
}

void Field::SetText(const std::string &text)
{
    field_->SetText(text);
}

bool Field::NativeArrowKey(SpinDirection direction)
{
    if (!spinner_)
        return false;
    spinner_->Step(direction);
    return true;
}

}  // namespace tk
