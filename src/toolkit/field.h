// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A single-line text box, read-only or editable.
#pragma once

#include <functional>
#include <string>

#include "toolkit/control.h"

namespace tk {
class NativeField;
}

namespace tk {

class ButtonBase;
class Spinner;

// The keys a field offers its owner before it handles them itself.
enum class FieldKey { Up, Down, Home, End };

class Field : public Control {
public:
    Field(Window &owner, std::string name, const Bounds &bounds, const Design &design);

    std::string Text() const;
    void SetText(const std::string &text);
    bool ReadOnly() const { return readOnly_; }

    // The spinner whose arrows the up and down keys in this field work.
    void SetSpinner(Spinner *spinner) { spinner_ = spinner; }
    Spinner *BoundSpinner() const { return spinner_; }

    // The buttons that Home and End click while they are shown and enabled,
    // as a coefficient's range buttons set its ends.
    void SetEndButtons(ButtonBase *home, ButtonBase *end)
    {
        home_ = home;
        end_ = end;
    }

    // To a screen reader a field worked by a spinner or by range buttons is
    // a spin button, whose value is the number the field shows.
    bool SpinsToReader() const { return spinner_ || home_ || end_; }
    struct ReaderValue {
        double value = 0, min = 0, max = 0;
        // The range is known: from the range buttons while they are shown,
        // else from the spinner that writes its position into the field.
        bool ranged = false;
    };
    // False when the field shows no number.
    bool ReaderValueNow(ReaderValue &value) const;
    // Its range as a screen reader says it, "від 1,5 до 1,8"; empty without one.
    std::string ReaderRange() const;

    // Reported by the native field: up, down, Home or End without a
    // modifier. True when the key worked the bound spinner (up and down,
    // while it is shown and enabled) or clicked an end button, and must do
    // nothing else.
    bool NativeKey(FieldKey key);
    bool NativeArrowKey(SpinDirection direction)
    {
        return NativeKey(direction == SpinDirection::Next ? FieldKey::Up : FieldKey::Down);
    }

private:
    NativeField *field_;
    Spinner *spinner_ = nullptr;
    ButtonBase *home_ = nullptr;
    ButtonBase *end_ = nullptr;
    bool readOnly_;
};

}  // namespace tk
