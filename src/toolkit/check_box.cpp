#include "toolkit/check_box.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "toolkit/handler_guard.h"
#include "toolkit/qt_bridge.h"
#include "toolkit/window.h"

namespace tk {

namespace {

class CheckWidget : public QCheckBox {
public:
    CheckWidget(CheckBox *owner, QWidget *parent) : QCheckBox(parent), owner_(owner)
    {
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractButton::toggled, this, [this] {
            if (owner_)
                Raise(owner_->OnClick, owner_);
        });
    }

    void Detach() { owner_ = nullptr; }

protected:
    // The whole box takes the click, not only the tick mark and the letters.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    void mousePressEvent(QMouseEvent *event) override
    {
        pressed_ = true;
        QCheckBox::mousePressEvent(event);
        // Other buttons are ignored by Qt, yet their release must come back here.
        event->accept();
    }

    // Qt delivers the release to the widget that took the press, wherever the
    // pointer is by then, as the mouse-up of a press on the box.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QCheckBox::mouseReleaseEvent(event);
        if (!pressed_ || event->buttons() != Qt::NoButton)
            return;
        pressed_ = false;
        if (owner_) {
            Raise(owner_->OnMouseUp, owner_, MouseArgsOf(*event));
        }
    }

    void keyReleaseEvent(QKeyEvent *event) override
    {
        const bool before = isChecked();
        QCheckBox::keyReleaseEvent(event);
        if (isChecked() != before && owner_)
            Raise(owner_->OnKeyToggle, owner_);
    }

private:
    CheckBox *owner_;
    bool pressed_ = false;
};

CheckWidget *Check(const CheckBox &c)
{
    return static_cast<CheckWidget *>(WidgetOf(c));
}

}  // namespace

CheckBox::CheckBox(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), new CheckWidget(this, WidgetOf(owner)), bounds, design)
{
    SetCaption(design.text);
}

void CheckBox::SetCaption(std::string caption)
{
    caption_ = std::move(caption);
    Check(*this)->setText(QtText(caption_));
}

bool CheckBox::Checked() const
{
    return Check(*this)->isChecked();
}

void CheckBox::SetChecked(bool checked)
{
    if (checked == Checked())
        return;
    // The click is reported here rather than from inside Qt's signal, so that
    // an exception in the handler never has to unwind through Qt.
    {
        const QSignalBlocker quiet(Check(*this));
        Check(*this)->setChecked(checked);
    }
    Raise(OnClick, this);
}

void CheckBox::Unbind()
{
    Check(*this)->Detach();
    OnClick = nullptr;
    OnMouseUp = nullptr;
    OnKeyToggle = nullptr;
}

}  // namespace tk
