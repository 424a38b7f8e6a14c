// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bare_windows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace bench {

namespace {

// Builds two plain windows of one fixed size and drives them with synthesized mouse and key
// events. Each constructor connects the input signals to lambdas that write a label, then shows
// the window and handles pending events, so it is up before the first gesture. The gestures handle
// events again before returning, which lets popups, focus changes and repaints settle. Child
// widgets belong to window_, and the raw pointers to them are valid as long as it lives.
std::unique_ptr<QWidget> CalculatorSizedWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(680, 554);
    return window;
}

void SendKey(QWidget *target, Qt::Key key, const QString &text, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::sendKeyEvent(QTest::Press, target, key, text, mods);
    QTest::sendKeyEvent(QTest::Release, target, key, text, mods);
}

}  // namespace

BareButtonWindow::BareButtonWindow() : window_(CalculatorSizedWindow())
{
    button_ = new QPushButton(QStringLiteral("Бонус-Малус"), window_.get());
    button_->setGeometry(312, 484, 49, 41);
    label_ = new QLabel(QStringLiteral("0,00"), window_.get());
    label_->setGeometry(605, 16, 53, 32);
    // The lambda keeps a pointer to this object. That holds because the class can be neither
    // copied nor moved: the unique_ptr member rules out copying and the declared destructor
    // suppresses moving.
    QObject::connect(button_, &QPushButton::clicked, label_, [this] { label_->setNum(++clicks_); });
    window_->show();
    QApplication::processEvents();
}

// Defaulted here and not in the header, where QWidget is only forward-declared and unique_ptr
// could not delete it.
BareButtonWindow::~BareButtonWindow() = default;

void BareButtonWindow::Click()
{
    QTest::mouseClick(button_, Qt::LeftButton, Qt::NoModifier, button_->rect().center());
    QApplication::processEvents();
}

BareListWindow::BareListWindow(const QStringList &items, std::function<void()> changed)
    : window_(CalculatorSizedWindow()), changed_(std::move(changed))
{
    list_ = new QComboBox(window_.get());
    list_->setEditable(true);
    // Without this policy, confirming typed text with Enter could add it to the list and change
    // what Count() returns.
    list_->setInsertPolicy(QComboBox::NoInsert);
    list_->addItems(items);
    list_->setCurrentIndex(-1);
    list_->setGeometry(40, 172, 521, 21);
    label_ = new QLabel(QStringLiteral("0,00"), window_.get());
    label_->setGeometry(605, 16, 53, 32);
    // activated also fires when the user picks the item that is already current, so a repeated
    // random pick still reports a change.
    QObject::connect(list_, &QComboBox::activated, label_, [this](int index) {
        label_->setNum(index);
        changed_();
    });
    // textEdited fires for user edits but not for text set by the program, so the text a pick puts
    // in the field does not report a second change.
    QObject::connect(list_->lineEdit(), &QLineEdit::textEdited, label_, [this](const QString &text) {
        label_->setNum(int(text.size()));
        changed_();
    });
    window_->show();
    QApplication::processEvents();
}

BareListWindow::~BareListWindow() = default;

int BareListWindow::Count() const
{
    return list_->count();
}
QString BareListWindow::Item(int index) const
{
    return list_->itemText(index);
}

// The gestures below are those of the calculator's script driver, made on a
// plain combo box.
void BareListWindow::Pick(int index)
{
    // Four pixels from the right edge lies on the drop-down arrow; in an editable box, a click on
    // the text would only place the cursor.
    QTest::mouseClick(list_, Qt::LeftButton, Qt::NoModifier, QPoint(list_->width() - 4, list_->height() / 2));
    QApplication::processEvents();
    QAbstractItemView *view = list_->view();
    if (!view->isVisible())
        list_->showPopup();
    const QModelIndex item = view->model()->index(index, list_->modelColumn());
    // Scrolling has to come before visualRect, because the click position must lie inside the
    // visible part of the list.
    view->scrollTo(item);
    const QPoint at = view->visualRect(item).center();
    QTest::mouseMove(view->viewport(), at + QPoint(3, 0));
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    // The popup must be closed on return, or the next Pick's first click would meet an open list.
    if (view->isVisible())
        list_->hidePopup();
    QApplication::processEvents();
}

void BareListWindow::Paste(const QString &text)
{
    QLineEdit *edit = list_->lineEdit();
    list_->activateWindow();
    list_->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QApplication::clipboard()->setText(text);
    // Selecting everything first makes the paste replace the old text instead of joining it.
    SendKey(edit, Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
    SendKey(edit, Qt::Key_V, QStringLiteral("v"), Qt::ControlModifier);
    QApplication::processEvents();
}

void BareListWindow::Type(const QString &text)
{
    QLineEdit *edit = list_->lineEdit();
    list_->activateWindow();
    list_->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Moves the cursor to the end and drops any selection, so the characters are appended to the
    // text already there.
    SendKey(edit, Qt::Key_End, QString());
    for (const QChar c : text) {
        // Letter key codes equal the upper-case code point, so 'a' (0x61) is sent as 0x41, while
        // the text argument keeps the character as typed.
        const Qt::Key key = c == u' ' ? Qt::Key_Space : static_cast<Qt::Key>(c.toUpper().unicode());
        SendKey(edit, key, QString(c));
    }
    QApplication::processEvents();
}

}  // namespace bench
