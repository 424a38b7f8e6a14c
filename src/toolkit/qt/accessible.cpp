// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/qt/accessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <typeinfo>

#include "toolkit/native.h"
#include "toolkit/qt/atspi_guard.h"
#include "toolkit/qt/qt_native.h"

namespace tk {

namespace {

constexpr char kAnnouncementName[] = "tkAnnouncement";

// The window's status message: a notification that is shown anew for each
// message, which a screen reader speaks as it appears, wherever the focus is.
class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QAccessibleInterface *MakeAnnouncementAccessible(QWidget *widget)
{
    return new AnnouncementAccessible(widget);
}

constexpr char kMakerProperty[] = "tkAccessibleMaker";

// What a widget asked for: its maker, and the class it was made as.
struct Maker {
    AccessibleMaker make;
    const std::type_info *made_as;
};

// Tab and Shift+Tab select the whole text of a one-line box, as in any text
// box, but only once Qt has told a screen reader of the focus, which it does
// after the box has taken it: told before, the selection is heard before the
// box it is in. A read-only box keeps its cursor at the start, where a text
// written to it leaves it, so that a screen reader does not take the new
// text for a move of the person's.
class TabSelection : public QObject {
public:
    static TabSelection &Instance()
    {
        static TabSelection filter;
        return filter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
            return false;
        auto *edit = static_cast<QLineEdit *>(watched);
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(edit, &plain);
        QPointer<QLineEdit> box = edit;
        QMetaObject::invokeMethod(
            edit,
            [box] {
                if (!box || !box->hasFocus() || box->hasSelectedText())
                    return;
                const int n = static_cast<int>(box->text().size());
                if (box->isReadOnly())
                    box->setSelection(n, -n);
                else
                    box->selectAll();
            },
            Qt::QueuedConnection);
        return true;
    }
};

QAccessibleInterface *Factory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    const QVariant maker = widget->property(kMakerProperty);
    if (!maker.isValid())
        return nullptr;
    const Maker m = maker.value<Maker>();
    // While its destructor runs down the classes, the widget is no longer of
    // the class its maker expects (a focus change in QWidget's destructor
    // asks for an interface): Qt's own plain one serves then.
    if (typeid(*widget) != *m.made_as)
        return nullptr;
    return m.make(widget);
}

}  // namespace

void SetAccessibleMaker(QWidget *widget, AccessibleMaker maker)
{
    widget->setProperty(kMakerProperty, QVariant::fromValue(Maker{maker, &typeid(*widget)}));
    if (qobject_cast<QLineEdit *>(widget))
        widget->installEventFilter(&TabSelection::Instance());
    // An interface Qt made while the base class was being set up would be
    // kept for good: whatever is cached now is dropped, and the next query
    // makes the widget's own.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void InstallAccessibleFactory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(Factory);
    GuardScreenReaderRequests();
}

void Announce(Window &window, const std::string &message)
{
    QWidget *form = WidgetOf(window);
    auto *note = form->findChild<QWidget *>(QLatin1StringView(kAnnouncementName), Qt::FindDirectChildrenOnly);
    if (!note) {
        // Nothing to see or click: it takes no room, no input and no focus.
        note = new QWidget(form);
        note->setObjectName(QLatin1StringView(kAnnouncementName));
        note->setGeometry(0, 0, 0, 0);
        note->setFocusPolicy(Qt::NoFocus);
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        SetAccessibleMaker(note, &MakeAnnouncementAccessible);
    }
    note->hide();
    note->setAccessibleName(QtText(message));
    note->show();
}

QStringList KeyBindingsOf(const QWidget *widget)
{
    const QString keys = ShortcutOf(widget);
    return keys.isEmpty() ? QStringList() : keys.split(QStringLiteral(", "));
}

}  // namespace tk
