// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/web/web_native.h"

namespace tk {

namespace {

// Shows a bevel as a page element whose variant is settled at construction from the design's edge:
// 0 for top, 1 for bottom, 2 for anything else. It takes no input: Handle ignores every event and
// answers 0.
class WebBevel : public web::WebNative<NativeBevel> {
public:
    WebBevel(const Control &owner, const Design &design)
        : WebNative(owner, kWebBevel,
                    design.edge == Edge::Top      ? 0
                    : design.edge == Edge::Bottom ? 1
                                                  : 2)
    {
    }

protected:
    int Handle(web::Event, int, int, int, const std::string &) override { return 0; }
};

}  // namespace

std::unique_ptr<NativeBevel> MakeNativeBevel(Control &owner, const Design &design)
{
    return std::make_unique<WebBevel>(owner, design);
}

}  // namespace tk
