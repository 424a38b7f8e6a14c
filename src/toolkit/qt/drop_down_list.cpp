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
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "toolkit/drop_down_list.h"
#include "toolkit/qt/accessible.h"
#include "toolkit/qt/list_widget.h"
#include "toolkit/qt/qt_native.h"
#include "toolkit/rules/list_keys.h"
#include "toolkit/rules/popup_place.h"

namespace tk {

// Builds an editable drop-down list from a frame drawn as the style's combo box, a line edit
// inside it and a popup that is created the first time it is opened. Keys from the line edit or
// the popup go first to ActOnKey, and those it doesn't use are left to the text box. Picks, steps,
// wheel turns and typed text are passed to owner_, which also finds the item matching a text. The
// frame's items_ are copied into the popup by Fill at each opening. Detach clears the owner in
// both the frame and the line edit, so later events no longer reach it.
void ListWidget::Detach()
{
    owner_ = nullptr;
    edit_->Detach();
}

// Gives -1 once the owner is detached, which ShowCurrent takes as no item to mark.
int ListWidget::IndexOf(const QString &text) const
{
    return owner_ ? owner_->Items().IndexOf(text.toStdString()) : -1;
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
    // The style decides where the edit field lies, so the text box is placed from the same option
    // that paintEvent draws and ArrowHit tests.
    edit_->setGeometry(style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
}

void ListWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && ArrowHit(event->position().toPoint())) {
        edit_->setFocus(Qt::MouseFocusReason);
        DropDown();
    } else {
        // Ignoring the event lets Qt offer the press to the parent widget.
        event->ignore();
    }
}

// The owner decides whether the wheel is used and is told if the text box has the focus. A turn it
// refuses, or one after Detach, is ignored and so goes on to the parent.
void ListWidget::wheelEvent(QWheelEvent *event)
{
    if (!owner_ || !owner_->NativeWheel(event->angleDelta().y(), edit_->hasFocus()))
        event->ignore();
}

bool ListWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The frame is drawn with the text box's focus, so it must be repainted when that changes. The
    // event itself still goes on to the text box.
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

// Painting, arrow hit tests and the text box's placement all use this option, so what is drawn and
// what reacts to the mouse stay in step.
QStyleOptionComboBox ListWidget::StyleOption() const
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    if (edit_->hasFocus())
        option.state |= QStyle::State_HasFocus;
    // The arrow is drawn pressed for as long as the popup is shown; DropDown calls update() after
    // opening for this reason.
    if (popup_ && popup_->isVisible()) {
        option.state |= QStyle::State_On | QStyle::State_Sunken;
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
    }
    return option;
}

