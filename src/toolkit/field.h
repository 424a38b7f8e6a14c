// A single-line text box, read-only or editable.
#pragma once

#include <functional>
#include <string>

#include "toolkit/control.h"

namespace tk {

class Spinner;

class Field : public Control {
public:
    Field(Window &owner, std::string name, const Bounds &bounds, const Design &design);

    std::string Text() const;
    void SetText(const std::string &text);
    bool ReadOnly() const;

    // The spinner whose arrows the up and down keys in this field work.
    void SetSpinner(Spinner *spinner) { spinner_ = spinner; }
    Spinner *BoundSpinner() const { return spinner_; }

private:
    Spinner *spinner_ = nullptr;
};

}  // namespace tk
