// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "toolkit/native.h"
#include "toolkit/qt/accessible.h"
#include "toolkit/qt/qt_bridge.h"
#include "toolkit/qt/title_bar.h"
#include "toolkit/rules/tab_order.h"
#include "toolkit/window.h"

namespace tk {

namespace {

// The letter of a key pressed with Ctrl: the Latin letter of the key, also
// under a Ukrainian or Russian layout, where the keys give Cyrillic letters
// (the C key a Cyrillic Es); the digit of a digit key, of the main row or the
// keypad.
char LetterOf(const QKeyEvent &key)
{
    const int k = key.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return static_cast<char>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return static_cast<char>('0' + (k - Qt::Key_0));
    // The Cyrillic capitals of the ЙЦУКЕН layout and the Latin letters of their keys.
    static constexpr struct {
        char16_t cyrillic;
        char latin;
    } keys[] = {{u'Й', 'Q'}, {u'Ц', 'W'}, {u'У', 'E'}, {u'К', 'R'}, {u'Е', 'T'}, {u'Н', 'Y'}, {u'Г', 'U'},
                {u'Ш', 'I'}, {u'Щ', 'O'}, {u'З', 'P'}, {u'Ф', 'A'}, {u'І', 'S'}, {u'Ы', 'S'}, {u'В', 'D'},
                {u'А', 'F'}, {u'П', 'G'}, {u'Р', 'H'}, {u'О', 'J'}, {u'Л', 'K'}, {u'Д', 'L'}, {u'Я', 'Z'},
                {u'Ч', 'X'}, {u'С', 'C'}, {u'М', 'V'}, {u'И', 'B'}, {u'Т', 'N'}, {u'Ь', 'M'}};
    for (const auto &m : keys)
        if (k == m.cyrillic)
            return m.latin;
    return 0;
}

// The chord of a key pressed with Ctrl, or none (letter and name both unset).
KeyChord ChordOf(const QKeyEvent &key, bool shift)
{
    if (key.key() == Qt::Key_PageUp)
        return {.shift = shift, .named = KeyChord::Named::PageUp};
    if (key.key() == Qt::Key_PageDown)
        return {.shift = shift, .named = KeyChord::Named::PageDown};
    return {.letter = LetterOf(key), .shift = shift};
}

// Minimise and close; the window has no maximise.
constexpr Qt::WindowFlags formButtons = Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

Qt::WindowFlags FormFlags()
{
    if (OwnTitleBars())
        return OwnTitleBarFlags(Qt::Window, formButtons);
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | formButtons;
}

class FormWidget : public QWidget {
public:
    explicit FormWidget(Window &owner) : QWidget(nullptr, FormFlags()), owner_(owner)
    {
        // Keys go to the focused control; the window sees them first.
        QApplication::instance()->installEventFilter(this);
        // A frame to a screen reader, named by its caption.
        SetAccessibleMaker(
            this, [](QWidget *w) -> QAccessibleInterface * { return new QAccessibleWidget(w, QAccessible::Window); });
    }

    // The order in which Tab moves the focus: the controls' widgets.
    void SetOrder(std::vector<QPointer<QWidget>> order) { order_ = std::move(order); }

    // Gives the focus to the first control of the order that can take it,
    // unless a control has it.
    void FocusFirst()
    {
        if (!focusWidget())
            FocusAt(FirstInTabOrder(FocusableNow()));
    }

    // CONTROL, which may hold the focus, is being hidden or disabled.
    void FocusLeaving(QWidget *control)
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || (focus != control && !control->isAncestorOf(focus)))
            return;
        if (!FocusAt(FocusAfterLeaving(FocusableNow(), PositionOf(control))))
            focus->clearFocus();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *target = qobject_cast<QWidget *>(watched);
        if (!target || target->window() != this)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier))
            return false;
        const KeyChord chord = ChordOf(*key, (mods & Qt::ShiftModifier) != 0);
        if (chord.letter == 0 && chord.named == KeyChord::Named::None)
            return false;
        const auto *line = qobject_cast<const QLineEdit *>(QApplication::focusWidget());
        const bool selected = line && line->hasSelectedText();
        return owner_.NativeShortcut(chord, selected);
    }

    void closeEvent(QCloseEvent *event) override
    {
        owner_.NativeClosing();
        event->accept();
    }

    // Tab and Shift+Tab, and Qt's own moves of the focus away from a control
    // being hidden, follow the toolkit's tab order.
    bool focusNextPrevChild(bool next) override
    {
        if (order_.empty())
            return QWidget::focusNextPrevChild(next);
        return FocusAt(NextInTabOrder(FocusableNow(), PositionOf(QApplication::focusWidget()), next));
    }

