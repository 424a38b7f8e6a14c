#include "toolkit/spinner.h"

#include <QToolButton>
#include <QWidget>

#include <algorithm>

#include "toolkit/field.h"
#include "toolkit/handler_guard.h"
#include "toolkit/number_text.h"
#include "toolkit/qt_bridge.h"
#include "toolkit/window.h"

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
                owner_->Step(direction);
        });
        return arrow;
    }

    Spinner *owner_;
    QToolButton *next_;
    QToolButton *prev_;
};

SpinWidget *Spin(const Spinner &s)
{
    return static_cast<SpinWidget *>(WidgetOf(s));
}

}  // namespace

QAbstractButton *ArrowOf(const Spinner &spinner, SpinDirection direction)
{
    return Spin(spinner)->Arrow(direction);
}

Spinner::Spinner(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), new SpinWidget(this, bounds, design.orientation, WidgetOf(owner)), bounds,
              design),
      min_(design.min),
      max_(design.max),
      position_(std::clamp(design.position, design.min, design.max)),
      associateName_(design.associate)
{
}

void Spinner::BindAssociate()
{
    if (associateName_.empty())
        return;
    associate_ = dynamic_cast<Field *>(Owner().FindControl(associateName_));
    if (associate_)
        associate_->SetSpinner(this);
}

void Spinner::SetPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
    WriteAssociate();
}

void Spinner::WriteAssociate()
{
    if (associate_)
        associate_->SetText(IntToStr(position_));
}

void Spinner::Step(SpinDirection direction)
{
    const int moved = direction == SpinDirection::Next ? position_ + 1 : position_ - 1;
    if (moved < min_ || moved > max_)
        return;
    Dispatch([this, moved, direction] {
        position_ = moved;
        WriteAssociate();
        if (OnClick)
            OnClick(this, direction);
    });
}

void Spinner::Unbind()
{
    Spin(*this)->Detach();
    OnClick = nullptr;
}

}  // namespace tk
