// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The floors the calculator's interaction is compared with: plain Qt Widgets
// windows of the calculator's size that do the least a window can do in
// answer to the same kind of input.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace bench {

// One button whose click writes one label.
class BareButtonWindow {
public:
    BareButtonWindow();
    ~BareButtonWindow();

    // A left click on the button, as the calculator's buttons get it.
    void Click();

private:
    std::unique_ptr<QWidget> window_;
    QPushButton *button_;
    QLabel *label_;
    int clicks_ = 0;
};

// One editable list whose every pick or edit writes one label, then calls
// changed(); the same gestures as the calculator's lists get.
class BareListWindow {
public:
    BareListWindow(const QStringList &items, std::function<void()> changed);
    ~BareListWindow();

    int Count() const;
    QString Item(int index) const;
    void Pick(int index);
    void Paste(const QString &text);
    void Type(const QString &text);

private:
    std::unique_ptr<QWidget> window_;
    QComboBox *list_;
    QLabel *label_;
    std::function<void()> changed_;
};

}  // namespace bench
