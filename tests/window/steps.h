// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Actions written one a line, the way a tester notes them down, run on a
// calculator through its real input events.
#pragma once

#include <QString>
#include <QStringList>

#include "support/calculator.h"

namespace steps {

// Runs each action in turn:
//   click NAME | press NAME | rclick NAME | key NAME space|up|down
//   pick NAME INDEX | paste NAME TEXT | type NAME TEXT | arrow NAME next|prev
//   date YYYY-MM-DD   (from then on the program's today is that date)
// An action on a hidden or disabled control fails the test, as a person could
// not do it; so does an action, control, key or direction of no such name.
void Run(test::Calculator &calc, const QStringList &actions);
void Run(test::Calculator &calc, const QString &action);

// The caption or text of a control, in the form QtTest compares and prints.
QString Shown(const test::Calculator &calc, const char *name);

inline QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

}  // namespace steps
