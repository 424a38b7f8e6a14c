// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The drop-down list to a screen reader: an editable combo box with its text
// part and its items.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

#include "toolkit/drop_down_list.h"
#include "toolkit/qt/list_widget.h"

namespace tk {

namespace {

// The text part of a list to a screen reader: its text can be read and
// edited, but an edit from outside is not made here: the toolkit takes the
// whole new text as an edit by the user and runs it from the event loop,
// where the list's change is reported as for a typed key.
class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(ListEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Edit()->text();
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? widget()->parentWidget()->accessibleName() : name;
        }
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            Edited(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.selectableText = true;
        return s;
    }

    // Text
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && Edit()->hasSelectedText()) {
            *start = Edit()->selectionStart();
            *end = *start + static_cast<int>(Edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Edit()->deselect(); }
    void setSelection(int, int start, int end) override { Edit()->setSelection(start, end - start); }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return Edit()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return QString();
    }

    // Editable text: each is the whole text as it would be after the edit.
    void deleteText(int start, int end) override { Edited(Edit()->text().remove(start, end - start)); }
    void insertText(int offset, const QString &text) override { Edited(Edit()->text().insert(offset, text)); }
    void replaceText(int start, int end, const QString &text) override
    {
        Edited(Edit()->text().replace(start, end - start, text));
    }

private:
    ListEdit *Edit() const { return static_cast<ListEdit *>(widget()); }
    void Edited(const QString &text)
    {
        if (DropDownList *owner = Edit()->Owner())
            owner->NativeAccessibleSetText(text.toStdString());
    }
};

class ItemsAccessible;

// One item of a list, to be read.
class ItemAccessible : public QAccessibleInterface {
public:
    ItemAccessible(ItemsAccessible *items, int row) : items_(items), row_(row) {}
    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    ItemsAccessible *items_;
    int row_;
};

// The items of a list, read from the list whether or not it is dropped down.
class ItemsAccessible : public QAccessibleInterface {
public:
    explicit ItemsAccessible(ListWidget *list) : list_(list) {}
    ~ItemsAccessible() override { Forget(); }

    ListWidget *List() const { return list_; }
    bool isValid() const override { return list_ != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return list_->window()->windowHandle(); }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface *child(int index) const override
    {
        Refresh();
        return index >= 0 && index < static_cast<int>(ids_.size()) ? QAccessible::accessibleInterface(ids_[index])
                                                                   : nullptr;
    }
    int childCount() const override { return static_cast<int>(list_->Items().size()); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        Refresh();
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (QAccessible::accessibleInterface(ids_[i]) == child)
                return static_cast<int>(i);
        return -1;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? list_->accessibleName() : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !(list_->Popup() && list_->Popup()->isVisible());
        return s;
    }

private:
    // One interface an item, made again when the items have changed in number.
    void Refresh() const
    {
        if (static_cast<int>(ids_.size()) == list_->Items().size())
            return;
        Forget();
        for (int row = 0; row < list_->Items().size(); ++row)
            ids_.push_back(
                QAccessible::registerAccessibleInterface(new ItemAccessible(const_cast<ItemsAccessible *>(this), row)));
    }
    void Forget() const
    {
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
    }

    ListWidget *list_;
    mutable std::vector<QAccessible::Id> ids_;
};

bool ItemAccessible::isValid() const
{
    return row_ < items_->List()->Items().size();
}
QWindow *ItemAccessible::window() const
{
    return items_->window();
}
QAccessibleInterface *ItemAccessible::parent() const
{
    return items_;
}
QString ItemAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && isValid() ? items_->List()->Items().at(row_) : QString();
}
QAccessible::State ItemAccessible::state() const
{
    QAccessible::State s;
    s.selectable = true;
    s.selected = isValid() && items_->List()->IndexOf(items_->List()->Edit()->text()) == row_;
    return s;
}

// An editable combo box: its text part, then its items; expanded while
// dropped down; its action drops it down, from the event loop.
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(ListWidget *list)
        : QAccessibleWidget(list, QAccessible::ComboBox),
          items_(new ItemsAccessible(list)),
          itemsId_(QAccessible::registerAccessibleInterface(items_))
    {
    }
    // The items go with the list: the registry deletes them.
    ~ComboAccessible() override { QAccessible::deleteAccessibleInterface(itemsId_); }

    int childCount() const override { return 2; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(List()->Edit());
        if (index == 1)
            return QAccessible::accessibleInterface(itemsId_);
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child->object() == List()->Edit())
            return 0;
        if (child == items_)
            return 1;
        return -1;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return List()->Edit()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = List()->Popup() && List()->Popup()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = true;
        s.hasPopup = true;
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction(), setFocusAction()}; }
    void doAction(const QString &action) override
    {
        if (action == setFocusAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (action != showMenuAction() && action != pressAction())
            return;
        QPointer<ListWidget> list = List();
        QMetaObject::invokeMethod(
            list,
            [list] {
                if (list && list->isVisible() && list->isEnabled() && !(list->Popup() && list->Popup()->isVisible())) {
                    list->Edit()->setFocus(Qt::OtherFocusReason);
                    list->DropDown();
                }
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == showMenuAction() || action == pressAction())
            return {QStringLiteral("Alt+Down"), QStringLiteral("F4")};
        return {};
    }

private:
    ListWidget *List() const { return static_cast<ListWidget *>(widget()); }

    ItemsAccessible *items_;
    QAccessible::Id itemsId_;
};

}  // namespace

QAccessibleInterface *MakeListEditAccessible(QWidget *widget)
{
    return new EditAccessible(static_cast<ListEdit *>(widget));
}

QAccessibleInterface *MakeListAccessible(QWidget *widget)
{
    return new ComboAccessible(static_cast<ListWidget *>(widget));
}

}  // namespace tk
