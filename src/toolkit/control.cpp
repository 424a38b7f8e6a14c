#include "toolkit/control.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QStringDecoder>
#include <QWidget>

#include "toolkit/qt_bridge.h"
#include "toolkit/window.h"

namespace tk {

QFont QtFont(const FontSpec &design)
{
    QFont font;
    const bool designFace = design.face == "MS Sans Serif" || design.face == "Arial";
    if (designFace) {
        // The design's faces are not on a free desktop; Liberation Sans has
        // Arial's metrics, so the texts fit the boxes they were laid out in.
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    } else {
        font.setFamilies({QtText(design.face)});
    }
    // MS Sans Serif runs a little narrower than Arial: without this the
    // longest captions would overrun their boxes.
    if (design.face == "MS Sans Serif")
        font.setStretch(97);
    font.setPixelSize(design.height);
    font.setBold(design.bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString QtText(const std::string &utf8)
{
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

QColor QtColor(Color color)
{
    if (color.system)
        return QApplication::palette().color(QPalette::WindowText);
    return QColor(color.r, color.g, color.b);
}

MouseArgs MouseArgsOf(const QMouseEvent &event)
{
    const QPoint at = event.position().toPoint();
    switch (event.button()) {
    case Qt::RightButton: return {MouseButton::Right, at.x(), at.y()};
    case Qt::MiddleButton: return {MouseButton::Middle, at.x(), at.y()};
    default: return {MouseButton::Left, at.x(), at.y()};
    }
}

QWidget *WidgetOf(const Control &control)
{
    return control.widget_;
}

Control::Control(Window &owner, std::string name, QWidget *widget, const Bounds &bounds, const Design &design)
    : widget_(widget), font_(design.font), owner_(owner), describedBy_(design.describedBy), name_(std::move(name))
{
    widget_->setObjectName(QtText(name_));
    widget_->setFont(QtFont(font_));
    widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    if (!font_.color.system)
        ApplyFontColor();
    SetVisible(design.visible);
    SetEnabled(design.enabled);
}

Control::~Control() = default;

void Control::SetVisible(bool visible)
{
    visible_ = visible;
    widget_->setVisible(visible);
}

void Control::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    widget_->setEnabled(enabled);
}

int Control::Left() const
{
    return widget_->x();
}
int Control::Top() const
{
    return widget_->y();
}
int Control::Width() const
{
    return widget_->width();
}
int Control::Height() const
{
    return widget_->height();
}

void Control::SetTop(int top)
{
    widget_->move(widget_->x(), top);
}

void Control::SetFontColor(Color color)
{
    font_.color = color;
    ApplyFontColor();
}

void Control::ApplyFontColor()
{
    QPalette palette = widget_->palette();
    const QColor c = QtColor(font_.color);
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::ButtonText, c);
    palette.setColor(QPalette::Text, c);
    widget_->setPalette(palette);
}

}  // namespace tk
