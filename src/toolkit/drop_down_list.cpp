#include "toolkit/drop_down_list.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <climits>

#include "toolkit/handler_guard.h"
#include "toolkit/qt_bridge.h"
#include "toolkit/window.h"

namespace tk {

namespace {

// The text part of the list. A typed character completes the text to the
// first item that begins with what has been typed, ignoring case, and selects
// the completed part, so that the next character replaces it. Each key is one
// edit and reports one change, after the completion.
class ListEdit : public QLineEdit {
public:
    ListEdit(DropDownList *owner, QComboBox *combo) : QLineEdit(combo), owner_(owner), combo_(combo)
    {
        setMaxLength(INT_MAX);
        connect(this, &QLineEdit::textEdited, this, [this] {
            if (inKey_)
                edited_ = true;
            else if (owner_)
                owner_->ReportChange();
        });
    }

    void Detach() { owner_ = nullptr; }

protected:
    void keyPressEvent(QKeyEvent *event) override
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
            owner_->ReportChange();
    }

private:
    void Complete()
    {
        const QString typed = text();
        if (cursorPosition() != typed.size() || hasSelectedText())
            return;
        for (int i = 0; i < combo_->count(); ++i) {
            const QString item = combo_->itemText(i);
            if (item.startsWith(typed, Qt::CaseInsensitive)) {
                if (item.size() > typed.size()) {
                    setText(typed + item.mid(typed.size()));
                    setSelection(typed.size(), item.size() - typed.size());
                }
                return;
            }
        }
    }

    DropDownList *owner_;
    QComboBox *combo_;
    bool inKey_ = false;
    bool edited_ = false;
};

class ListWidget : public QComboBox {
public:
    ListWidget(DropDownList *owner, QWidget *parent) : QComboBox(parent), owner_(owner)
    {
        // Giving the list its line edit makes it editable; setEditable(true)
        // first would build a line edit and a completer only to drop them.
        edit_ = new ListEdit(owner, this);
        setLineEdit(edit_);
        setCompleter(nullptr);
        setInsertPolicy(QComboBox::NoInsert);
        setDuplicatesEnabled(true);
        setFocusPolicy(Qt::StrongFocus);
        // When editing ends on a text equal to an item, Qt would select that
        // item and report it as a pick; the list reports only what the user did.
        disconnect(edit_, &QLineEdit::editingFinished, this, nullptr);
        connect(this, &QComboBox::activated, this, [this] {
            if (owner_)
                owner_->ReportChange();
        });
    }

    void Detach()
    {
        owner_ = nullptr;
        edit_->Detach();
    }

    ListEdit *Edit() const { return edit_; }

protected:
    // The wheel chooses an item only in the list that has the focus, not in
    // one that the pointer merely passes over.
    void wheelEvent(QWheelEvent *event) override
    {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }

private:
    DropDownList *owner_;
    ListEdit *edit_;
};

ListWidget *List(const DropDownList &l)
{
    return static_cast<ListWidget *>(WidgetOf(l));
}

}  // namespace

QComboBox *ComboOf(const DropDownList &list)
{
    return List(list);
}

void ItemList::Clear()
{
    ListWidget *w = List(list_);
    const QString keep = w->Edit()->text();
    w->clear();
    w->Edit()->setText(keep);
}

void ItemList::Add(const std::string &item)
{
    // Adding to an empty list makes Qt select the first item and show its
    // text; the list's text must stay as it was.
    ListWidget *w = List(list_);
    const QString keep = w->Edit()->text();
    const QSignalBlocker quiet(w);
    w->addItem(QtText(item));
    w->setCurrentIndex(-1);
    w->Edit()->setText(keep);
}

int ItemList::Count() const
{
    return List(list_)->count();
}

std::string ItemList::operator[](int index) const
{
    return List(list_)->itemText(index).toStdString();
}

int ItemList::IndexOf(const std::string &text) const
{
    const ListWidget *w = List(list_);
    const QString wanted = QtText(text);
    for (int i = 0; i < w->count(); ++i)
        if (w->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DropDownList::DropDownList(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), new ListWidget(this, WidgetOf(owner)), bounds, design), items_(*this)
{
    List(*this)->setMaxVisibleItems(design.dropDownCount);
    for (const std::string &item : design.items)
        items_.Add(item);
    SetText(design.text);
}

std::string DropDownList::Text() const
{
    return List(*this)->Edit()->text().toStdString();
}

void DropDownList::SetText(const std::string &text)
{
    List(*this)->Edit()->setText(QtText(text));
}

void DropDownList::Unbind()
{
    List(*this)->Detach();
    OnChange = nullptr;
}

void DropDownList::ReportChange()
{
    Dispatch([this] {
        if (OnChange)
            OnChange(this);
    });
}

}  // namespace tk
