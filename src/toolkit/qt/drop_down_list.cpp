// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStringListModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <vector>

#include "toolkit/drop_down_list.h"
#include "toolkit/qt/accessible.h"
#include "toolkit/qt/qt_native.h"

// The list is built from a line edit, an arrow drawn by the style and a popup
// list made on the first drop-down. An editable QComboBox would cost more at
// start-up than the whole rest of the window, and it picks items on its own
// (when editing ends on an item's text, say), which the list must not do.

namespace tk {

namespace {

class ListWidget;

QAccessibleInterface *MakeEditAccessible(QWidget *widget);
QAccessibleInterface *MakeComboAccessible(QWidget *widget);

// The text part of the list. A typed character completes the text to the
// first item that begins with what has been typed, ignoring case, and selects
// the completed part, so that the next character replaces it. Each key is one
// edit and reports one change, after the completion.
class ListEdit : public QLineEdit {
public:
    ListEdit(ListWidget *list, DropDownList *owner);

    void Detach() { owner_ = nullptr; }
    DropDownList *Owner() const { return owner_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Complete();

    ListWidget *list_;
    DropDownList *owner_;
    bool inKey_ = false;
    bool edited_ = false;
    QString previous_;
};

// The items, shown below the list while it is dropped down.
class ListPopup : public QFrame {
public:
    explicit ListPopup(ListWidget *list);

    QListView *View() const { return view_; }
    // Puts the list's items into the popup; their rows can then be measured.
    void Fill();
    void Open(int current);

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

    void Detach()
    {
        owner_ = nullptr;
        edit_->Detach();
    }
    DropDownList *Owner() const { return owner_; }

    ListEdit *Edit() const { return edit_; }
    ListPopup *Popup() const { return popup_; }
    QStringList &Items() { return items_; }
    const QStringList &Items() const { return items_; }
    void SetRows(int rows) { rows_ = rows; }

    int IndexOf(const QString &text) const
    {
        for (int i = 0; i < items_.size(); ++i)
            if (items_.at(i).compare(text, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    void DropDown();
    void PopupClosed() { update(); }
    bool ArrowHit(const QPoint &pos) const;

    // A person chose an item from the popup.
    void Choose(int index)
    {
        if (owner_)
            owner_->NativePicked(index);
    }

    // The arrow keys or the wheel step through the items.
    void Step(int by)
    {
        if (owner_)
            owner_->NativeStep(by);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        const QStyleOptionComboBox option = StyleOption();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
    }

    void resizeEvent(QResizeEvent *) override
    {
        const QStyleOptionComboBox option = StyleOption();
        edit_->setGeometry(style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && ArrowHit(event->position().toPoint())) {
            edit_->setFocus(Qt::MouseFocusReason);
            DropDown();
        } else {
            event->ignore();
        }
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        const bool alt = event->modifiers() & Qt::AltModifier;
        switch (event->key()) {
        case Qt::Key_Up:
            if (alt)
                DropDown();
            else
                Step(-1);
            return;
        case Qt::Key_Down:
            if (alt)
                DropDown();
            else
                Step(+1);
            return;
        case Qt::Key_F4: DropDown(); return;
        default: event->ignore();
        }
    }

    // The wheel chooses an item only in the list that has the focus, not in
    // one that the pointer merely passes over.
    void wheelEvent(QWheelEvent *event) override
    {
        if (!edit_->hasFocus() || event->angleDelta().y() == 0) {
            event->ignore();
            return;
        }
        Step(event->angleDelta().y() > 0 ? -1 : +1);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        return QWidget::eventFilter(watched, event);
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange || event->type() == QEvent::StyleChange)
            update();
        QWidget::changeEvent(event);
    }

private:
    QStyleOptionComboBox StyleOption() const
    {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        if (edit_->hasFocus())
            option.state |= QStyle::State_HasFocus;
        if (popup_ && popup_->isVisible()) {
            option.state |= QStyle::State_On | QStyle::State_Sunken;
            option.activeSubControls = QStyle::SC_ComboBoxArrow;
        }
        return option;
    }

    DropDownList *owner_;
    ListEdit *edit_;
    ListPopup *popup_ = nullptr;
    QStringList items_;
    int rows_ = 8;
};

ListEdit::ListEdit(ListWidget *list, DropDownList *owner) : QLineEdit(list), list_(list), owner_(owner)
{
    setMaxLength(INT_MAX);
    setFrame(false);
    SetAccessibleMaker(this, &MakeEditAccessible);
    // Only an edit that changes the text counts: a text pasted over itself
    // reports nothing. The text before the edit is still in previous_ when
    // textEdited comes, since textChanged follows it.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (text() == previous_)
            return;
        if (inKey_)
            edited_ = true;
        else if (owner_)
            owner_->NativeEdited();
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString &now) { previous_ = now; });
}

void ListEdit::keyPressEvent(QKeyEvent *event)
{
    const QString before = text();
    inKey_ = true;
    edited_ = false;
    QLineEdit::keyPressEvent(event);
    inKey_ = false;
    if (!edited_)
        return;
    const QString typed = event->text();
    const bool plainKey = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plainKey && !typed.isEmpty() && typed.at(0).isPrint() && text() != before)
        Complete();
    if (owner_)
        owner_->NativeEdited();
}

void ListEdit::Complete()
{
    const QString typed = text();
    if (cursorPosition() != typed.size() || hasSelectedText() || !owner_)
        return;
    const int at = owner_->CompletionFor(typed.toStdString());
    if (at < 0 || at >= list_->Items().size())
        return;
    const QString &item = list_->Items().at(at);
    if (item.size() > typed.size()) {
        setText(typed + item.mid(typed.size()));
        setSelection(typed.size(), item.size() - typed.size());
    }
}

ListPopup::ListPopup(ListWidget *list) : QFrame(list, Qt::Popup), list_(list), view_(new QListView(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(view_);
    view_->setModel(new QStringListModel(view_));
    view_->setFrameShape(QFrame::NoFrame);
    // The popup is sized to its rows; the view's own minimum would make a
    // short list taller than its items.
    view_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setUniformItemSizes(true);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setMouseTracking(true);
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
}

void ListPopup::Fill()
{
    auto *model = static_cast<QStringListModel *>(view_->model());
    if (model->stringList() != list_->Items())
        model->setStringList(list_->Items());
}

void ListPopup::Open(int current)
{
    auto *model = static_cast<QStringListModel *>(view_->model());
    view_->clearSelection();
    view_->setCurrentIndex(current >= 0 ? model->index(current) : QModelIndex());
    if (current >= 0)
        view_->scrollTo(model->index(current));
    show();
    view_->setFocus(Qt::PopupFocusReason);
}

void ListPopup::mousePressEvent(QMouseEvent *event)
{
    // A press on the list's own arrow closes the popup and must not open it again.
    const QPoint onList = list_->mapFromGlobal(event->globalPosition().toPoint());
    if (list_->rect().contains(onList) && list_->ArrowHit(onList))
        setAttribute(Qt::WA_NoMouseReplay);
    QFrame::mousePressEvent(event);
}

bool ListPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QModelIndex under = view_->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (under.isValid())
                view_->setCurrentIndex(under);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex under = view_->indexAt(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && under.isValid()) {
                hide();
                list_->Choose(under.row());
                return true;
            }
        }
    } else if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            hide();
            if (view_->currentIndex().isValid())
                list_->Choose(view_->currentIndex().row());
            return true;
        case Qt::Key_Escape:
        case Qt::Key_F4: hide(); return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (key->modifiers() & Qt::AltModifier) {
                hide();
                return true;
            }
            break;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ListPopup::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    setAttribute(Qt::WA_NoMouseReplay, false);
    list_->PopupClosed();
}

