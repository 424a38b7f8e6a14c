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

class Spinner;

class Field : public Control {
public:
    Field(Window &owner, std::string name, const Bounds &bounds, const Design &design);

    std::string Text() const;
    void SetText(const std::string &text);
    bool ReadOnly() const { return readOnly_; }

    // The spinner whose arrows the up and down keys in this field work.
    void SetSpinner(Spinner *spinner) { spinner_ = spinner; }
    Spinner *BoundSpinner() const { return spinner_; }

    // Reported by the native field: the up or down key. True when the key
    // worked the bound spinner and must do nothing else.
    bool NativeArrowKey(SpinDirection direction);

private:
    NativeField *field_;
    Spinner *spinner_ = nullptr;
    bool readOnly_;
};

}  // namespace tk
