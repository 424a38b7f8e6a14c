// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/qt/title_bar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QStylePainter>
#include <QWidget>
#include <QWindow>

namespace tk {

namespace {

// The bar is drawn and hit-tested by the style, as a sub-window's title bar
// is; the style draws only the buttons the option's flags name.
class TitleBar : public QWidget {
public:
    explicit TitleBar(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("TitleBar"));
        setFocusPolicy(Qt::NoFocus);
        // Must come before Follow, which keeps the height it finds.
        setFixedHeight(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
        // The bar learns of the window's new size, title and icon through this filter.
        window->installEventFilter(this);
        Follow();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionTitleBar option = Option();
        // Sunken only while the pointer is on the pressed button, so the drawing shows whether
        // letting go would act.
        if (pressed_ != QStyle::SC_None && over_) {
            option.activeSubControls = pressed_;
            option.state |= QStyle::State_Sunken;
        }
        painter.drawComplexControl(QStyle::CC_TitleBar, option);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QStyle::SubControl hit = Hit(event->position().toPoint());
        // The press only arms the button; the window is minimised or closed on release.
        if (hit == QStyle::SC_TitleBarMinButton || hit == QStyle::SC_TitleBarCloseButton) {
            pressed_ = hit;
            over_ = true;
            // The window handle is null until the native window exists; a press then does nothing.
            // During a move pressed_ stays SC_None, so the mouse handlers below ignore what
            // follows.
            update();
        } else if (QWindow *handle = window()->windowHandle()) {
            // Anywhere else the bar moves the window, as a frame's does.
            handle->startSystemMove();
        }
    }

    // A pressed button is drawn sunken while the pointer is over it.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (pressed_ == QStyle::SC_None)
            return;
        // Qt sends the moves to the pressed widget even when the pointer leaves it, so the
        // position may be outside the bar. The bar is redrawn only when the answer changes.
        const bool over = Hit(event->position().toPoint()) == pressed_;
        if (over != over_) {
            over_ = over;
            update();
        }
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton || pressed_ == QStyle::SC_None)
            return;
        // The press is ended before the window acts: close() may lead to the window's deletion,
        // and the bar's with it, so nothing of the bar is touched after that call.
        const QStyle::SubControl pressed = pressed_;
        pressed_ = QStyle::SC_None;
        update();
        // Letting go away from the button cancels the press.
        if (Hit(event->position().toPoint()) != pressed)
            return;
        if (pressed == QStyle::SC_TitleBarMinButton)
            window()->showMinimized();
        else
            window()->close();
    }

    // A double click is two clicks: it neither maximises nor rolls up.
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }

    // The bar looks different in an active and an inactive window, so it is redrawn at each
    // change.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
            update();
        return QWidget::event(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window()) {
            switch (event->type()) {
            case QEvent::Resize: Follow(); break;
            case QEvent::WindowTitleChange:
            case QEvent::WindowIconChange: update(); break;
            default: break;
            }
        }
        // The events are only watched: the base returns false, and the window still handles them.
        return QWidget::eventFilter(watched, event);
    }

private:
    void Follow()
    {
        // Spans the top edge of the window at the height set in the constructor. It is raised so
        // that the window's other widgets do not cover it.
        setGeometry(0, 0, window()->width(), height());
        raise();
    }

    // Built afresh for each drawing and hit test, so no copy of the title, icon or active state
    // can go stale.
    QStyleOptionTitleBar Option() const
    {
        QStyleOptionTitleBar option;
        option.initFrom(this);
        option.rect = rect();
        option.text = window()->windowTitle();
        option.icon = window()->windowIcon();
        option.subControls = QStyle::SC_All;
        // Only what the window's flags name, and never maximise.
        option.titleBarFlags = window()->windowFlags() & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        // The state, the title bar state and the palette group must agree, since a style may read
        // any of them.
        if (window()->isActiveWindow()) {
            option.state |= QStyle::State_Active;
            option.titleBarState = QStyle::State_Active;
            option.palette.setCurrentColorGroup(QPalette::Active);
        } else {
            option.state &= ~QStyle::State_Active;
            option.titleBarState = 0;
            option.palette.setCurrentColorGroup(QPalette::Inactive);
        }
        return option;
    }

    QStyle::SubControl Hit(const QPoint &at) const
    {
        // The same option as for drawing, so that the areas hit are those of the buttons shown.
        const QStyleOptionTitleBar option = Option();
        if (!rect().contains(at))
            return QStyle::SC_None;
        return style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, at, this);
    }

    // The button held down, SC_None when there is none; over_ has a meaning only while one is
    // held.
    QStyle::SubControl pressed_ = QStyle::SC_None;
    bool over_ = false;
};

}  // namespace

bool OwnTitleBars()
{
    // Matched by its beginning, as the platform name may carry a suffix: "wayland-egl" counts too.
    // The name is known only once the application object exists.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Qt::WindowFlags OwnTitleBarFlags(Qt::WindowType type, Qt::WindowFlags buttons)
{
    // No CustomizeWindowHint: with it Qt would drop the frameless hint again.
    return type | Qt::FramelessWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           (buttons & (Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint));
}

int AddTitleBar(QWidget *window)
{
    // The window owns the bar as its child. The height returned is the strip at the top that the
    // bar covers.
    return (new TitleBar(window))->height();
}

}  // namespace tk
