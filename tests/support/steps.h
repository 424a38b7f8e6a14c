// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Actions written one a line in the script driver's language, the way a
// tester notes them down, run on a calculator through its real input events.
#pragma once

#include <QString>
#include <QStringList>

#include "support/calculator.h"

namespace steps {

// Runs each action in turn, read and performed as the driver does (see
// test::Calculator::act). An action on a hidden or disabled control fails the
// test, as a person could not do it.
void Run(test::Calculator &calc, const QStringList &actions);
void Run(test::Calculator &calc, const QString &action);
void Run(test::Calculator &calc, const char *action);

// TEXT as a line writes it: a JSON string ("Зона 1" in its quotes).
QString Text(const QString &text);

// The caption or text of a control, in the form QtTest compares and prints.
QString Shown(const test::Calculator &calc, const char *name);

inline QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

}  // namespace steps
