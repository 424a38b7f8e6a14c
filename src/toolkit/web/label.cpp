// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/label.h"
#include "toolkit/web/web_native.h"

namespace tk {

namespace {

class WebLabel : public web::WebNative<NativeLabel> {
public:
    WebLabel(const Label &owner, const Design &design) : WebNative(owner, kWebLabel)
    {
        const int align = design.align == Align::Centre ? 1 : design.align == Align::Right ? 2 : 0;
        tk_web_align(Id(), align, design.fixed || design.vcentre);
    }

    void SetCaption(const std::string &caption) override
    {
        tk_web_caption(Id(), caption.data(), static_cast<int>(caption.size()));
    }

    TextSize MeasureCaption() const override
    {
        const int packed = tk_web_measure(Id());
        return {packed & 0xffff, packed >> 16};
    }

protected:
    int Handle(web::Event, int, int, int, const std::string &) override { return 0; }
};

}  // namespace

std::unique_ptr<NativeLabel> MakeNativeLabel(Label &owner, const Design &design)
{
    return std::make_unique<WebLabel>(owner, design);
}

}  // namespace tk
