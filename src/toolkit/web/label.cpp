// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/label.h"

#include "toolkit/rules/label_fit.h"
#include "toolkit/web/web_native.h"
#include "toolkit/window.h"

namespace tk {

namespace {

// The label reports the toolkit's box; its element stands where the text
// fits in the browser's face (toolkit/rules/label_fit.h).
class WebLabel : public web::WebNative<NativeLabel> {
public:
    WebLabel(const Label &owner, const Design &design)
        : WebNative(owner, kWebLabel),
          window_(owner.Owner()),
          align_(design.align),
          vcentre_(design.fixed || design.vcentre)
    {
        const int align = align_ == Align::Centre ? 1 : align_ == Align::Right ? 2 : 0;
        web::Send(web::Change::Align, Id(), {align, vcentre_});
    }

    Bounds Geometry() const override { return bounds_; }
    void SetGeometry(const Bounds &bounds) override
    {
        bounds_ = bounds;
        Place();
    }

    void SetCaption(const std::string &caption) override
    {
        caption_ = caption;
        web::Send(web::Change::Caption, Id(), {}, {caption});
        Remeasure();
    }

    void SetFont(const FontSpec &font) override
    {
        WebNative::SetFont(font);
        // A new colour leaves the text's size as it is.
        const bool resized = font.face != font_.face || font.height != font_.height || font.bold != font_.bold;
        font_ = font;
        if (resized)
            Remeasure();
    }

    TextSize MeasureCaption() const override { return fitted_ == caption_ ? fits_ : Measure(caption_); }

protected:
    int Handle(web::Event, int, int, int, const std::string &) override { return 0; }

private:
    TextSize Measure(std::string_view text) const
    {
        // An empty text takes no room.
        if (text.empty())
            return {};
        const int packed = tk_web_measure(font_.face.data(), static_cast<int>(font_.face.size()), font_.height,
                                          font_.bold, text.data(), static_cast<int>(text.size()));
        return {packed & 0xffff, packed >> 16};
    }

    // The part of the caption that must fit, measured anew.
    void Remeasure()
    {
        fitted_ = TextToFit(caption_, align_);
        fits_ = Measure(fitted_);
        Place();
    }

    // The toolkit's box, grown where the text runs wider or taller in the
    // label's face, and kept inside the window.
    void Place()
    {
        const Bounds b = FitLabel(bounds_, fits_, align_, vcentre_, {window_.ClientWidth(), window_.ClientHeight()});
        WebNative::Place(b);
    }

    const Window &window_;
    Align align_;
    bool vcentre_;
    Bounds bounds_{};
    FontSpec font_{.face = {}};
    std::string caption_;
    std::string fitted_;  // the part of the caption that must fit its box
    TextSize fits_{};     // its size
};

}  // namespace

std::unique_ptr<NativeLabel> MakeNativeLabel(Label &owner, const Design &design)
{
    return std::make_unique<WebLabel>(owner, design);
}

}  // namespace tk
