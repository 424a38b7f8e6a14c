// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What every Qt native control does the same way: a widget of the window's
// form widget, placed, shown, enabled, named and coloured.
#pragma once

#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include "toolkit/native.h"
#include "toolkit/qt/qt_bridge.h"
#include "toolkit/window.h"

namespace tk {

// The form widget of a window: the parent of every control's widget.
QWidget *FormWidgetOf(const Window &window);

// CONTROL, a control's widget, is being hidden or disabled: if it holds the
// keyboard focus, the focus moves on along the window's tab order.
void FocusLeaving(QWidget *control);

// The widget property that holds the keys a screen reader announces.
inline constexpr char kShortcutProperty[] = "tkShortcut";
// The keys a screen reader announces for WIDGET; empty for none.
inline QString ShortcutOf(const QObject *widget)
{
    return widget->property(kShortcutProperty).toString();
}

// Whether EDIT, about to be given TEXT from code, can keep what it has. It
// can when it holds that text already and has no undo step that setText
// would drop; what else setText does, ending a composition and moving the
// cursor, the caller does itself. The text is then not set again, which
// would redraw the box for nothing.
inline bool KeepsText(QLineEdit &edit, const QString &text)
{
    if (edit.text() != text || edit.isUndoAvailable() || edit.isRedoAvailable())
        return false;
    if (edit.hasFocus())
        QGuiApplication::inputMethod()->reset();
    return true;
}

template <class Base, class W>
class QtNative : public Base {
public:
    QtNative(const Control &owner, W *widget) : widget_(widget) { widget_->setObjectName(QtText(owner.Name())); }
    ~QtNative() override { delete widget_; }

    Bounds Geometry() const override
    {
        const QRect g = widget_->geometry();
        return {g.x(), g.y(), g.width(), g.height()};
    }
    void SetGeometry(const Bounds &b) override { widget_->setGeometry(b.left, b.top, b.width, b.height); }
    void SetVisible(bool visible) override
    {
        if (!visible)
            FocusLeaving(widget_);
        widget_->setVisible(visible);
    }
    void SetEnabled(bool enabled) override
    {
        if (!enabled)
            FocusLeaving(widget_);
        widget_->setEnabled(enabled);
    }

    void SetFont(const FontSpec &font) override
    {
        widget_->setFont(QtFont(font));
        // A widget keeps the desktop's colours until it is given one of its own.
        if (font.color.system && !coloured_)
            return;
        coloured_ = true;
        QPalette palette = widget_->palette();
        const QColor c = QtColor(font.color);
        palette.setColor(QPalette::WindowText, c);
        palette.setColor(QPalette::ButtonText, c);
        palette.setColor(QPalette::Text, c);
        widget_->setPalette(palette);
    }

    void SetAccessibleName(const std::string &name) override
    {
        // The part that takes the focus is the one a screen reader names.
        widget_->setAccessibleName(QtText(name));
        if (widget_->focusProxy())
            widget_->focusProxy()->setAccessibleName(QtText(name));
    }

    // Kept on the widget, where the accessible interface reads it.
    void SetAccessibleShortcut(const std::string &keys) override
    {
        widget_->setProperty(kShortcutProperty, QtText(keys));
    }

    void SetToolTip(const std::string &tip) override { widget_->setToolTip(QtText(tip)); }
    void BringToFront() override { widget_->raise(); }
    void *Handle() const override { return static_cast<QWidget *>(widget_); }

protected:
    W *widget_;

private:
    bool coloured_ = false;
};

}  // namespace tk
