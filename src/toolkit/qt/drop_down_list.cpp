// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScreen>
#include <QStringListModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

#include "toolkit/drop_down_list.h"
#include "toolkit/qt/accessible.h"
#include "toolkit/qt/list_widget.h"
#include "toolkit/qt/qt_native.h"

namespace tk {

void ListWidget::Detach()
{
    owner_ = nullptr;
    edit_->Detach();
}

int ListWidget::IndexOf(const QString &text) const
{
    for (int i = 0; i < items_.size(); ++i)
        if (items_.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ListWidget::Choose(int index)
{
    if (owner_)
        owner_->NativePicked(index);
}

void ListWidget::Step(int by)
{
    if (owner_)
        owner_->NativeStep(by);
}

void ListWidget::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const QStyleOptionComboBox option = StyleOption();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
}

void ListWidget::resizeEvent(QResizeEvent *)
{
    const QStyleOptionComboBox option = StyleOption();
    edit_->setGeometry(style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
}

void ListWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && ArrowHit(event->position().toPoint())) {
        edit_->setFocus(Qt::MouseFocusReason);
        DropDown();
    } else {
        event->ignore();
    }
}

void ListWidget::keyPressEvent(QKeyEvent *event)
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
void ListWidget::wheelEvent(QWheelEvent *event)
{
    if (!edit_->hasFocus() || event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    Step(event->angleDelta().y() > 0 ? -1 : +1);
}

bool ListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void ListWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

QStyleOptionComboBox ListWidget::StyleOption() const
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

ListEdit::ListEdit(ListWidget *list, DropDownList *owner) : QLineEdit(list), list_(list), owner_(owner)
{
    setMaxLength(INT_MAX);
    setFrame(false);
    SetAccessibleMaker(this, &MakeListEditAccessible);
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
    SetAccessibleMaker(this, &MakeListAccessible);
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

namespace {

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
