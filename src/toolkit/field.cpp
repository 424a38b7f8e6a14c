// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/field.h"

#include "toolkit/buttons.h"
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

bool Field::NativeKey(FieldKey key)
{
    if (key == FieldKey::Up || key == FieldKey::Down) {
        if (!spinner_ || !spinner_->Visible() || !spinner_->Enabled())
            return false;
        spinner_->Step(key == FieldKey::Up ? SpinDirection::Next : SpinDirection::Prev);
        return true;
    }
    ButtonBase *button = key == FieldKey::Home ? home_ : end_;
    if (!button || !button->Visible() || !button->Enabled())
        return false;
    button->Click();
    return true;
}

}  // namespace tk
