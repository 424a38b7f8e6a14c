#include "toolkit/buttons.h"

#include <QMouseEvent>
#include <QToolButton>

#include "toolkit/handler_guard.h"
#include "toolkit/qt_bridge.h"
#include "toolkit/window.h"

namespace tk {

namespace {

class SpeedWidget : public QToolButton {
public:
    SpeedWidget(ButtonBase *owner, QWidget *parent) : QToolButton(parent), owner_(owner)
    {
        // Operated by mouse only: never takes the keyboard focus.
        setFocusPolicy(Qt::NoFocus);
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (owner_)
                owner_->ReportClick();
        });
    }

    void Detach() { owner_ = nullptr; }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (owner_)
            owner_->ReportMouseDown(MouseArgsOf(*event));
        QToolButton::mousePressEvent(event);
    }

    // The latch follows the toolkit's group rule, not Qt's toggle.
    void nextCheckState() override
    {
        if (owner_)
            owner_->Pressed();
    }

private:
    ButtonBase *owner_;
};

SpeedWidget *Speed(const ButtonBase &b)
{
    return static_cast<SpeedWidget *>(WidgetOf(b));
}

}  // namespace

ButtonBase::ButtonBase(Window &owner, std::string name, const Bounds &bounds, const Design &design, bool latching)
    : Control(owner, std::move(name), new SpeedWidget(this, WidgetOf(owner)), bounds, design)
{
    auto *w = Speed(*this);
    w->setCheckable(latching);
    w->setAutoRaise(!latching);
    SetCaption(design.text);
}

void ButtonBase::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    Speed(*this)->setText(QtText(caption_));
}

void ButtonBase::Unbind()
{
    Speed(*this)->Detach();
    OnClick = nullptr;
    OnMouseDown = nullptr;
}

void ButtonBase::ReportClick()
{
    Raise(OnClick, this);
}

void ButtonBase::ReportMouseDown(const MouseArgs &mouse)
{
    Raise(OnMouseDown, this, mouse);
}

LatchButton::LatchButton(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : ButtonBase(owner, std::move(name), bounds, design, true), group_(design.group), allowAllUp_(design.allowAllUp)
{
    Latch(design.down && group_ > 0);
}

void LatchButton::Latch(bool down)
{
    down_ = down;
    Speed(*this)->setChecked(down);
}

void LatchButton::SetDown(bool down)
{
    if (group_ == 0)
        down = false;  // a button outside every group cannot stay down
    if (down == down_)
        return;
    if (!down && !allowAllUp_)
        return;
    if (down)
        for (LatchButton *other : Owner().Group(group_))
            if (other != this)
                other->Latch(false);
    Latch(down);
}

void LatchButton::Pressed()
{
    if (down_ && allowAllUp_)
        SetDown(false);
    else if (!down_)
        SetDown(true);
    else
        Latch(true);  // Qt has already drawn it released; keep it latched
}

FlatButton::FlatButton(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : ButtonBase(owner, std::move(name), bounds, design, false)
{
}

}  // namespace tk
