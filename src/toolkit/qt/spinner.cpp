// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QToolButton>
#include <QWidget>

#include "toolkit/qt/qt_native.h"
#include "toolkit/spinner.h"

namespace tk {

namespace {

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
            const int half = bounds.width / 2;
            prev_->setGeometry(0, 0, half, bounds.height);
            next_->setGeometry(half, 0, bounds.width - half, bounds.height);
        } else {
            const int half = bounds.height / 2;
            next_->setGeometry(0, 0, bounds.width, half);
            prev_->setGeometry(0, half, bounds.width, bounds.height - half);
        }
    }

    void Detach() { owner_ = nullptr; }
    QToolButton *Arrow(SpinDirection d) const { return d == SpinDirection::Next ? next_ : prev_; }

private:
    QToolButton *MakeArrow(Qt::ArrowType type, SpinDirection direction)
    {
        auto *arrow = new QToolButton(this);
        arrow->setArrowType(type);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
        arrow->setAccessibleName(direction == SpinDirection::Next ? QStringLiteral("Більше") : QStringLiteral("Менше"));
        connect(arrow, &QAbstractButton::clicked, this, [this, direction] {
            if (owner_)
                owner_->NativeArrow(direction);
        });
        return arrow;
    }

    Spinner *owner_;
    QToolButton *next_;
    QToolButton *prev_;
};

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
        widget_->Arrow(SpinDirection::Next)->setAccessibleName(QtText(next));
        widget_->Arrow(SpinDirection::Prev)->setAccessibleName(QtText(prev));
    }

    void ShowPosition(int position) override
    {
        QAccessibleValueChangeEvent event(widget_, position);
        QAccessible::updateAccessibility(&event);
    }
};

}  // namespace

QAbstractButton *ArrowOf(const Spinner &spinner, SpinDirection direction)
{
    return static_cast<SpinWidget *>(WidgetOf(spinner))->Arrow(direction);
}

std::unique_ptr<NativeSpinner> MakeNativeSpinner(Spinner &owner, const Bounds &bounds, const Design &design)
{
    return std::make_unique<QtSpinner>(owner, bounds, design);
}

}  // namespace tk
