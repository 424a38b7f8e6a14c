// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "toolkit/check_box.h"
#include "toolkit/qt/accessible.h"
#include "toolkit/qt/one_paint.h"
#include "toolkit/qt/qt_native.h"

namespace tk {

namespace {

class CheckWidget : public OnePaintButton<QCheckBox> {
public:
    CheckWidget(CheckBox *owner, QWidget *parent) : OnePaintButton(parent), owner_(owner)
    {
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
            Report([this, checked] {
                if (owner_)
                    owner_->NativeToggled(checked);
            });
        });
        SetAccessibleMaker(this, &MakeAccessible);
    }

    void Detach() { owner_ = nullptr; }
    CheckBox *Owner() const { return owner_; }

protected:
    // The whole box takes the click, not only the tick mark and the letters.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    void mousePressEvent(QMouseEvent *event) override
    {
        pressed_ = true;
        OnePaintButton::mousePressEvent(event);
        // Other buttons are ignored by Qt, yet their release must come back here.
        event->accept();
    }

    // Qt delivers the release to the widget that took the press, wherever the
    // pointer is by then, as the mouse-up of a press on the box.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        OnePaintButton::mouseReleaseEvent(event);
        if (!pressed_ || event->buttons() != Qt::NoButton)
            return;
        pressed_ = false;
        if (owner_)
            owner_->NativeMouseUp(MouseArgsOf(*event));
    }

    void keyReleaseEvent(QKeyEvent *event) override
    {
        const bool before = isChecked();
        OnePaintButton::keyReleaseEvent(event);
        if (isChecked() != before && owner_)
            owner_->NativeKeyToggle();
    }

private:
    static QAccessibleInterface *MakeAccessible(QWidget *widget);

    CheckBox *owner_;
    bool pressed_ = false;
};

// A screen reader's toggle is the space bar's, run by the toolkit from the
// event loop under the same rule; the box never ticks itself.
class CheckAccessible : public QAccessibleWidget {
public:
    explicit CheckAccessible(CheckWidget *box) : QAccessibleWidget(box, QAccessible::CheckBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? Box()->text() : name;
        }
        if (t == QAccessible::Accelerator)
            return ShortcutOf(widget());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Box()->isChecked();
        return s;
    }

    QStringList actionNames() const override { return {toggleAction(), pressAction(), setFocusAction()}; }

    void doAction(const QString &action) override
    {
        if (action == setFocusAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (action != pressAction() && action != toggleAction())
            return;
        if (CheckBox *owner = Box()->Owner())
            owner->NativeAccessibleToggle();
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == setFocusAction())
            return {};
        return {QStringLiteral("Space")};
    }

private:
    CheckWidget *Box() const { return static_cast<CheckWidget *>(widget()); }
};

QAccessibleInterface *CheckWidget::MakeAccessible(QWidget *widget)
{
    return new CheckAccessible(static_cast<CheckWidget *>(widget));
}

class QtCheckBox : public QtNative<NativeCheckBox, CheckWidget> {
public:
    explicit QtCheckBox(CheckBox &owner) : QtNative(owner, new CheckWidget(&owner, FormWidgetOf(owner.Owner()))) {}

    void SetCaption(const std::string &caption) override { widget_->setText(QtText(caption)); }

    void ShowChecked(bool checked) override
    {
        const bool flipped = widget_->isChecked() != checked;
        {
            const QSignalBlocker quiet(widget_);
            widget_->setChecked(checked);
        }
        if (flipped) {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(widget_, changed);
            QAccessible::updateAccessibility(&event);
        }
    }

    void Detach() override { widget_->Detach(); }
};

}  // namespace

std::unique_ptr<NativeCheckBox> MakeNativeCheckBox(CheckBox &owner, const Design &)
{
    return std::make_unique<QtCheckBox>(owner);
}

}  // namespace tk