private:
    std::vector<bool> FocusableNow() const
    {
        std::vector<bool> can;
        can.reserve(order_.size());
        for (const QPointer<QWidget> &w : order_)
            can.push_back(w && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus));
        return can;
    }

    // The position in the tab order of the control that is or holds WIDGET, or -1.
    int PositionOf(const QWidget *widget) const
    {
        for (std::size_t i = 0; widget && i < order_.size(); ++i)
            if (order_[i] && (order_[i] == widget || order_[i]->isAncestorOf(widget)))
                return static_cast<int>(i);
        return -1;
    }

    // Focuses the control at POSITION of the tab order as Tab does (a text
    // box has its text selected); false for no position.
    bool FocusAt(int position)
    {
        if (position < 0 || position >= static_cast<int>(order_.size()) || !order_[std::size_t(position)])
            return false;
        order_[static_cast<std::size_t>(position)]->setFocus(Qt::TabFocusReason);
        return true;
    }

    Window &owner_;
    std::vector<QPointer<QWidget>> order_;
};

class QtWindow : public NativeWindow {
public:
    explicit QtWindow(Window &owner) : widget_(new FormWidget(owner)), client_(widget_)
    {
        // With a title bar of its own the window's client area is a widget
        // below the bar, the parent of every control.
        if (OwnTitleBars()) {
            titleBar_ = AddTitleBar(widget_);
            client_ = new QWidget(widget_);
            client_->move(0, titleBar_);
        }
    }
    ~QtWindow() override { delete widget_; }

    void SetCaption(const std::string &caption) override { widget_->setWindowTitle(QtText(caption)); }
    // The user cannot resize the window.
    void SetClientSize(int width, int height) override
    {
        client_->setFixedSize(width, height);
        if (client_ != widget_)
            widget_->setFixedSize(width, titleBar_ + height);
    }
    int ClientWidth() const override { return client_->width(); }
    int ClientHeight() const override { return client_->height(); }

    void SetTabOrder(const std::vector<NativeControl *> &order) override
    {
        std::vector<QPointer<QWidget>> widgets;
        for (NativeControl *control : order)
            widgets.emplace_back(static_cast<QWidget *>(control->Handle()));
        widget_->SetOrder(std::move(widgets));
    }

    void Show() override
    {
        Place();
        widget_->show();
        widget_->FocusFirst();
    }

    void Close() override { widget_->close(); }

    // Centred on the desktop's work area; a window larger than that area keeps
    // its title bar and top-left corner on it, where it can still be moved.
    void Place()
    {
        const QScreen *screen = widget_->screen() ? widget_->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect desk = screen->availableGeometry();
        // The frame is not known before the window is first shown; the move
        // places the frame's corner, so the title bar stays on the area.
        const QSize frame = widget_->frameGeometry().size();
        const int x = std::max(desk.left(), desk.left() + (desk.width() - frame.width()) / 2);
        const int y = std::max(desk.top(), desk.top() + (desk.height() - frame.height()) / 2);
        widget_->move(x, y);
    }
    void *Handle() const override { return client_; }

private:
    FormWidget *widget_;
    QWidget *client_;
    int titleBar_ = 0;
};

}  // namespace

void FocusLeaving(QWidget *control)
{
    if (auto *form = dynamic_cast<FormWidget *>(control->window()))
        form->FocusLeaving(control);
}

std::unique_ptr<NativeWindow> MakeNativeWindow(Window &owner)
{
    return std::make_unique<QtWindow>(owner);
}

}  // namespace tk
