// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "toolkit/buttons.h"
#include "toolkit/qt/accessible.h"
#include "toolkit/qt/one_paint.h"
#include "toolkit/qt/qt_native.h"
#include "toolkit/rules/latched_face.h"

namespace tk {

namespace {

Rgb RgbOf(const QColor &c)
{
    return {c.red(), c.green(), c.blue()};
}

// The colour the style fills a released button of OPTION's palette with: a
// style lightens or shades the palette's button colour, so one small button
// is painted to find it, once for each style and colour.
QColor ReleasedFace(const QWidget *button, const QStyleOptionToolButton &like)
{
    struct Known {
        const QStyle *style;
        QRgb palette;
        QColor drawn;
    };
    static std::vector<Known> known;
    const QRgb palette = like.palette.color(QPalette::Button).rgba();
    for (const Known &k : known)
        if (k.style == button->style() && k.palette == palette)
            return k.drawn;
    QStyleOptionToolButton option = like;
    option.rect = QRect(0, 0, 24, 24);
    option.text.clear();
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver | QStyle::State_HasFocus);
    option.state |= QStyle::State_Raised;
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    button->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, button);
    painter.end();
    const QColor drawn = image.pixelColor(4, 12);
    known.push_back({button->style(), palette, drawn});
    return drawn;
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

    // A latched button is drawn sunken on a face of its own, in the
    // desktop's style, so that the chosen one of a group is seen at a glance.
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
        if (!look.SameAs(now)) {
            look = now;
            QStylePainter painter(this);
            Draw(painter, option, latched);
            return;
        }
        look.image = QPixmap(option.rect.size() * ratio);
        look.image.setDevicePixelRatio(ratio);
        look.image.fill(Qt::transparent);
        {
            QStylePainter painter(&look.image, this);
            Draw(painter, option, latched);
        }
        QPainter(this).drawPixmap(0, 0, look.image);
    }

    void changeEvent(QEvent *event) override
    {
        // Another style draws anew; everything else it is drawn from is in its look.
        if (event->type() == QEvent::StyleChange)
            looks_[0] = looks_[1] = Look{};
        OnePaintButton::changeEvent(event);
    }

    // A latched button is the style's sunken panel filled with the latched
    // face, which stands apart from the face the style gives a released one.
    void Draw(QPainter &painter, QStyleOptionToolButton option, bool latched) const
    {
        if (!latched) {
            style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
            return;
        }
        const Rgb released = RgbOf(ReleasedFace(this, option));
        const Rgb face = tk::LatchedFace(released);
        const QColor latchedFace(face.r, face.g, face.b);
        option.palette.setColor(QPalette::Button, latchedFace);
        option.palette.setColor(QPalette::Window, latchedFace);
        option.state |= QStyle::State_Sunken | QStyle::State_On;
        const QString text = option.text;
        option.text.clear();
        style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
        const int frame = std::max(1, style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this));
        const QRect inside = option.rect.adjusted(frame, frame, -frame, -frame);
        painter.fillRect(inside, latchedFace);
        painter.setFont(option.font);
        const QPoint shift(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        style()->drawItemText(&painter, inside.translated(shift), Qt::AlignCenter, option.palette, isEnabled(), text,
                              QPalette::ButtonText);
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
