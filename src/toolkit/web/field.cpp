// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/field.h"
#include "toolkit/web/web_native.h"

namespace tk {

namespace {

// Joins a Field to its text box on the page, which holds the text; no copy is kept here. SetText
// queues a change, Text asks the page, and keys go to the owner, whose answer returns as 1 or 0.
class WebField : public web::WebNative<NativeField> {
public:
    WebField(Field &owner, const Design &design) : WebNative(owner, kWebField, design.buttonFace, true), owner_(owner)
    {
        web::Send(web::Change::ReadOnly, Id(), {design.readOnly});
    }

    std::string Text() const override
    {
        // Without the flush, a SetText still in the queue would be missed and the old text read.
        web::Flush();
        return web::TakeText(tk_web_text(Id()));
    }
    void SetText(const std::string &text) override { web::Send(web::Change::SetText, Id(), {}, {text}); }

protected:
    int Handle(web::Event what, int a, int, int, const std::string &) override
    {
        // The range is checked before the cast, so a number outside FieldKey never reaches the
        // owner.
        if (what == web::Event::FieldKey && a >= 0 && a <= static_cast<int>(FieldKey::End))
            return owner_.NativeKey(static_cast<FieldKey>(a)) ? 1 : 0;
        return 0;
    }

private:
    Field &owner_;
};

}  // namespace

std::unique_ptr<NativeField> MakeNativeField(Field &owner, const Design &design)
{
    return std::make_unique<WebField>(owner, design);
}

}  // namespace tk
