// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "steps.h"

#include "support/names.h"
#include "toolkit/calendar.h"

namespace steps {

namespace {

// Callers write no return after a refusal, so test::Slip must leave by other means than returning:
// coming back out of a [[noreturn]] function is undefined behaviour.
[[noreturn]] void Refuse(const QString &action, const char *why)
{
    // Both places are filled in one pass, so a "%2" inside the action's own text is left as it
    // stands.
    test::Slip(QStringLiteral("cannot %1: %2").arg(action, why).toStdString());
}

}  // namespace

void Run(test::Calculator &calc, const QString &action)
{
    // Empty fields count in section(), so exactly one blank must part verb and name: "click  SB3"
    // with two blanks gives an empty name.
    const QString verb = action.section(' ', 0, 0);
    const QString name = action.section(' ', 1, 1);
    // The rest of the line, runs of blanks included.
    const QString rest = action.section(' ', 2);

    // Handled before the control lookup, because the second word here is a date and not the name
    // of a control.
    if (verb == u"date") {
        const QStringList ymd = name.split('-');
        bool ok = ymd.size() == 3;
        int parts[3] = {};
        // Stops at the first part that is no integer. Only the shape is checked here, not the
        // range of month or day.
        for (int i = 0; ok && i < 3; ++i)
            parts[i] = ymd[i].toInt(&ok);
        if (!ok)
            Refuse(action, "the date is not YYYY-MM-DD");
        tk::SetToday(tk::CalendarDate{parts[0], parts[1], parts[2]});
        return;
    }

    // The state of the control is tested before the verb, so an unknown verb on a hidden control
    // is reported as hidden.
    const tk::Control &target = calc.control(name.toStdString());
    if (!target.Visible())
        Refuse(action, "the control is hidden");
    if (!target.Enabled())
        Refuse(action, "the control is disabled");

    const std::string n = name.toStdString();
    if (verb == u"click")
        calc.click(n);
    else if (verb == u"press")
        calc.press(n);
    else if (verb == u"rclick")
        calc.rclick(n);
    else if (verb == u"key")
        calc.key(n, rest.toStdString());
    else if (verb == u"pick") {
        bool ok = false;
        // A missing index leaves an empty text, which toInt refuses, so "pick K2_CB" alone fails
        // and does not pick item 0.
        const int index = rest.toInt(&ok);
        if (!ok)
            Refuse(action, "the item index is not a number");
        calc.pick(n, index);
    } else if (verb == u"paste")
        calc.paste(n, rest.toStdString());
    else if (verb == u"type")
        calc.type(n, rest.toStdString());
    else if (verb == u"arrow")
        calc.arrow(n, rest.toStdString());
    else
        Refuse(action, "no such action");
}

void Run(test::Calculator &calc, const QStringList &actions)
{
    for (const QString &action : actions)
        Run(calc, action);
}

QString Shown(const test::Calculator &calc, const char *name)
{
    return QString::fromStdString(calc.text(name));
}

}  // namespace steps
