// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QStringDecoder>
#include <QWidget>

#include "toolkit/native.h"
#include "toolkit/qt/qt_bridge.h"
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
    return static_cast<QWidget *>(control.Native().Handle());
}

QWidget *WidgetOf(const Window &window)
{
    return static_cast<QWidget *>(window.Native().Handle());
}

QWidget *FormWidgetOf(const Window &window)
{
    return WidgetOf(window);
}

}  // namespace tk
