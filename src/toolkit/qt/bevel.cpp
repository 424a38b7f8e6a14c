// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPainter>
#include <QWidget>

#include "toolkit/qt/qt_native.h"

namespace tk {

namespace {

// Draws an etched two-pixel line along one edge of a widget: MakeNativeBevel wraps a BevelWidget,
// a child of the owner's form widget, in a QtBevel, and the design's edge, fixed at construction,
// decides what each paint draws.
class BevelWidget : public QWidget {
public:
    BevelWidget(Edge edge, QWidget *parent) : QWidget(parent), edge_(edge)
    {
        // The widget may cover far more than its line, and clicks inside its rectangle must still
        // reach what lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // An etched line: the shadow, and the highlight one pixel further in.
        QPainter p(this);
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        const int w = width(), h = height();
        switch (edge_) {
        case Edge::Top:
            p.setPen(shadow), p.drawLine(0, 0, w - 1, 0);
            p.setPen(light), p.drawLine(0, 1, w - 1, 1);
            break;
        case Edge::Bottom:
            // Counted from the height so both rows fit: at height 10 the shadow is at y = 8, the
            // highlight at y = 9.
            p.setPen(shadow), p.drawLine(0, h - 2, w - 1, h - 2);
            p.setPen(light), p.drawLine(0, h - 1, w - 1, h - 1);
            break;
        case Edge::Left:
            p.setPen(shadow), p.drawLine(0, 0, 0, h - 1);
            p.setPen(light), p.drawLine(1, 0, 1, h - 1);
            break;
        }
    }

private:
    Edge edge_;
};

class QtBevel : public QtNative<NativeBevel, BevelWidget> {
public:
    QtBevel(Control &owner, const Design &design)
        : QtNative(owner, new BevelWidget(design.edge, FormWidgetOf(owner.Owner())))
    {
    }
    // BevelWidget keeps no pointer to its owner, so it has none to clear.
    void Detach() override {}
};

}  // namespace

std::unique_ptr<NativeBevel> MakeNativeBevel(Control &owner, const Design &design)
{
    return std::make_unique<QtBevel>(owner, design);
}

}  // namespace tk
