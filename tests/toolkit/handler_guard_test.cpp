// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An exception that escapes an event handler is shown in the application's
// exception box and the window goes on; one raised in a handler that another
// handler's change started travels up to that outer handler first.
#include <QTest>

#include <stdexcept>

#include "driver/actions.h"
#include "small_window.h"
#include "toolkit/application.h"
#include "toolkit/buttons.h"
#include "toolkit/check_box.h"
#include "toolkit/exceptions.h"
#include "toolkit/message_box.h"

namespace {

// Makes click handlers throw and checks which boxes the toolkit asks for as a result. A hook set
// before each test function copies the requests into boxes_, and takeExceptionTexts checks them,
// returns their texts and empties the list. Where the course of the handlers matters too, they
// write notes that are compared with an expected list.
struct Shown {
    tk::BoxKind kind;
    std::string title, text;
};

}  // namespace

class HandlerGuardTest : public QObject {
    Q_OBJECT

    std::vector<Shown> boxes_;

    // Returns the texts in the order the boxes came, so a text expected once must also have been
    // shown once. A box of another kind or title yields a single line naming it, which matches no
    // expected list; boxes_ then stays filled until cleanup().
    QStringList takeExceptionTexts()
    {
        QStringList texts;
        for (const Shown &b : boxes_) {
            if (b.kind != tk::BoxKind::Exception || b.title != "Страхомір")
                return {"a box that is not the application's exception box: " + QString::fromStdString(b.title)};
            texts << QString::fromStdString(b.text);
        }
        boxes_.clear();
        return texts;
    }

private slots:
    void init()
    {
        // takeExceptionTexts compares with this same title, so the two literals must change
        // together.
        tk::Application->SetTitle("Страхомір");
        // Shown has strings of its own, so the entries stay valid after the request is gone.
        tk::SetBoxHook([this](const tk::BoxRequest &b) { boxes_.push_back({b.kind, b.title, b.text}); });
    }

    void cleanup()
    {
        // Qt Test calls this after every data row as well, also when a check has failed, so
        // neither the hook nor left-over boxes reach the next run.
        tk::SetBoxHook(nullptr);
        boxes_.clear();
    }

    void shownWithAFullStop_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a message ending in a letter gets a full stop") << "'1,5' is not a valid floating point value"
                                                                       << "'1,5' is not a valid floating point value.";
        QTest::newRow("one ending in a digit") << "error 42"
                                               << "error 42.";
        // The final "а" takes two bytes in UTF-8, D0 B0, so the last byte taken alone is not a
        // letter.
        QTest::newRow("one ending in a Cyrillic letter") << "Помилка"
                                                         << "Помилка.";
        QTest::newRow("one ending in a full stop is shown as it is") << "Ends here."
                                                                     << "Ends here.";
        QTest::newRow("an empty message stays empty") << ""
                                                      << "";
    }

    void shownWithAFullStop()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);

        test::SmallWindow w;
        auto *button = w.add<tk::FlatButton>("Thrower", {10, 10, 33, 22});
        const std::string what = message.toStdString();
        button->OnClick = [what](tk::Control *) { throw tk::EConvertError(what); };
        QVERIFY(w.show());
        driver::Click(*button);
        QCOMPARE(takeExceptionTexts(), QStringList{shown});
    }

    void laterEventsStillWork()
    {
        test::SmallWindow w;
        auto *button = w.add<tk::FlatButton>("Thrower", {10, 10, 33, 22});
        tk::Design captioned;
        captioned.text = "Box";
        auto *box = w.add<tk::CheckBox>("Box", {10, 50, 41, 17}, captioned);
        int runs = 0;
        // The note comes before the throw, so the failing run is logged too: run 1 notes "click 1"
        // and throws, run 2 notes "click 2" and returns.
        button->OnClick = [&runs, &w](tk::Control *) {
            w.note("click " + std::to_string(++runs));
            if (runs == 1)
                throw std::runtime_error("first run fails");
        };
        box->OnClick = [&w](tk::Control *) { w.note("box"); };
        QVERIFY(w.show());
        driver::Click(*button);
        driver::Click(*button);
        driver::Click(*box);
        QCOMPARE(w.take(), (QStringList{"click 1", "click 2", "box"}));
        QCOMPARE(takeExceptionTexts(), QStringList{"first run fails."});
        QVERIFY(box->Checked());
    }

    void raisedInsideAnotherHandler_data()
    {
        QTest::addColumn<bool>("outerCatches");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("shown");
        // The outer handler rethrows here, so each of the two clicks leaves one "outer starts" and
        // one box, not a second box for the inner handler.
        QTest::newRow("it ends the outer handler too and is shown once")
            << false << QStringList{"outer starts", "outer starts"} << QStringList{"inner failure.", "inner failure."};
        QTest::newRow("it reaches the outer handler, which may catch it")
            << true
            << QStringList{"outer starts", "outer caught inner failure", "outer starts", "outer caught inner failure"}
            << QStringList{};
    }

    // The outer handler ticks a box from code; the box's click handler fails.
    // Run twice, so that a guard left believing it is still inside a handler
    // would let the second failure escape.
    void raisedInsideAnotherHandler()
    {
        QFETCH(bool, outerCatches);
        QFETCH(QStringList, events);
        QFETCH(QStringList, shown);

        test::SmallWindow w;
        auto *outer = w.add<tk::FlatButton>("Outer", {10, 10, 33, 22});
        auto *box = w.add<tk::CheckBox>("Box", {10, 50, 41, 17});
        box->OnClick = [](tk::Control *) { throw std::runtime_error("inner failure"); };
        outer->OnClick = [&](tk::Control *) {
            w.note("outer starts");
            try {
                // Toggling makes every run a real change. Setting a fixed value would change
                // nothing on the second click, and the box's handler would not run.
                box->SetChecked(!box->Checked());
            } catch (const std::exception &e) {
                // A bare throw passes on the same exception, so its text arrives unchanged.
                if (!outerCatches)
                    throw;
                w.note(std::string("outer caught ") + e.what());
                return;
            }
            // Reached only if SetChecked returns normally. Neither data row expects this note, so
            // an exception swallowed on the way would show up as a difference.
            w.note("outer ends");
        };
        QVERIFY(w.show());
        driver::Click(*outer);
        // The tick changes before OnClick runs and the exception does not take it back: the first
        // click leaves the box ticked, the second leaves it clear.
        QVERIFY(box->Checked());
        driver::Click(*outer);
        QVERIFY(!box->Checked());
        QCOMPARE(w.take(), events);
        QCOMPARE(takeExceptionTexts(), shown);
    }
};

QTEST_MAIN(HandlerGuardTest)
#include "handler_guard_test.moc"
