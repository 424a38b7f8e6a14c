// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every visible, enabled control operated in several orders: no action may
// ever end in the exception box, and the rules that hold after every action
// hold after each of these.
#include <QTest>

#include <algorithm>
#include <random>

#include "probes.h"
#include "support/calculator.h"
#include "support/steps.h"

using steps::Q;

namespace {

// The actions a person can take on a control, by its kind; none for a label,
// a bevel or a field without arrow keys.
QStringList ActionsOn(const tk::Control &c)
{
    const QString name = Q(c.Name());
    // The action is drawn evenly from the list, so repeating "click" weights it: three of the five
    // are real clicks, the other two a right click and a bare press.
    if (dynamic_cast<const tk::ButtonBase *>(&c))
        return {"click " + name, "click " + name, "click " + name, "rclick " + name, "press " + name};
    if (dynamic_cast<const tk::CheckBox *>(&c))
        return {"click " + name, "click " + name, "key " + name + " space", "rclick " + name, "press " + name};
    if (dynamic_cast<const tk::Spinner *>(&c))
        return {"arrow " + name + " next", "arrow " + name + " prev"};
    // Each item can be picked by its index, and two pastes test typed text: one that is no item,
    // and the first item in capitals.
    if (const auto *list = dynamic_cast<const tk::DropDownList *>(&c)) {
        QStringList actions;
        for (int i = 0; i < list->Items().Count(); ++i)
            actions << QString("pick %1 %2").arg(name).arg(i);
        actions << "paste " + name + " \"xyz\"";
        // Type changes can empty a list, and an empty one has no first item to read.
        if (list->Items().Count() > 0)
            actions << "paste " + name + " " + steps::Text(Q(list->Items()[0]).toUpper());
        return actions;
    }
    if (const auto *field = dynamic_cast<const tk::Field *>(&c); field && field->BoundSpinner())
        return {"key " + name + " up", "key " + name + " down"};
    // An empty result keeps the control out of the test's list altogether.
    return {};
}

// Joins the text of each broken rule, so the result is empty when all hold and a failure names
// every one that does not.
std::string RulesBroken(const TForm1 &f)
{
    std::string why = probe::OfferRuleBroken(f);
    why += probe::PanelNotAll(f, f.BMEnabB->Down());
    // Exactly one of the two must be visible, so equal states are the error. K1A stands for all
    // six boxes.
    if (f.K1_CB->Visible() == f.K1A->Visible())
        why += "the category list and the category boxes are both shown or both hidden; ";
    return why;
}

}  // namespace

class EveryControlTest : public QObject {
    Q_OBJECT

private slots:
    // The seeds are fixed, so a failing row can be run again with the same draws, and they differ
    // between rows, so each row draws its own actions.
    void neverRaisesInAnyOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("year");
        QTest::addColumn<char>("decimal");
        QTest::addColumn<QStringList>("prelude");
        // Choices under which the benefit can be granted, so that its locks are met too.
        const QStringList grantable{"pick K1_CB 3", "pick K3_CB 1", "pick K5_CB 0", "click Pension"};
        // The suffix in 1u and the character literals matter: Qt Test checks that each value has
        // exactly the type of its column.
        QTest::newRow("design order") << "forward" << 1u << 2026 << ',' << QStringList{};
        QTest::newRow("design order, full stop") << "forward" << 2u << 2026 << '.' << QStringList{};
        QTest::newRow("design order, benefit granted") << "forward" << 3u << 2026 << ',' << grantable;
        QTest::newRow("reverse order") << "reverse" << 4u << 2026 << ',' << QStringList{};
        QTest::newRow("reverse order before 2006") << "reverse" << 5u << 2005 << ',' << QStringList{};
        QTest::newRow("reverse order, benefit granted") << "reverse" << 6u << 2026 << '.' << grantable;
        QTest::newRow("shuffled 1") << "shuffled" << 11u << 2026 << ',' << QStringList{};
        QTest::newRow("shuffled 2, full stop") << "shuffled" << 12u << 2026 << '.' << QStringList{};
        QTest::newRow("shuffled 3 before 2006") << "shuffled" << 13u << 2005 << '.' << QStringList{};
        QTest::newRow("shuffled 4") << "shuffled" << 14u << 2006 << ',' << QStringList{};
        QTest::newRow("shuffled 5, benefit granted") << "shuffled" << 15u << 2026 << ',' << grantable;
        QTest::newRow("shuffled 6, type II") << "shuffled" << 16u << 2026 << ',' << QStringList{"click Tip2"};
    }

    // Acts on every control that can be used, eight times over, and checks for the exception box
    // and the broken rules after each single action, so that a failure points at the action that
    // caused it.
    void neverRaisesInAnyOrder()
    {
        QFETCH(QString, order);
        QFETCH(unsigned, seed);
        QFETCH(int, year);
        QFETCH(char, decimal);
        QFETCH(QStringList, prelude);
        test::Calculator calc({year, 6, 15}, decimal);
        TForm1 &f = calc.form();
        // The standard fixes the numbers of mt19937 but not how std::shuffle uses them, so a
        // shuffled order repeats only with the same standard library.
        std::mt19937 random(seed);

        std::vector<const tk::Control *> controls;
        // Lists stay in even when they have no items yet, because they can still be pasted into.
        // The pointers belong to the form and are valid as long as calc lives.
        for (const auto &c : f.Controls())
            if (!ActionsOn(*c).isEmpty())
                controls.push_back(c.get());
        // Guards against a test that passes because it found hardly anything to operate.
        QVERIFY(controls.size() > 50);

        steps::Run(calc, prelude);
        QStringList done = prelude;
        for (int round = 0; round < 8; ++round) {
            // The order is reversed anew in each round, so "reverse" alternates: the first round
            // runs backwards, the second in design order, and so on. "shuffled" draws a new order
            // each time.
            if (order == u"reverse")
                std::reverse(controls.begin(), controls.end());
            else if (order == u"shuffled")
                std::shuffle(controls.begin(), controls.end(), random);
            for (const tk::Control *c : controls) {
                // Asked right before the action, since an earlier one in the same round may have
                // hidden or disabled this control.
                if (!c->Visible() || !c->Enabled())
                    continue;
                // Built afresh because the items of a list can change with the type; an old set
                // could pick an index that no longer exists.
                const QStringList actions = ActionsOn(*c);
                const QString action = actions[int(random() % unsigned(actions.size()))];
                steps::Run(calc, action);
                done << action;
                // Only the last twelve actions are printed: with 15 done, mid(3) gives the fourth
                // to the fifteenth.
                const QString context = "after:\n  " + done.mid(std::max<qsizetype>(0, done.size() - 12)).join("\n  ");
                // The boxes are taken after every action, so each is blamed on the right one.
                // Boxes of other kinds are allowed.
                for (const tk::BoxRequest &box : calc.takeBoxes())
                    QVERIFY2(box.kind != tk::BoxKind::Exception,
                             qPrintable("exception box \"" + Q(box.text) + "\" " + context));
                const QString broken = Q(RulesBroken(f));
                QVERIFY2(broken.isEmpty(), qPrintable(broken + context));
            }
        }
    }
};

QTEST_MAIN(EveryControlTest)
#include "every_control_test.moc"
