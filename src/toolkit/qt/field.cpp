// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QKeyEvent>
#include <QLineEdit>

#include <climits>

#include "toolkit/field.h"
#include "toolkit/qt/accessible.h"
#include "toolkit/qt/qt_native.h"
#include "toolkit/qt/text_accessible.h"

namespace tk {

namespace {

class FieldWidget : public QLineEdit {
public:
    FieldWidget(Field *owner, QWidget *parent) : QLineEdit(parent), owner_(owner)
    {
        setMaxLength(INT_MAX);
        setFocusPolicy(Qt::StrongFocus);
        SetAccessibleMaker(this, &MakeAccessible);
    }

    void Detach() { owner_ = nullptr; }
    Field *Owner() const { return owner_; }

    // Sets a text from code with the cursor left at the start. A screen
    // reader is told of the new text, not of the cursor's trip to the end of
    // it and back, which it would take for a move of the person's and read
    // out; it then hears the new text once.
    void SetTextFromCode(const QString &text)
    {
        const QString before = this->text();
        // The selection goes first, so that the new text is not heard as a
        // selected text replaced.
        deselect();
        quiet_ = true;
        setText(text);
        setCursorPosition(0);
        quiet_ = false;
        QAccessibleTextUpdateEvent event(this, 0, before, text);
        QAccessible::updateAccessibility(&event);
    }
    // While true Qt tells a screen reader nothing of the field.
    bool Quiet() const { return quiet_; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const int k = event->key();
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (owner_ && (k == Qt::Key_Up || k == Qt::Key_Down) &&
            owner_->NativeKey(k == Qt::Key_Up ? FieldKey::Up : FieldKey::Down))
            return;
        // Home and End with a modifier keep their selecting and moving.
        if (owner_ && plain && (k == Qt::Key_Home || k == Qt::Key_End) &&
            owner_->NativeKey(k == Qt::Key_Home ? FieldKey::Home : FieldKey::End))
            return;
        QLineEdit::keyPressEvent(event);
    }

private:
    static QAccessibleInterface *MakeAccessible(QWidget *widget);

    Field *owner_;
    bool quiet_ = false;
};

// A text box, or a spin button when a spinner or range buttons work the
// field: its value the number shown, its range the buttons' or the
// spinner's, said after its tip. The field's text is only ever set by the
// window, so a value set from outside is refused.
class FieldAccessible : public LineTextAccessible, public QAccessibleValueInterface {
public:
    explicit FieldAccessible(FieldWidget *field) : LineTextAccessible(field, QAccessible::EditableText) {}

    // Qt tells a screen reader of no event of an object that is not valid.
    bool isValid() const override
    {
        return LineTextAccessible::isValid() && !static_cast<FieldWidget *>(widget())->Quiet();
    }

    // Asked each time: the spinner and buttons are given after the field is made.
    QAccessible::Role role() const override
    {
        return Owner() && Owner()->SpinsToReader() ? QAccessible::SpinBox : QAccessible::EditableText;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface && role() == QAccessible::SpinBox)
            return static_cast<QAccessibleValueInterface *>(this);
        return LineTextAccessible::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        Field *field = Owner();
        if (t == QAccessible::Value)
            return Edit()->text();
        if (t == QAccessible::Description && field) {
            const QString range = QtText(field->ReaderRange());
            const QString tip = widget()->toolTip();
            return range.isEmpty() ? tip : tip.isEmpty() ? range : range + QStringLiteral(".\n") + tip;
        }
        return LineTextAccessible::text(t);
    }

    QVariant currentValue() const override { return Value(&Field::ReaderValue::value); }
    QVariant maximumValue() const override { return Value(&Field::ReaderValue::max); }
    QVariant minimumValue() const override { return Value(&Field::ReaderValue::min); }
    QVariant minimumStepSize() const override { return 0; }
    void setCurrentValue(const QVariant &) override {}

private:
    Field *Owner() const { return static_cast<FieldWidget *>(widget())->Owner(); }
    QVariant Value(double Field::ReaderValue::*part) const
    {
        Field::ReaderValue value;
        if (!Owner() || !Owner()->ReaderValueNow(value))
            return QVariant();
        return value.*part;
    }
};

QAccessibleInterface *FieldWidget::MakeAccessible(QWidget *widget)
{
    return new FieldAccessible(static_cast<FieldWidget *>(widget));
}

class QtField : public QtNative<NativeField, FieldWidget> {
public:
    QtField(Field &owner, const Design &design)
        : QtNative(owner, new FieldWidget(&owner, FormWidgetOf(owner.Owner()))), owner_(owner)
    {
        widget_->setReadOnly(design.readOnly);
        if (design.buttonFace) {
            QPalette palette = widget_->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Button));
            widget_->setPalette(palette);
        }
    }

    std::string Text() const override { return widget_->text().toStdString(); }

    void SetText(const std::string &text) override
    {
        const QString now = QtText(text);
        const bool changed = !KeepsText(*widget_, now);
        // Show the start of the text, as a field does that was written to.
        if (changed)
            widget_->SetTextFromCode(now);
        else
            widget_->setCursorPosition(0);
        // A spin button's new value is told, as its text is.
        if (changed && owner_.SpinsToReader()) {
            QAccessibleValueChangeEvent event(widget_, now);
            QAccessible::updateAccessibility(&event);
        }
    }

    void Detach() override { widget_->Detach(); }

private:
    Field &owner_;
};

}  // namespace

std::unique_ptr<NativeField> MakeNativeField(Field &owner, const Design &design)
{
    return std::make_unique<QtField>(owner, design);
}

}  // namespace tk