ListWidget::ListWidget(DropDownList *owner, QWidget *parent)
    : QWidget(parent), owner_(owner), edit_(new ListEdit(this, owner))
{
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(edit_);
    setAttribute(Qt::WA_Hover);
    SetAccessibleMaker(this, &MakeComboAccessible);
    // The frame shows the focus, as a list does.
    edit_->installEventFilter(this);
}

bool ListWidget::ArrowHit(const QPoint &pos) const
{
    const QStyleOptionComboBox option = StyleOption();
    return style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, this) == QStyle::SC_ComboBoxArrow;
}

void ListWidget::DropDown()
{
    if (items_.isEmpty())
        return;
    if (!popup_)
        popup_ = new ListPopup(this);
    if (popup_->isVisible()) {
        popup_->hide();
        return;
    }
    popup_->Fill();
    const int rows = std::min(static_cast<int>(items_.size()), rows_);
    const int rowHeight = popup_->View()->sizeHintForRow(0);
    const QSize size(width(), rows * rowHeight + 2 * popup_->frameWidth() + 2);
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + size.height() > room.bottom() && mapToGlobal(QPoint(0, 0)).y() - size.height() >= room.top())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
    }
    popup_->setGeometry(QRect(at, size));
    popup_->Open(IndexOf(edit_->text()));
    update();
}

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

QAccessibleInterface *MakeEditAccessible(QWidget *widget)
{
    return new EditAccessible(static_cast<ListEdit *>(widget));
}

QAccessibleInterface *MakeComboAccessible(QWidget *widget)
{
    return new ComboAccessible(static_cast<ListWidget *>(widget));
}

class QtList : public QtNative<NativeList, ListWidget> {
public:
    QtList(DropDownList &owner, const Design &design)
        : QtNative(owner, new ListWidget(&owner, FormWidgetOf(owner.Owner())))
    {
        widget_->SetRows(design.dropDownCount);
    }

    std::string Text() const override { return widget_->Edit()->text().toStdString(); }
    void SetText(const std::string &text) override
    {
        ListEdit *edit = widget_->Edit();
        const QString now = QtText(text);
        if (!KeepsText(*edit, now))
            edit->setText(now);
        else
            edit->setCursorPosition(int(now.size()));  // where setText leaves it, with nothing selected
    }

    void SetItems(const std::vector<std::string> &items) override
    {
        QStringList &shown = widget_->Items();
        shown.clear();
        for (const std::string &item : items)
            shown.append(QtText(item));
    }

    void SelectAllIfFocused() override
    {
        if (widget_->Edit()->hasFocus())
            widget_->Edit()->selectAll();
    }

    void Detach() override { widget_->Detach(); }
};

ListWidget *List(const DropDownList &l)
{
    return static_cast<ListWidget *>(WidgetOf(l));
}

}  // namespace

QLineEdit *EditOf(const DropDownList &list)
{
    return List(list)->Edit();
}

QAbstractItemView *PopupListOf(const DropDownList &list)
{
    ListPopup *popup = List(list)->Popup();
    return popup && popup->isVisible() ? popup->View() : nullptr;
}

std::unique_ptr<NativeList> MakeNativeList(DropDownList &owner, const Design &design)
{
    return std::make_unique<QtList>(owner, design);
}

}  // namespace tk
