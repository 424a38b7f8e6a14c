// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QToolButton>

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "toolkit/qt/accessible.h"
#include "toolkit/qt/one_paint.h"
#include "toolkit/qt/qt_native.h"
#include "toolkit/rules/spinner_repeat.h"
#include "toolkit/spinner.h"

namespace tk {

namespace {

// One arrow of a spinner; ON_CLICK runs for each click, and for each repeat
// while the arrow is held.
class ArrowButton : public OnePaintButton<QToolButton> {
public:
    ArrowButton(QWidget *parent, std::function<void()> onClick) : OnePaintButton(parent)
    {
        // A QToolButton is a tab stop by default; without this the Tab key would stop at each
        // arrow.
        setFocusPolicy(Qt::NoFocus);
        JoinParentsGroup(this);
        // With auto-repeat on, QAbstractButton emits clicked again for each repeat, so this one
        // connection serves both a single click and a held arrow.
        connect(this, &QAbstractButton::clicked, this, [this, onClick = std::move(onClick)] { Report(onClick); });
    }
};

// The widget that holds the two arrows. It may be asked for its owner after the owner has
// detached, so whatever goes through owner_ or Owner() must first check it for null.
class SpinWidget : public QWidget {
public:
    SpinWidget(Spinner *owner, const Bounds &bounds, Orientation orientation, QWidget *parent)
        : QWidget(parent), owner_(owner)
    {
        // Spinners are not tab stops; their arrows never take the focus.
        setFocusPolicy(Qt::NoFocus);
        next_ = MakeArrow(orientation == Orientation::Horizontal ? Qt::RightArrow : Qt::UpArrow, SpinDirection::Next);
        prev_ = MakeArrow(orientation == Orientation::Horizontal ? Qt::LeftArrow : Qt::DownArrow, SpinDirection::Prev);
        if (orientation == Orientation::Horizontal) {
            // The arrows are laid out from BOUNDS, as the widget has no geometry of its own yet.
            // The odd pixel goes to the second arrow: a width of 33 gives prev 0 to 16 and next
            // the remaining 17.
            const int half = bounds.width / 2;
            prev_->setGeometry(0, 0, half, bounds.height);
            next_->setGeometry(half, 0, bounds.width - half, bounds.height);
        } else {
            // Stacked, with next on top: a height of 25 gives next 12 pixels and prev the 13 below
            // it.
            const int half = bounds.height / 2;
            next_->setGeometry(0, 0, bounds.width, half);
            prev_->setGeometry(0, half, bounds.width, bounds.height - half);
        }
        SetAccessibleMaker(this, &MakeAccessible);
    }

    // After this the arrows' clicks do nothing and the accessible objects answer with empty
    // values.
    void Detach() { owner_ = nullptr; }
    Spinner *Owner() const { return owner_; }
    SpinDirection DirectionOf(const QWidget *arrow) const
    {
        // Whatever is not next_ counts as Prev, so ARROW must be one of this widget's own two
        // arrows.
        return arrow == next_ ? SpinDirection::Next : SpinDirection::Prev;
    }
    QToolButton *Arrow(SpinDirection d) const { return d == SpinDirection::Next ? next_ : prev_; }

private:
    QToolButton *MakeArrow(Qt::ArrowType type, SpinDirection direction)
    {
        // The click reads owner_ when it runs and does not capture the spinner itself, so Detach
        // also silences arrows made earlier. The arrow is a child of this widget and goes with it,
        // so the captured this stays valid.
        auto *arrow = new ArrowButton(this, [this, direction] {
            if (owner_)
                owner_->NativeArrow(direction);
        });
        arrow->setArrowType(type);
        arrow->setFocusPolicy(Qt::NoFocus);
        // Holding the arrow repeats its click: the first repeat comes after the delay, the later
        // ones at the interval.
        arrow->setAutoRepeat(true);
        arrow->setAutoRepeatDelay(kSpinnerRepeatDelayMs);
        arrow->setAutoRepeatInterval(kSpinnerRepeatIntervalMs);
        SetAccessibleMaker(arrow, &MakeArrowAccessible);
        return arrow;
    }

    // Static, so that they can be handed over as plain functions; defined further down, where the
    // accessible classes they create are complete.
    static QAccessibleInterface *MakeAccessible(QWidget *widget);
    static QAccessibleInterface *MakeArrowAccessible(QWidget *widget);

    // Not owned; null once detached.
    Spinner *owner_;
    // Both arrows are children of this widget, which deletes them.
    QToolButton *next_;
    QToolButton *prev_;
};

// A spin box whose value is the spinner's position. A value set from
// outside is walked to in steps, each one an arrow's click run by the
// toolkit from the event loop, so that every step is reported as one.
class SpinAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinAccessible(SpinWidget *spinner) : QAccessibleWidget(spinner, QAccessible::SpinBox) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Qt finds the value interface through this call. The cast matters: the second base lies
        // at another address within the object, and a void pointer to the whole object would be
        // read as the wrong type.
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        // The same number as currentValue() gives, as text; empty once the spinner is detached.
        if (t == QAccessible::Value)
            return Owner() ? QString::number(Owner()->Position()) : QString();
        if (t == QAccessible::Accelerator)
            return ShortcutOf(widget());
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString &action) override
    {
        // Increase is the next arrow and decrease the previous one, a single step each; other
        // action names are ignored.
        if (action == increaseAction())
            Step(SpinDirection::Next, 1);
        else if (action == decreaseAction())
            Step(SpinDirection::Prev, 1);
    }
    QStringList keyBindingsForAction(const QString &) const override { return KeyBindingsOf(widget()); }

