// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/field.h"

#include "toolkit/buttons.h"
#include "toolkit/native.h"
#include "toolkit/number_text.h"
#include "toolkit/spinner.h"

namespace tk {

// Passes text to and from a native box, and lets a spinner or a pair of end buttons work the field
// from the keyboard. The same bound controls supply the range told to a screen reader: the buttons
// through their captions, the spinner through its limits. Once either button is bound, the spinner
// is no longer used for the range, even while the buttons are hidden.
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

namespace {

bool Shown(const ButtonBase *button)
{
    return button && button->Visible();
}

bool NumberOf(const std::string &text, double &number)
{
    try {
        // The assignment happens only after a successful conversion, so a text that is no number
        // leaves the caller's value untouched.
        number = StrToFloat(text);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

}  // namespace

bool Field::ReaderValueNow(ReaderValue &value) const
{
    value = {};
    if (!NumberOf(Text(), value.value))
        return false;
    // Until a range is found both ends equal the value, so a caller that ignores ranged still gets
    // consistent numbers.
    value.min = value.max = value.value;
    double min = 0, max = 0;
    if (Shown(home_) && Shown(end_)) {
        // Both captions must be numbers, or neither end is used. With a comma as separator, text
        // 1,6 and captions 1,5 and 1,8 give value 1.6, min 1.5 and max 1.8.
        value.ranged = NumberOf(home_->Caption(), min) && NumberOf(end_->Caption(), max);
        if (value.ranged) {
            value.min = min;
            value.max = max;
        }
    } else if (!home_ && !end_ && spinner_ && spinner_->Associate() == this) {
        value.ranged = true;
        value.min = spinner_->Min();
        value.max = spinner_->Max();
    }
    return true;
}

std::string Field::ReaderRange() const
{
    if (Shown(home_) && Shown(end_))
        return "від " + home_->Caption() + " до " + end_->Caption();
    if (!home_ && !end_ && spinner_ && spinner_->Associate() == this)
        return "від " + IntToStr(spinner_->Min()) + " до " + IntToStr(spinner_->Max());
    return {};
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
    // False leaves the key to the text box, so Home and End still move the cursor there.
    if (!button || !button->Visible() || !button->Enabled())
        return false;
    button->Click();
    return true;
}

}  // namespace tk
