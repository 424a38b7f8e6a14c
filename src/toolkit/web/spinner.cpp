// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/spinner.h"

#include "toolkit/rules/spinner_repeat.h"
#include "toolkit/web/web_native.h"

namespace tk {

namespace {

// Two arrow elements in a spin button: its value the position, between the
// minimum and the maximum, read out whenever the position moves.
class WebSpinner : public web::WebNative<NativeSpinner> {
public:
    WebSpinner(Spinner &owner, const Design &design) : WebNative(owner, kWebSpinner), owner_(owner)
    {
        tk_web_spin(Id(), design.orientation == Orientation::Vertical, kSpinnerRepeatDelayMs, kSpinnerRepeatIntervalMs);
        tk_web_spin_position(Id(), design.position, design.min, design.max);
    }

    void SetArrowNames(const std::string &next, const std::string &prev) override
    {
        tk_web_arrow_names(Id(), next.data(), static_cast<int>(next.size()), prev.data(),
                           static_cast<int>(prev.size()));
    }
    void ShowPosition(int position) override { tk_web_spin_position(Id(), position, owner_.Min(), owner_.Max()); }

protected:
    int Handle(web::Event what, int a, int, int, const std::string &) override
    {
        const SpinDirection direction = a == 0 ? SpinDirection::Next : SpinDirection::Prev;
        if (what == web::Event::Arrow)
            owner_.NativeArrow(direction);
        else if (what == web::Event::AccessibleStep)
            owner_.NativeAccessibleStep(direction);
        return 0;
    }

private:
    Spinner &owner_;
};

}  // namespace

std::unique_ptr<NativeSpinner> MakeNativeSpinner(Spinner &owner, const Bounds &, const Design &design)
{
    return std::make_unique<WebSpinner>(owner, design);
}

}  // namespace tk