    // An invalid QVariant stands for no value once the spinner is detached; the two limits below
    // do the same.
    QVariant currentValue() const override { return Owner() ? QVariant(Owner()->Position()) : QVariant(); }
    QVariant maximumValue() const override { return Owner() ? QVariant(Owner()->Max()) : QVariant(); }
    QVariant minimumValue() const override { return Owner() ? QVariant(Owner()->Min()) : QVariant(); }
    // Must agree with setCurrentValue, which takes one step for each unit of difference.
    QVariant minimumStepSize() const override { return 1; }
    void setCurrentValue(const QVariant &value) override
    {
        // A value whose type has no conversion to int is ignored, as is any value after the
        // detach.
        if (!Owner() || !value.canConvert<int>())
            return;
        // Past an end the spinner would not move: the walk stops there.
        const int target = std::clamp(value.toInt(), Owner()->Min(), Owner()->Max());
        // With a range of 0 to 10 and the position at 3, a value of 15 is clamped to 10 and BY is
        // 7: seven Next steps. When BY is 0 the direction falls to Prev, but no step is made.
        const int by = target - Owner()->Position();
        Step(by > 0 ? SpinDirection::Next : SpinDirection::Prev, std::abs(by));
    }

private:
    Spinner *Owner() const { return static_cast<SpinWidget *>(widget())->Owner(); }
    // TIMES is counted beforehand because the clicks run later, from the event loop: a loop that
    // waited here for Position() to reach the target would not see it move. Owner() is asked again
    // before each step, so a detach in between ends the walk.
    void Step(SpinDirection direction, int times)
    {
        for (int i = 0; i < times && Owner(); ++i)
            Owner()->NativeAccessibleStep(direction);
    }
};

// An arrow of a spinner: a push button whose press is the arrow's click.
class ArrowAccessible : public QAccessibleWidget {
public:
    explicit ArrowAccessible(QWidget *arrow) : QAccessibleWidget(arrow, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        // The cast holds because MakeArrow creates each arrow with the SpinWidget as its parent;
        // an arrow must not be moved to another parent.
        auto *spinner = static_cast<SpinWidget *>(widget()->parentWidget());
        if (action == pressAction() && spinner->Owner())
            spinner->Owner()->NativeAccessibleStep(spinner->DirectionOf(widget()));
    }
    // An arrow has no keys of its own; it answers with those of the spinner around it.
    QStringList keyBindingsForAction(const QString &) const override { return KeyBindingsOf(widget()->parentWidget()); }
};

QAccessibleInterface *SpinWidget::MakeAccessible(QWidget *widget)
{
    // The cast holds because only the SpinWidget constructor registers this maker, and it does so
    // for itself.
    return new SpinAccessible(static_cast<SpinWidget *>(widget));
}

QAccessibleInterface *SpinWidget::MakeArrowAccessible(QWidget *widget)
{
    return new ArrowAccessible(widget);
}

// Ties the spinner to its widget. The QtNative base deletes the widget, so the accessible objects
// must not count on the spinner once Detach has been called.
class QtSpinner : public QtNative<NativeSpinner, SpinWidget> {
public:
    QtSpinner(Spinner &owner, const Bounds &bounds, const Design &design)
        : QtNative(owner, new SpinWidget(&owner, bounds, design.orientation, FormWidgetOf(owner.Owner())))
    {
    }
    void Detach() override { widget_->Detach(); }
    SpinWidget *Widget() const { return widget_; }

    void SetArrowNames(const std::string &next, const std::string &prev) override
    {
        // The arrows are named one by one, since each has its own accessible object beside the
        // spinner's.
        widget_->Arrow(SpinDirection::Next)->setAccessibleName(QtText(next));
        widget_->Arrow(SpinDirection::Prev)->setAccessibleName(QtText(prev));
    }

    void ShowPosition(int position) override
    {
        // The widget draws no number, so there is nothing to repaint: the new position only has to
        // be announced to assistive tools.
        QAccessibleValueChangeEvent event(widget_, position);
        QAccessible::updateAccessibility(&event);
    }
};

}  // namespace

QAbstractButton *ArrowOf(const Spinner &spinner, SpinDirection direction)
{
    // The cast relies on the spinner's widget being the one MakeNativeSpinner made for it.
    return static_cast<SpinWidget *>(WidgetOf(spinner))->Arrow(direction);
}

std::unique_ptr<NativeSpinner> MakeNativeSpinner(Spinner &owner, const Bounds &bounds, const Design &design)
{
    return std::make_unique<QtSpinner>(owner, bounds, design);
}

}  // namespace tk
