// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "toolkit/label.h"
#include "toolkit/qt/qt_native.h"
#include "toolkit/rules/label_fit.h"

namespace tk {

namespace {

Qt::Alignment AlignmentOf(const Design &design)
{
    Qt::Alignment a = design.align == Align::Centre  ? Qt::AlignHCenter
                      : design.align == Align::Right ? Qt::AlignRight
                                                     : Qt::AlignLeft;
    return a | (design.fixed || design.vcentre ? Qt::AlignVCenter : Qt::AlignTop);
}

class QtLabel : public QtNative<NativeLabel, QLabel> {
public:
    QtLabel(Label &owner, const Design &design)
        : QtNative(owner, new QLabel(FormWidgetOf(owner.Owner()))),
          window_(owner.Owner()),
          align_(design.align),
          vcentre_(design.fixed || design.vcentre)
    {
        // Plain text: a caption is never read as markup.
        widget_->setTextFormat(Qt::PlainText);
        widget_->setAlignment(AlignmentOf(design));
    }

    // The toolkit's box; the widget stands where the text fits (Place).
    Bounds Geometry() const override { return bounds_; }
    void SetGeometry(const Bounds &bounds) override
    {
        bounds_ = bounds;
        Place();
    }

    void SetCaption(const std::string &caption) override
    {
        widget_->setText(QtText(caption));
        toFit_ = QtText(std::string(TextToFit(caption, align_)));
        Place();
    }

    void SetFont(const FontSpec &font) override
    {
        QtNative::SetFont(font);
        Place();
    }

    TextSize MeasureCaption() const override
    {
        const QFontMetrics metrics(widget_->font());
        const QSize text = metrics.size(0, widget_->text());
        return {text.width(), std::max(text.height(), metrics.height())};
    }

    void Detach() override {}

private:
    // The toolkit's box, grown where the text runs wider or taller in the
    // label's font, and kept inside the window.
    void Place()
    {
        const QSizeF text = QFontMetricsF(widget_->font(), widget_).size(0, toFit_);
        const TextSize needed{static_cast<int>(std::ceil(text.width())), static_cast<int>(std::ceil(text.height()))};
        const Bounds b = FitLabel(bounds_, needed, align_, vcentre_, {window_.ClientWidth(), window_.ClientHeight()});
        widget_->setGeometry(b.left, b.top, b.width, b.height);
    }

    const Window &window_;
    Align align_;
    bool vcentre_;
    Bounds bounds_{};
    QString toFit_;  // the part of the caption that must fit its box
};

}  // namespace

std::unique_ptr<NativeLabel> MakeNativeLabel(Label &owner, const Design &design)
{
    return std::make_unique<QtLabel>(owner, design);
}

}  // namespace tk
