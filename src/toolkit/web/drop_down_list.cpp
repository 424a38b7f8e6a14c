// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/drop_down_list.h"

#include "toolkit/rules/list_keys.h"
#include "toolkit/rules/popup_place.h"
#include "toolkit/rules/unicode_text.h"
#include "toolkit/web/web_native.h"

namespace tk {

namespace {

// The rows of the popup are as high as the design's items.
constexpr int kRowHeight = 13;
constexpr int kPopupFrame = 2;

// The list's text box, arrow and popup are drawn by toolkit.js, which keeps
// the text exactly as typed or pasted, line feeds and U+0000 included; what
// a key or an edit means is the DropDownList's and the rules'.
class WebList : public web::WebNative<NativeList> {
public:
    WebList(DropDownList &owner, const Design &design)
        : WebNative(owner, kWebList, 0, true), owner_(owner), rows_(design.dropDownCount)
    {
    }

    std::string Text() const override
    {
        web::Flush();
        return web::TakeText(tk_web_text(Id()));
    }
    void SetText(const std::string &text) override { web::Send(web::Change::SetText, Id(), {}, {text}); }
    void ShowCompletion(const std::string &text, int selectedFrom) override
    {
        web::Send(web::Change::Completion, Id(), {selectedFrom}, {text});
    }
    void SetItems(const std::vector<std::string> &items) override
    {
        // One block, each item ended by U+0000, which no item holds.
        std::string joined;
        for (const std::string &item : items)
            joined += item + '\0';
        count_ = static_cast<int>(items.size());
        web::Send(web::Change::Items, Id(), {count_}, {joined});
    }
    void SelectAllIfFocused() override { web::Send(web::Change::SelectAllIfFocused, Id()); }

protected:
    int Handle(web::Event what, int a, int b, int c, const std::string &text) override
    {
        switch (what) {
        case web::Event::Picked: owner_.NativePicked(a); break;
        case web::Event::ListKey: return ActOnKey(static_cast<ListKey>(a), b != 0, c);
        case web::Event::Typed: typed_ = text; break;
        case web::Event::KeyEdit:
            owner_.NativeKeyStarts();
            owner_.NativeTextChanged(text);
            owner_.NativeKeyEnds(typed_, a != 0);
            break;
        case web::Event::Changed: owner_.NativeTextChanged(text); break;
        case web::Event::Wheel: return owner_.NativeWheel(a, b != 0) ? 1 : 0;
        case web::Event::Removed: return Removed(text, a, b, c);
        case web::Event::Open: Open(a, b, c & 0xffff, c >> 16); break;
        case web::Event::Current: return owner_.CurrentIndex();
        case web::Event::AccessibleSetText: owner_.NativeAccessibleSetText(text); break;
        default: break;
        }
        return 0;
    }

private:
    // What the key means; the page does what the answer says to the popup:
    // 0 nothing (the box's key), 1 taken, 2 open or close, 3 pick the
    // current item, 4 + n: make item n the popup's current one.
    int ActOnKey(ListKey key, bool alt, int current)
    {
        const bool open = current >= -1;
        const ListKeyMeaning meaning = MeaningOfKey(key, alt, open, shown_);
        switch (meaning.action) {
        case ListAction::None: return 0;
        case ListAction::Step: owner_.NativeStep(meaning.by); return 1;
        case ListAction::Move: return 4 + SteppedItem(current, meaning.by, count_);
        case ListAction::Open:
        case ListAction::Close: return 2;
        case ListAction::Pick: return 3;
        }
        return 0;
    }

    // The part of TEXT Backspace (or Delete) removes with START to END
    // selected: its start, or its end when asked for (WHICH 1, 3).
    static int Removed(const std::string &text, int start, int end, int which)
    {
        std::u16string units;
        for (char32_t ch : DecodeUtf8(text)) {
            if (ch >= 0x10000) {
                units += static_cast<char16_t>(0xd800 + ((ch - 0x10000) >> 10));
                units += static_cast<char16_t>(0xdc00 + ((ch - 0x10000) & 0x3ff));
            } else {
                units += static_cast<char16_t>(ch);
            }
        }
        const TextRange range = which & 2 ? DeleteRange(units, {start, end}) : BackspaceRange(units, {start, end});
        return which & 1 ? range.end : range.start;
    }

    // Opens the popup where it fits in the page's visible part, given in the
    // window's pixels.
    void Open(int left, int top, int width, int height)
    {
        const PopupPlace place =
            PlacePopup(Geometry(), {left, top, width, height}, PopupRows(count_, rows_), kRowHeight, kPopupFrame);
        shown_ = place.rows;
        web::Flush();
        tk_web_popup(Id(), place.left, place.top, place.width, place.height, owner_.CurrentIndex());
    }

    DropDownList &owner_;
    int rows_;
    int count_ = 0;
    int shown_ = 0;
    std::string typed_;
};

}  // namespace

std::unique_ptr<NativeList> MakeNativeList(DropDownList &owner, const Design &design)
{
    return std::make_unique<WebList>(owner, design);
}

}  // namespace tk
