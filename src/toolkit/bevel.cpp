#include "toolkit/bevel.h"

#include <QPainter>
#include <QWidget>

#include "toolkit/qt_bridge.h"
#include "toolkit/window.h"

namespace tk {

namespace {

class BevelWidget : public QWidget {
public:
    BevelWidget(Edge edge, QWidget *parent) : QWidget(parent), edge_(edge)
    {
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

}  // namespace

Bevel::Bevel(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), new BevelWidget(design.edge, WidgetOf(owner)), bounds, design)
{
}

}  // namespace tk
