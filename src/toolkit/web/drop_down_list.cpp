// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/drop_down_list.h"
#include "toolkit/web/web_native.h"

namespace tk {

namespace {

// The list's text, its arrow and its popup are drawn by toolkit.js, which
// keeps the text exactly as typed or pasted, line feeds and U+0000
// included; what an edit means is asked of the owner.
class WebList : public web::WebNative<NativeList> {
public:
    WebList(DropDownList &owner, const Design &design) : WebNative(owner, kWebList), owner_(owner)
    {
        tk_web_rows(Id(), design.dropDownCount);
    }

    std::string Text() const override { return web::TakeText(tk_web_text(Id())); }
    void SetText(const std::string &text) override
    {
        tk_web_set_text(Id(), text.data(), static_cast<int>(text.size()));
    }
    void SetItems(const std::vector<std::string> &items) override
    {
        // One block, each item ended by U+0000, which no item holds.
        std::string joined;
        for (const std::string &item : items)
            joined += item + '\0';
        tk_web_items(Id(), joined.data(), static_cast<int>(joined.size()), static_cast<int>(items.size()));
    }
    void SelectAllIfFocused() override { tk_web_select_all_if_focused(Id()); }

protected:
    int Handle(web::Event what, int a, int, int, const std::string &text) override
    {
        switch (what) {
        case web::Event::Picked: owner_.NativePicked(a); break;
        case web::Event::Step: owner_.NativeStep(a); break;
        case web::Event::Edited: owner_.NativeEdited(); break;
        case web::Event::Completion: return owner_.CompletionFor(text);
        case web::Event::AccessibleSetText: owner_.NativeAccessibleSetText(text); break;
        default: break;
        }
        return 0;
    }

private:
    DropDownList &owner_;
};

}  // namespace

std::unique_ptr<NativeList> MakeNativeList(DropDownList &owner, const Design &design)
{
    return std::make_unique<WebList>(owner, design);
}

}  // namespace tk
