#include "toolkit/label.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

#include "toolkit/qt_bridge.h"
#include "toolkit/window.h"

namespace tk {

namespace {

QLabel *Text(const Label &l)
{
    return static_cast<QLabel *>(WidgetOf(l));
}

Qt::Alignment AlignmentOf(const Design &design)
{
    Qt::Alignment a = design.align == Align::Centre  ? Qt::AlignHCenter
                      : design.align == Align::Right ? Qt::AlignRight
                                                     : Qt::AlignLeft;
    return a | (design.fixed || design.vcentre ? Qt::AlignVCenter : Qt::AlignTop);
}

}  // namespace

Label::Label(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), new QLabel(WidgetOf(owner)), bounds, design),
      align_(design.align),
      fixed_(design.fixed)
{
    QLabel *label = Text(*this);
    // Plain text: a caption is never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(AlignmentOf(design));
    SetCaption(design.text);
}

void Label::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    Text(*this)->setText(QtText(caption_));
    if (!fixed_)
        FitToText();
}

void Label::FitToText()
{
    QLabel *label = Text(*this);
    const QFontMetrics metrics(label->font());
    const QSize text = metrics.size(0, label->text());
    const int width = text.width();
    const int height = std::max(text.height(), metrics.height());
    const int right = label->x() + label->width();
    const int left = align_ == Align::Right ? right - width : label->x();
    label->setGeometry(left, label->y(), width, height);
}

}  // namespace tk
