// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The widgets of the Qt drop-down list, shared by the list itself and by its
// accessible interfaces.
//
// The list is built from a line edit, an arrow drawn by the style and a popup
// list made on the first drop-down. An editable QComboBox would cost more at
// start-up than the whole rest of the window, and it picks items on its own
// (when editing ends on an item's text, say), which the list must not do.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QWidget>

class QAccessibleInterface;
class QListView;

namespace tk {

class DropDownList;
class ListWidget;

// The accessible interfaces of the list's text part and of the whole list.
QAccessibleInterface *MakeListEditAccessible(QWidget *widget);
QAccessibleInterface *MakeListAccessible(QWidget *widget);

// The text part of the list. Each key goes first to the list, then, when it
// is none of the list's, to the box, and its edit to the owner.
class ListEdit : public QLineEdit {
public:
    ListEdit(ListWidget *list, DropDownList *owner);

    void Detach() { owner_ = nullptr; }
    DropDownList *Owner() const { return owner_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ListWidget *list_;
    DropDownList *owner_;
};

// The items, shown below the list while it is dropped down.
class ListPopup : public QFrame {
public:
    explicit ListPopup(ListWidget *list);

    QListView *View() const { return view_; }
    // Puts the list's items into the popup; their rows can then be measured.
    void Fill();
    void Open(int current);
    // The current item, highlighted; -1 for none.
    void ShowCurrent(int current);
    void MoveCurrent(int by);
    // Closes and chooses the current item, if there is one.
    void PickCurrent();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ListWidget *list_;
    QListView *view_;
};

class ListWidget : public QWidget {
public:
    ListWidget(DropDownList *owner, QWidget *parent);

    void Detach();
    DropDownList *Owner() const { return owner_; }

    ListEdit *Edit() const { return edit_; }
    ListPopup *Popup() const { return popup_; }
    QStringList &Items() { return items_; }
    const QStringList &Items() const { return items_; }
    void SetRows(int rows) { rows_ = rows; }

    int IndexOf(const QString &text) const;
    // Opens the popup, or closes it when it is open.
    void DropDown();
    bool PopupOpen() const;
    void PopupClosed() { update(); }
    bool ArrowHit(const QPoint &pos) const;
    // Does what the key means to the list; false when it is not the list's.
    bool ActOnKey(const QKeyEvent &event);
    // The popup's current item is the one the text names.
    void FollowText();

    // A person chose an item from the popup.
    void Choose(int index);
    // The arrow keys or the wheel step through the items.
    void Step(int by);

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QStyleOptionComboBox StyleOption() const;

    DropDownList *owner_;
    ListEdit *edit_;
    ListPopup *popup_ = nullptr;
    QStringList items_;
    int rows_ = 8;
    int rowsShown_ = 0;  // by the open popup
};

}  // namespace tk
