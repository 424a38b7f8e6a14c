// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "toolkit/check_box.h"
#include "toolkit/qt/qt_native.h"

namespace tk {

namespace {

class CheckWidget : public QCheckBox {
public:
    CheckWidget(CheckBox *owner, QWidget *parent) : QCheckBox(parent), owner_(owner)
    {
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
            if (owner_)
                owner_->NativeToggled(checked);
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
        if (owner_)
            owner_->NativeMouseUp(MouseArgsOf(*event));
    }

    void keyReleaseEvent(QKeyEvent *event) override
    {
        const bool before = isChecked();
        QCheckBox::keyReleaseEvent(event);
        if (isChecked() != before && owner_)
            owner_->NativeKeyToggle();
    }

private:
    CheckBox *owner_;
    bool pressed_ = false;
};

class QtCheckBox : public QtNative<NativeCheckBox, CheckWidget> {
public:
    explicit QtCheckBox(CheckBox &owner) : QtNative(owner, new CheckWidget(&owner, FormWidgetOf(owner.Owner()))) {}

    void SetCaption(const std::string &caption) override { widget_->setText(QtText(caption)); }

    void ShowChecked(bool checked) override
    {
        const QSignalBlocker quiet(widget_);
        widget_->setChecked(checked);
    }

    void Detach() override { widget_->Detach(); }
};

}  // namespace

std::unique_ptr<NativeCheckBox> MakeNativeCheckBox(CheckBox &owner, const Design &)
{
    return std::make_unique<QtCheckBox>(owner);
}

}  // namespace tk
