// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The drop-down list to a screen reader: an editable combo box with its
// items.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <algorithm>
#include <vector>

#include "toolkit/drop_down_list.h"
#include "toolkit/qt/list_widget.h"
#include "toolkit/qt/text_accessible.h"

namespace tk {

namespace {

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
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(list_->Edit()); }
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

// The list to a screen reader is its text part: an editable combo box with
// the list's name, its text as its value, and its items, expanded while
// dropped down. The text part has the focus, and so a screen reader hears
// the list once, name and value, as it comes to it; the list around it is
// only the part's frame.
//
// The text can be read and edited, but an edit from outside is not made
// here: the toolkit takes the whole new text as an edit by the user and runs
// it from the event loop, where the list's change is reported as for a typed
// key. The action that drops the list down runs from the event loop too.
class ComboAccessible : public LineTextAccessible, public QAccessibleEditableTextInterface {
public:
    explicit ComboAccessible(ListEdit *edit)
        : LineTextAccessible(edit, QAccessible::ComboBox),
          items_(new ItemsAccessible(List())),
          itemsId_(QAccessible::registerAccessibleInterface(items_))
    {
    }
    // The items go with the list: the registry deletes them.
    ~ComboAccessible() override { QAccessible::deleteAccessibleInterface(itemsId_); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return LineTextAccessible::interface_cast(t);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::accessibleInterface(itemsId_) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override { return child == items_ ? 0 : -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Edit()->text();
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? List()->accessibleName() : name;
        }
        return LineTextAccessible::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            Edited(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = LineTextAccessible::state();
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
            LineTextAccessible::doAction(action);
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

    // Editable text: each is the whole text as it would be after the edit,
    // at offsets held inside the text.
    void deleteText(int start, int end) override
    {
        const Span span = SpanOf(start, end);
        Edited(Edit()->text().remove(span.start, span.length));
    }
    void insertText(int offset, const QString &text) override
    {
        Edited(Edit()->text().insert(SpanOf(offset, offset).start, text));
    }
    void replaceText(int start, int end, const QString &text) override
    {
        const Span span = SpanOf(start, end);
        Edited(Edit()->text().replace(span.start, span.length, text));
    }

private:
    struct Span {
        int start, length;
    };
    Span SpanOf(int start, int end) const
    {
        const int n = characterCount();
        if (end == -1)
            end = n;
        start = std::clamp(start, 0, n);
        end = std::clamp(end, start, n);
        return {start, end - start};
    }

    ListEdit *Edit() const { return static_cast<ListEdit *>(widget()); }
    ListWidget *List() const { return static_cast<ListWidget *>(widget()->parentWidget()); }
    void Edited(const QString &text)
    {
        if (DropDownList *owner = Edit()->Owner())
            owner->NativeAccessibleSetText(text.toStdString());
    }

    ItemsAccessible *items_;
    QAccessible::Id itemsId_;
};

// The list around its text part: a frame with the list's name, which a
// screen reader passes over to the part inside.
class ListFrameAccessible : public QAccessibleWidget {
public:
    explicit ListFrameAccessible(ListWidget *list) : QAccessibleWidget(list, QAccessible::Client) {}

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(List()->Edit()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == List()->Edit() ? 0 : -1;
    }

private:
    ListWidget *List() const { return static_cast<ListWidget *>(widget()); }
};

}  // namespace

QAccessibleInterface *MakeListEditAccessible(QWidget *widget)
{
    return new ComboAccessible(static_cast<ListEdit *>(widget));
}

QAccessibleInterface *MakeListAccessible(QWidget *widget)
{
    return new ListFrameAccessible(static_cast<ListWidget *>(widget));
}

}  // namespace tk
