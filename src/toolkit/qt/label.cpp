// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

#include "toolkit/label.h"
#include "toolkit/qt/qt_native.h"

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
    QtLabel(Label &owner, const Design &design) : QtNative(owner, new QLabel(FormWidgetOf(owner.Owner())))
    {
        // Plain text: a caption is never read as markup.
        widget_->setTextFormat(Qt::PlainText);
        widget_->setAlignment(AlignmentOf(design));
    }

    void SetCaption(const std::string &caption) override { widget_->setText(QtText(caption)); }

    TextSize MeasureCaption() const override
    {
        const QFontMetrics metrics(widget_->font());
        const QSize text = metrics.size(0, widget_->text());
        return {text.width(), std::max(text.height(), metrics.height())};
    }

    void Detach() override {}
};

}  // namespace

std::unique_ptr<NativeLabel> MakeNativeLabel(Label &owner, const Design &design)
{
    return std::make_unique<QtLabel>(owner, design);
}

}  // namespace tk