namespace {

// Draws each item of the popup from its text shaped once, which is most of
// what drawing a row of Cyrillic text costs. The row is the style's, drawn
// without its text; the text goes where the style puts it: past the focus
// frame's margin, centred by its laid-out height rounded as the style rounds
// it. A text too wide for the row is left to the style, which elides it.
class ShapedItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The items changed: their shapes are made anew.
    void Forget() { shapes_.clear(); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QWidget *widget = item.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // The letters start one pixel past the focus frame's margin on each side. With a frame
        // margin of 2, margin is 3 and a text rectangle 100 wide leaves 94 for the text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect box =
            style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, -margin, 0);
        const Shape *shape = ShapeOf(index.row(), item, box.width());
        if (!shape) {
            // The base class gets the untouched option, since it fills in its own copy.
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Cleared only after ShapeOf has read it. The style then draws the row's background and
        // selection, and the shaped text goes on top.
        item.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        // Disabled wins over inactive: only an enabled row in a window that is not active takes
        // the Inactive colours.
        QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(item.state & QStyle::State_Active))
            group = QPalette::Inactive;
        // The painter is shared by the rows, so the clip and pen set here must not carry over to
        // the next one.
        painter->save();
        painter->setClipRect(item.rect);
        painter->setPen(item.palette.color(
            group, item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        // Only the vertical place is taken from here; the horizontal alignment is already in the
        // layout, whose line is as wide as box. A text 18 high centred in a box 24 high starts 12
        // - 9 = 3 pixels below its top.
        const QRect at =
            QStyle::alignedRect(item.direction, item.displayAlignment & Qt::AlignVertical_Mask, shape->size, box);
        shape->layout->draw(painter, QPointF(box.x(), at.top()));
        painter->restore();
    }

private:
    // One row's cached shaping. The text, font and width are what it was made for, and a layout of
    // null means the row has not been shaped yet. A text that doesn't fit is remembered too, so it
    // isn't shaped again at each paint.
    struct Shape {
        QString text;
        QFont font;
        int width = 0;
        std::unique_ptr<QTextLayout> layout;
        QSize size;  // as the style rounds it
        bool fits = false;
    };

    // The row's text shaped for its font and width; nullptr when it does not
    // fit on one line.
    const Shape *ShapeOf(int row, const QStyleOptionViewItem &item, int width) const
    {
        if (row < 0 || item.features & QStyleOptionViewItem::WrapText || !item.icon.isNull())
            return nullptr;
        // Growing the vector can move its elements, so a returned Shape pointer holds only until
        // the next call or Forget.
        if (static_cast<std::size_t>(row) >= shapes_.size())
            shapes_.resize(static_cast<std::size_t>(row) + 1);
        Shape &shape = shapes_[static_cast<std::size_t>(row)];
        if (!shape.layout || shape.text != item.text || shape.font != item.font || shape.width != width) {
            shape.text = item.text;
            shape.font = item.font;
            shape.width = width;
            shape.layout = std::make_unique<QTextLayout>(item.text, item.font);
            QTextOption option;
            // With manual wrapping the text breaks only at a line separator, never for lack of
            // width. The width therefore has to be checked separately below: a natural width of
            // 120 in a row of 94 gives fits = false, and the style draws the text.
            option.setWrapMode(QTextOption::ManualWrap);
            option.setTextDirection(item.direction);
            option.setAlignment(QStyle::visualAlignment(item.direction, item.displayAlignment));
            shape.layout->setTextOption(option);
            shape.layout->beginLayout();
            QTextLine line = shape.layout->createLine();
            if (line.isValid()) {
                line.setLineWidth(width);
                line.setPosition(QPointF(0, 0));
            }
            // Asking for a second line shows whether the text has one, and must happen before
            // endLayout.
            const bool oneLine = !shape.layout->createLine().isValid();
            shape.layout->endLayout();
            shape.fits = line.isValid() && oneLine && line.naturalTextWidth() <= width;
            shape.size = shape.layout->boundingRect().size().toSize();
        }
        return shape.fits ? &shape : nullptr;
    }

    // Indexed by row, and mutable because paint is const yet fills it.
    mutable std::vector<Shape> shapes_;
};

}  // namespace

ListEdit::ListEdit(ListWidget *list, DropDownList *owner) : QLineEdit(list), list_(list), owner_(owner)
{
    // A QLineEdit otherwise cuts its text at 32767 characters.
    setMaxLength(INT_MAX);
    setFrame(false);
    SetAccessibleMaker(this, &MakeListEditAccessible);
    // textEdited comes only from the person's editing, not from setText, so a text set from code
    // is not reported back to the owner. The owner hears first, and FollowText then reads whatever
    // text the box holds after that.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (owner_)
            owner_->NativeTextChanged(text().toStdString());
        list_->FollowText();
    });
}

// The list's own keys are taken out first. For the rest, the owner is called before and after
// QLineEdit handles the key, so a NativeTextChanged caused by the key arrives between
// NativeKeyStarts and NativeKeyEnds.
void ListEdit::keyPressEvent(QKeyEvent *event)
{
    if (list_->ActOnKey(*event))
        return;
    if (!owner_) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    owner_->NativeKeyStarts();
    QLineEdit::keyPressEvent(event);
    // Shift still counts as plain, so Shift+A reports "A", while a key with Ctrl, Alt or Meta
    // reports an empty string.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    owner_->NativeKeyEnds(plain ? event->text().toStdString() : std::string(),
                          cursorPosition() == text().size() && !hasSelectedText());
}

