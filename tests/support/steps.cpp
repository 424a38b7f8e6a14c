// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/steps.h"

#include "driver/json.h"
#include "support/names.h"

namespace steps {

void Run(test::Calculator &calc, const QString &action)
{
    // An empty result means the action was performed. Any reason becomes a Slip, which throws, so
    // the later actions of a list do not run.
    const std::string refused = calc.act(action.toStdString());
    if (!refused.empty())
        test::Slip("cannot " + action.toStdString() + ": " + refused);
}

void Run(test::Calculator &calc, const char *action)
{
    // The explicit QString selects the overload above; passing the bare pointer would call this
    // function again without end.
    Run(calc, QString(action));
}

void Run(test::Calculator &calc, const QStringList &actions)
{
    for (const QString &action : actions)
        Run(calc, action);
}

QString Text(const QString &text)
{
    return Q(driver::Quote(text.toStdString()));
}

QString Shown(const test::Calculator &calc, const char *name)
{
    return QString::fromStdString(calc.text(name));
}

}  // namespace steps
