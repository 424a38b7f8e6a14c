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
        web::Send(web::Change::Spin, Id(),
                  {design.orientation == Orientation::Vertical, kSpinnerRepeatDelayMs, kSpinnerRepeatIntervalMs});
        web::Send(web::Change::SpinPosition, Id(), {design.position, design.min, design.max});
    }

    void SetArrowNames(const std::string &next, const std::string &prev) override
    {
        web::Send(web::Change::ArrowNames, Id(), {}, {next, prev});
    }
    void ShowPosition(int position) override
    {
        web::Send(web::Change::SpinPosition, Id(), {position, owner_.Min(), owner_.Max()});
    }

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
