// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QKeyEvent>
#include <QLineEdit>

#include <climits>

#include "toolkit/field.h"
#include "toolkit/qt/qt_native.h"

namespace tk {

namespace {

class FieldWidget : public QLineEdit {
public:
    FieldWidget(Field *owner, QWidget *parent) : QLineEdit(parent), owner_(owner)
    {
        setMaxLength(INT_MAX);
        setFocusPolicy(Qt::StrongFocus);
    }

    void Detach() { owner_ = nullptr; }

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
    Field *owner_;
};

class QtField : public QtNative<NativeField, FieldWidget> {
public:
    QtField(Field &owner, const Design &design) : QtNative(owner, new FieldWidget(&owner, FormWidgetOf(owner.Owner())))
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
        if (!KeepsText(*widget_, now))
            widget_->setText(now);
        // Show the start of the text, as a field does that was written to.
        widget_->setCursorPosition(0);
    }

    void Detach() override { widget_->Detach(); }
};

}  // namespace

std::unique_ptr<NativeField> MakeNativeField(Field &owner, const Design &design)
{
    return std::make_unique<QtField>(owner, design);
}

}  // namespace tk