ListPopup::ListPopup(ListWidget *list) : QFrame(list, Qt::Popup), list_(list), view_(new QListView(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    auto *layout = new QVBoxLayout(this);
    // This pixel and the frame's own make 2 on each side, the 2 * frameWidth() + 2 = 4 that
    // DropDown passes to PlacePopup. Change them together.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(view_);
    view_->setModel(new QStringListModel(view_));
    view_->setItemDelegate(new ShapedItemDelegate(view_));
    view_->setFrameShape(QFrame::NoFrame);
    // The popup is sized to its rows; the view's own minimum would make a
    // short list taller than its items.
    view_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    // DropDown also measures only row 0 and takes its height for the rest.
    view_->setUniformItemSizes(true);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, moves with no button held would not arrive, and eventFilter could not mark
    // the row under the pointer.
    view_->setMouseTracking(true);
    view_->setFocusPolicy(Qt::StrongFocus);
    // Mouse events go to the viewport and keys to the view, so both need the filter.
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
}

// An unchanged list keeps its model and shaped rows, which makes reopening cheap. When the items
// differ, the shapes must go along with the old strings.
void ListPopup::Fill()
{
    auto *model = static_cast<QStringListModel *>(view_->model());
    if (model->stringList() != list_->Items()) {
        model->setStringList(list_->Items());
        static_cast<ShapedItemDelegate *>(view_->itemDelegate())->Forget();
    }
}

void ListPopup::Open(int current)
{
    ShowCurrent(current);
    show();
    view_->setFocus(Qt::PopupFocusReason);
}

// A negative row clears the mark, as happens when the typed text matches no item.
void ListPopup::ShowCurrent(int current)
{
    const QModelIndex item = current >= 0 ? view_->model()->index(current, 0) : QModelIndex();
    view_->clearSelection();
    view_->setCurrentIndex(item);
    if (item.isValid())
        view_->scrollTo(item);
}

void ListPopup::MoveCurrent(int by)
{
    const QModelIndex current = view_->currentIndex();
    // With no current row, -1 is passed as the starting point.
    ShowCurrent(SteppedItem(current.isValid() ? current.row() : -1, by, view_->model()->rowCount()));
}

void ListPopup::PickCurrent()
{
    // The row is read before hiding, and hiding runs PopupClosed, so the popup is already closed
    // when the owner hears of the pick. With no current row it just closes.
    const QModelIndex current = view_->currentIndex();
    hide();
    if (current.isValid())
        list_->Choose(current.row());
}

void ListPopup::mousePressEvent(QMouseEvent *event)
{
    // A press on the list's own arrow closes the popup and must not open it again.
    const QPoint onList = list_->mapFromGlobal(event->globalPosition().toPoint());
    // Qt replays the press that closed a popup to the widget beneath it, which here would be the
    // arrow. hideEvent clears the attribute again, so it affects just this closing.
    if (list_->rect().contains(onList) && list_->ArrowHit(onList))
        setAttribute(Qt::WA_NoMouseReplay);
    QFrame::mousePressEvent(event);
}

bool ListPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QModelIndex under = view_->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            // Moving off the rows leaves the last one marked.
            if (under.isValid())
                view_->setCurrentIndex(under);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex under = view_->indexAt(mouse->position().toPoint());
            if (mouse->button() == Qt::LeftButton && under.isValid()) {
                hide();
                list_->Choose(under.row());
                // The view must not handle the release as well, since the popup is already hidden
                // and the item chosen.
                return true;
            }
        }
    } else if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (list_->ActOnKey(*key))
            return true;
        // Every other key is the text box's, as if the popup were closed; a
        // key that moves the focus on closes it first.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            hide();
        // The text box's keyPressEvent asks ActOnKey once more before it edits. Returning true
        // afterwards keeps the view from using the same key for its own navigation or search.
        QCoreApplication::sendEvent(list_->Edit(), key);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// Runs however the popup is closed, by a pick, a key or a press outside, so what must happen at
// each closing belongs here.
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
    // Focus given to the frame lands in the text box, which is why the code asks edit_ for the
    // focus.
    setFocusProxy(edit_);
    setAttribute(Qt::WA_Hover);
    SetAccessibleMaker(this, &MakeListAccessible);
    // The frame shows the focus, as a list does.
    edit_->installEventFilter(this);
}

// Takes a position in this widget's own coordinates; ListPopup maps its global position before
// asking.
bool ListWidget::ArrowHit(const QPoint &pos) const
{
    const QStyleOptionComboBox option = StyleOption();
    return style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, this) == QStyle::SC_ComboBoxArrow;
}

