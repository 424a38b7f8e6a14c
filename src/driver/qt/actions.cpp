// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/actions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <iostream>

#include "driver/keyboard_text.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/qt/qt_bridge.h"
#include "toolkit/spinner.h"

namespace driver {

namespace {

QPoint Centre(const QWidget *w)
{
    return w->rect().center();
}

void Focus(QWidget *w)
{
    w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
    Settle();
}

void SendKey(QWidget *target, Qt::Key key, const QString &text, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::sendKeyEvent(QTest::Press, target, key, text, mods);
    QTest::sendKeyEvent(QTest::Release, target, key, text, mods);
}

// The key a character is typed with, as a keyboard reports it.
Qt::Key KeyOf(const QString &ch)
{
    if (ch.size() != 1)
        return Qt::Key_unknown;
    const QChar c = ch.at(0);
    if (c == u' ')
        return Qt::Key_Space;
    if (c == u'\n' || c == u'\r')
        return Qt::Key_Return;
    if (c == u'\t')
        return Qt::Key_Tab;
    if (c == u'\b')
        return Qt::Key_Backspace;
    if (!c.isPrint())
        return Qt::Key_unknown;
    return static_cast<Qt::Key>(c.toUpper().unicode());
}

// The offscreen platform reports what it cannot do (raise a window, grab the
// keyboard) at every chance; those notes would drown the driver's own errors.
void QuietOffscreen(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    std::cerr << message.toStdString() << std::endl;
}

}  // namespace

void PrepareProcess()
{
    // The window needs no screen unless the caller asks for one.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QuietOffscreen);
}

void Settle()
{
    QApplication::processEvents();
}

// Boxes are seen and closed at once without being put on screen: the
// offscreen platform has no one to press their button.
void RecordBoxes(std::function<void(const tk::BoxRequest &)> seen)
{
    tk::SetBoxHook(std::move(seen));
}

void Click(tk::Control &control)
{
    QTest::mouseClick(WidgetOf(control), Qt::LeftButton, Qt::NoModifier, Centre(WidgetOf(control)));
    Settle();
}

void Press(tk::Control &control)
{
    QWidget *w = WidgetOf(control);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, Centre(w));
    // Released beside the control: Qt hands the release to the widget that
    // took the press, with a position outside it.
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() + 10, w->height() + 10));
    Settle();
}

void RightClick(tk::Control &control)
{
    QTest::mouseClick(WidgetOf(control), Qt::RightButton, Qt::NoModifier, Centre(WidgetOf(control)));
    Settle();
}

void KeyStroke(tk::Control &control, Key key)
{
    QWidget *w = WidgetOf(control);
    Focus(w);
    QWidget *target = w->focusProxy() ? w->focusProxy() : w;
    switch (key) {
    case Key::Space: SendKey(target, Qt::Key_Space, QStringLiteral(" ")); break;
    case Key::Up: SendKey(target, Qt::Key_Up, QString()); break;
    case Key::Down: SendKey(target, Qt::Key_Down, QString()); break;
    }
    Settle();
}

void Pick(tk::DropDownList &list, int index)
{
    QWidget *widget = WidgetOf(list);
    // Drop the list down with a click on its arrow, at the right end.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() - 4, widget->height() / 2));
    Settle();
    QAbstractItemView *view = PopupListOf(list);
    if (!view)
        return;
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    const QPoint at = view->visualRect(item).center();
    // The pointer travels to the item, as a hand moves it, and clicks it.
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    Settle();
}

void Paste(tk::DropDownList &list, const std::string &text)
{
    QLineEdit *edit = EditOf(list);
    Focus(edit);
    QApplication::clipboard()->setText(tk::QtText(text));
    SendKey(edit, Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
    SendKey(edit, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
    Settle();
}

void Type(tk::DropDownList &list, const std::string &text)
{
    QLineEdit *edit = EditOf(list);
    Focus(edit);
    SendKey(edit, Qt::Key_End, QString());
    const QString all = tk::QtText(text);
    for (qsizetype i = 0; i < all.size();) {
        // One key per character, a surrogate pair included.
        const qsizetype n = all.at(i).isHighSurrogate() && i + 1 < all.size() ? 2 : 1;
        const QString ch = all.mid(i, n);
        i += n;
        // A character no keyboard types is no key at all.
        if (!KeyboardTypes(ch.toUcs4().value(0)))
            continue;
        // A key goes where the keyboard focus is when it is pressed: after
        // a Tab, that is the next control.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : edit;
        SendKey(target, KeyOf(ch), ch == u"\n" ? QStringLiteral("\r") : ch);
        Settle();
    }
    Settle();
}

void Arrow(tk::Spinner &spinner, tk::SpinDirection direction)
{
    QAbstractButton *arrow = ArrowOf(spinner, direction);
    QTest::mouseClick(arrow, Qt::LeftButton, Qt::NoModifier, Centre(arrow));
    Settle();
}

}  // namespace driver
