// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include <cmath>

#include "toolkit/buttons.h"
#include "toolkit/qt/accessible.h"
#include "toolkit/qt/one_paint.h"
#include "toolkit/qt/qt_native.h"

namespace tk {

namespace {

// Relative luminance of a colour, as accessibility guidelines measure it.
double Luminance(const QColor &c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The face of a latched button: the desktop's button colour darkened until
// it stands out from a released face by a contrast of at least 3 : 1.
QColor LatchedFace(const QColor &face)
{
    const double released = Luminance(face);
    QColor latched = face;
    for (int step = 0; step < 40 && (released + 0.05) / (Luminance(latched) + 0.05) < 3.2; ++step)
        latched = latched.darker(106);
    return latched;
}

class SpeedWidget : public OnePaintButton<QToolButton> {
public:
    SpeedWidget(ButtonBase *owner, QWidget *parent) : OnePaintButton(parent), owner_(owner)
    {
        // Operated by mouse only: never takes the keyboard focus.
        setFocusPolicy(Qt::NoFocus);
        JoinParentsGroup(this);
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(this, &QAbstractButton::clicked, this, [this] {
            Report([this] {
                if (owner_)
                    owner_->NativeClick();
            });
        });
        SetAccessibleMaker(this, &MakeAccessible);
    }

    void Detach() { owner_ = nullptr; }
    ButtonBase *Owner() const { return owner_; }
    // One of an exclusive group, one of which is always latched.
    bool Exclusive() const { return exclusive_; }
    void SetExclusive(bool exclusive) { exclusive_ = exclusive; }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (owner_)
            owner_->NativeMouseDown(MouseArgsOf(*event));
        OnePaintButton::mousePressEvent(event);
    }

    // The latch follows the toolkit's group rule, applied at the click, not
    // Qt's own toggle.
    void nextCheckState() override {}

    // A latched button is drawn sunken on a darker face, in the desktop's
    // style, so that the chosen one of a group is seen at a glance.
    //
    // The button as last drawn in each of its two latch states is kept and
    // shown again while nothing it is drawn from has changed: a button is
    // painted far more often than it changes, for the neighbours it overlaps
    // by a pixel and for the latch going back and forth. A look is kept from
    // its second paint on, so that the first frame costs no memory for the
    // buttons never painted again.
    void paintEvent(QPaintEvent *) override
    {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const bool latched = isCheckable() && isChecked();
        const qreal ratio = devicePixelRatioF();
        Look &look = looks_[latched ? 1 : 0];
        const Look now{
            {}, int(option.state), option.text, option.rect.size(), palette().cacheKey(), option.font.key(), ratio};
        if (look.SameAs(now) && !look.image.isNull()) {
            QPainter(this).drawPixmap(0, 0, look.image);
            return;
        }
        if (latched) {
            const QColor face = LatchedFace(palette().color(QPalette::Button));
            option.palette.setColor(QPalette::Button, face);
            option.palette.setColor(QPalette::Window, face);
            option.state |= QStyle::State_Sunken | QStyle::State_On;
        }
        if (!look.SameAs(now)) {
            look = now;
            QStylePainter(this).drawComplexControl(QStyle::CC_ToolButton, option);
            return;
        }
        look.image = QPixmap(option.rect.size() * ratio);
        look.image.setDevicePixelRatio(ratio);
        look.image.fill(Qt::transparent);
        QStylePainter(&look.image, this).drawComplexControl(QStyle::CC_ToolButton, option);
        QPainter(this).drawPixmap(0, 0, look.image);
    }

    void changeEvent(QEvent *event) override
    {
        // Another style draws anew; everything else it is drawn from is in its look.
        if (event->type() == QEvent::StyleChange)
            looks_[0] = looks_[1] = Look{};
        OnePaintButton::changeEvent(event);
    }

private:
    // What a button is drawn from, and the picture drawn from it.
    struct Look {
        QPixmap image;
        int state = 0;
        QString text;
        QSize size;
        qint64 palette = 0;
        QString font;
        qreal ratio = 0;  // none yet
        bool SameAs(const Look &o) const
        {
            return state == o.state && text == o.text && size == o.size && palette == o.palette && font == o.font &&
                   ratio == o.ratio;
        }
    };

    static QAccessibleInterface *MakeAccessible(QWidget *widget);

    ButtonBase *owner_;
    bool exclusive_ = false;
    Look looks_[2];
};

// A latching button of an exclusive group is a radio button, checked while
// latched, and a toggle button alone in its group a check box: Qt gives a
// screen reader no toggle button, and of a push button it does not say
// whether it is pressed. A flat button is a push button. Every action is a
// click, which the toolkit runs from the event loop through the group's
// latch rule: the button never flips itself.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(SpeedWidget *button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::Role role() const override
    {
        if (!Button()->isCheckable())
            return QAccessible::Button;
        return Button()->Exclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? Button()->text().replace(QLatin1Char('\n'), QLatin1Char(' ')) : name;
        }
        if (t == QAccessible::Accelerator)
            return ShortcutOf(widget());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (Button()->isCheckable()) {
            s.checkable = true;
            s.checked = Button()->isChecked();
            s.pressed = Button()->isChecked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        if (Button()->isCheckable())
            return {toggleAction(), pressAction()};
        return {pressAction()};
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction() && action != toggleAction())
            return;
        if (ButtonBase *owner = Button()->Owner())
            owner->NativeAccessibleClick();
    }

    QStringList keyBindingsForAction(const QString &) const override { return KeyBindingsOf(widget()); }

private:
    SpeedWidget *Button() const { return static_cast<SpeedWidget *>(widget()); }
};

QAccessibleInterface *SpeedWidget::MakeAccessible(QWidget *widget)
{
    return new ButtonAccessible(static_cast<SpeedWidget *>(widget));
}

class QtButton : public QtNative<NativeButton, SpeedWidget> {
public:
    QtButton(ButtonBase &owner, const Design &design, bool latching)
        : QtNative(owner, new SpeedWidget(&owner, FormWidgetOf(owner.Owner())))
    {
        widget_->setCheckable(latching);
        widget_->SetExclusive(latching && design.group > 0 && !design.allowAllUp);
        widget_->setAutoRaise(!latching);
    }

    void SetCaption(const std::string &caption) override { widget_->setText(QtText(caption)); }
    void ShowDown(bool down) override
    {
        const bool flipped = widget_->isChecked() != down;
        widget_->setChecked(down);
        if (!flipped)
            return;
        QAccessible::State changed;
        changed.checked = true;
        changed.pressed = true;
        QAccessibleStateChangeEvent event(widget_, changed);
        QAccessible::updateAccessibility(&event);
    }
    void Detach() override { widget_->Detach(); }
};

}  // namespace

std::unique_ptr<NativeButton> MakeNativeButton(ButtonBase &owner, const Design &design, bool latching)
{
    return std::make_unique<QtButton>(owner, design, latching);
}

}  // namespace tk