bool ListWidget::PopupOpen() const
{
    return popup_ && popup_->isVisible();
}

namespace {

ListKey ListKeyOf(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Up: return ListKey::Up;
    case Qt::Key_Down: return ListKey::Down;
    case Qt::Key_PageUp: return ListKey::PageUp;
    case Qt::Key_PageDown: return ListKey::PageDown;
    case Qt::Key_Return:
    case Qt::Key_Enter: return ListKey::Enter;
    case Qt::Key_Escape: return ListKey::Escape;
    case Qt::Key_F4: return ListKey::F4;
    default: return ListKey::Other;
    }
}

}  // namespace

// Returns true when the key is used up and false when it is the text box's. Move and Pick use
// popup_ unchecked, so MeaningOfKey must give them only when open is true.
bool ListWidget::ActOnKey(const QKeyEvent &event)
{
    const bool open = PopupOpen();
    const ListKeyMeaning meaning =
        MeaningOfKey(ListKeyOf(event), event.modifiers() & Qt::AltModifier, open, rowsShown_);
    switch (meaning.action) {
    case ListAction::None: return false;
    case ListAction::Step: Step(meaning.by); return true;
    case ListAction::Move: popup_->MoveCurrent(meaning.by); return true;
    // Both call DropDown because it toggles: it hides a visible popup and opens a hidden one.
    case ListAction::Open:
    case ListAction::Close: DropDown(); return true;
    case ListAction::Pick: popup_->PickCurrent(); return true;
    }
    return false;
}

// A closed popup needs no update, as DropDown looks the text up again when it opens.
void ListWidget::FollowText()
{
    if (PopupOpen())
        popup_->ShowCurrent(IndexOf(edit_->text()));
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
    // The rows must be in the model before sizeHintForRow(0) is asked for their height below.
    popup_->Fill();
    const QPoint at = mapToGlobal(QPoint(0, 0));
    const Bounds list{at.x(), at.y(), width(), height()};
    // Stands in when there is no screen. Quarters of the int limits keep the sums in range: the
    // width is 536870911 + 536870912 + 1 = 1073741824, while halves would already overflow it.
    QRect room(QPoint(INT_MIN / 4, INT_MIN / 4), QPoint(INT_MAX / 4, INT_MAX / 4));
    if (const QScreen *screen = this->screen())
        room = screen->availableGeometry();
    const PopupPlace place =
        PlacePopup(list, {room.x(), room.y(), room.width(), room.height()}, PopupRows(int(items_.size()), rows_),
                   popup_->View()->sizeHintForRow(0), 2 * popup_->frameWidth() + 2);
    // Kept for ActOnKey, which passes it to MeaningOfKey along with each key.
    rowsShown_ = place.rows;
    popup_->setGeometry(place.left, place.top, place.width, place.height);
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
    // Shows a text with its end selected, so that the next typed letter replaces that part. For
    // "Prague" and selectedFrom 2, setSelection(2, 4) selects "ague". The position counts
    // QString's UTF-16 units, not the bytes of the UTF-8 text, and the two differ for Cyrillic.
    void ShowCompletion(const std::string &text, int selectedFrom) override
    {
        ListEdit *edit = widget_->Edit();
        const QString now = QtText(text);
        if (edit->text() != now)
            edit->setText(now);
        edit->setSelection(selectedFrom, int(now.size()) - selectedFrom);
        // setText sends no textEdited, so the popup's mark has to be moved by hand.
        widget_->FollowText();
    }
    void SetText(const std::string &text) override
    {
        ListEdit *edit = widget_->Edit();
        const QString now = QtText(text);
        if (!KeepsText(*edit, now))
            edit->setText(now);
        else
            edit->setCursorPosition(int(now.size()));  // where setText leaves it, with nothing selected
    }

    // Changes just the frame's list; the popup takes it over in Fill when it next opens.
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

// The cast holds because QtList makes a ListWidget as the native widget of a DropDownList.
ListWidget *List(const DropDownList &l)
{
    return static_cast<ListWidget *>(WidgetOf(l));
}

}  // namespace

QLineEdit *EditOf(const DropDownList &list)
{
    return List(list)->Edit();
}

// Gives nullptr both before the first opening and while the popup is hidden, so callers must check
// the result.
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
