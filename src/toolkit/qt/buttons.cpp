#include <QMouseEvent>
#include <QToolButton>

#include "toolkit/buttons.h"
#include "toolkit/qt/qt_native.h"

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
                owner_->NativeClick();
        });
    }

    void Detach() { owner_ = nullptr; }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (owner_)
            owner_->NativeMouseDown(MouseArgsOf(*event));
        QToolButton::mousePressEvent(event);
    }

    // The latch follows the toolkit's group rule, applied at the click, not
    // Qt's own toggle.
    void nextCheckState() override {}

private:
    ButtonBase *owner_;
};

class QtButton : public QtNative<NativeButton, SpeedWidget> {
public:
    QtButton(ButtonBase &owner, bool latching)
        : QtNative(owner, new SpeedWidget(&owner, FormWidgetOf(owner.Owner())))
    {
        widget_->setCheckable(latching);
        widget_->setAutoRaise(!latching);
    }

    void SetCaption(const std::string &caption) override { widget_->setText(QtText(caption)); }
    void ShowDown(bool down) override { widget_->setChecked(down); }
    void Detach() override { widget_->Detach(); }
};

}  // namespace

std::unique_ptr<NativeButton> MakeNativeButton(ButtonBase &owner, const Design &, bool latching)
{
    return std::make_unique<QtButton>(owner, latching);
}

}  // namespace tk
