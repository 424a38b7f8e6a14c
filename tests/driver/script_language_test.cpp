// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The language of strahomir-script as a contract, seen from outside: the
// built tool is run on scripts and what it prints and returns is checked.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <set>

namespace {

// What one run of the tool left behind. The lists lines and objects run in parallel: objects[i] is
// parsed from lines[i], and is empty where that line holds no JSON object.
struct Outcome {
    bool crashed = false;
    // Stays -1 when the tool never started, so comparisons with the contract's 0 and 2 fail.
    int exitCode = -1;
    QStringList lines;  // standard output, one JSON object a line
    QString errors;     // standard error
    QList<QJsonObject> objects;
    QString unreadable;  // the first output line that is not a JSON object

    // Gives the dump numbered i from 0, counting dumps alone. With the output dump, skipped, dump,
    // the call dump(1) gives objects[2]. When there are fewer dumps the result is an empty object.
    const QJsonObject dump(qsizetype i = 0) const
    {
        // The index goes down only on an object that holds a dump, since && does not reach i-- for
        // the others.
        for (const QJsonObject &o : objects)
            if (o.contains("dump") && i-- == 0)
                return o["dump"].toObject();
        return {};
    }
};

// The driver built beside this test, or another build's that speaks the
// same language (the Windows one under wine, say) named by STRAHOMIR_SCRIPT.
QString DriverPath()
{
    return qEnvironmentVariable("STRAHOMIR_SCRIPT", QStringLiteral(STRAHOMIR_SCRIPT));
}

// Runs the tool once in a process of its own. The script goes to its standard input; a test that
// names a script file passes the path in arguments and leaves the script empty.
Outcome RunScript(const QByteArray &script, const QStringList &arguments = {})
{
    QProcess driver;
    driver.start(DriverPath(), arguments);
    Outcome o;
    if (!driver.waitForStarted()) {
        o.errors = "could not start " + DriverPath();
        return o;
    }
    driver.write(script);
    // A script need not finish with close, so the end of the input is what tells the tool that no
    // more lines follow.
    driver.closeWriteChannel();
    if (!driver.waitForFinished(60000))
        driver.kill();
    o.crashed = driver.exitStatus() == QProcess::CrashExit;
    o.exitCode = driver.exitCode();
    o.errors = QString::fromUtf8(driver.readAllStandardError());
    const QString out = QString::fromUtf8(driver.readAllStandardOutput());
    // Output ends in a line feed, so "a\nb\n" splits into "a", "b" and an empty piece, which is
    // dropped. No output at all splits into one empty piece and leaves no lines, which is what a
    // count of 0 expects.
    o.lines = out.split(u'\n');
    if (o.lines.last().isEmpty())
        o.lines.removeLast();
    for (const QString &line : o.lines) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
        // Only the first bad line is kept, for the failure message. The empty object appended for
        // it below keeps the indexes of objects and lines equal.
        if (!doc.isObject() && o.unreadable.isEmpty())
            o.unreadable = line;
        o.objects << doc.object();
    }
    return o;
}

// For scripts held as text. The test of invalid bytes calls the other overload, because a QString
// could not carry those bytes unchanged.
Outcome RunScript(const QString &script)
{
    return RunScript(script.toUtf8());
}

const QString Prelude = "date 2026-03-01\ndecimal ,\nstart\n";

// The kinds of control and the members that a dump gives each.
const std::map<QString, QStringList> MembersOfKind = {
    {"label", {"visible", "enabled", "geometry", "text", "color", "bold"}},
    {"bevel", {"visible", "enabled", "geometry"}},
    {"latching button", {"visible", "enabled", "geometry", "text", "down", "bold"}},
    {"flat button", {"visible", "enabled", "geometry", "text", "bold"}},
    {"check box", {"visible", "enabled", "geometry", "text", "checked", "color", "bold"}},
    {"field", {"visible", "enabled", "geometry", "text", "color", "bold"}},
    {"list", {"visible", "enabled", "geometry", "text", "items"}},
    {"spinner", {"visible", "enabled", "geometry", "position"}},
};

// Maps each control's name to its kind, a key of MembersOfKind. The dump test compares these names
// with the dump's keys exactly, so a control added to or removed from the window must be changed
// here too.
std::map<QString, QString> KindOfControl()
{
    std::map<QString, QString> kinds;
    // Both ends are included: "minK%1B" from 2 to 5 gives minK2B, minK3B, minK4B and minK5B.
    auto series = [&kinds](const QString &pattern, int from, int to, const QString &kind) {
        for (int i = from; i <= to; ++i)
            kinds[pattern.arg(i)] = kind;
    };
    series("Label%1", 1, 24, "label");
    // The numbering has a gap at 25. Closing it would make the dump test expect a control that the
    // dump does not hold.
    series("Label%1", 26, 32, "label");
    series("K%1L", 1, 7, "label");
    series("KL%1", 1, 5, "label");
    for (const char *name :
         {"OldSumL", "BaseL", "SumaL", "SumaBigL", "LK234", "LimL", "ManyDogL", "ManyDogL2", "BMOFF"})
        kinds[name] = "label";
    series("Bevel%1", 1, 3, "bevel");
    series("Tip%1", 1, 3, "latching button");
    series("SB%1", 0, 12, "latching button");
    series("ManyDogB%1", 0, 3, "latching button");
    for (const char *name : {"Lim25B", "Lim50B", "Lim75B", "BMEnabB"})
        kinds[name] = "latching button";
    series("minK%1B", 2, 5, "flat button");
    series("maxK%1B", 2, 5, "flat button");
    kinds["Pension"] = "check box";
    for (const char *letter : {"A", "B", "C", "D", "E", "F"})
        kinds[QString("K1") + letter] = "check box";
    series("EK%1", 1, 7, "field");
    for (const char *name : {"VuplatuE", "KlassE", "KlassNewE", "BMKoef"})
        kinds[name] = "field";
    // Six lists stand against seven EK fields, because K7 comes from the latched SB button and not
    // from a list.
    series("K%1_CB", 1, 6, "list");
    series("UpDownK%1", 2, 5, "spinner");
    kinds["VuplatuUD"] = "spinner";
    kinds["KlassUD"] = "spinner";
    return kinds;
}

// Whether a member's value has the type that the contract gives it.
bool WellTyped(const QString &member, const QJsonValue &value)
{
    // Static, so the expression is compiled once and not for each member of each control. Capital
    // hex digits do not match.
    static const QRegularExpression colour("^#[0-9a-f]{6}$");
    if (member == "visible" || member == "enabled" || member == "down" || member == "checked" || member == "bold")
        return value.isBool();
    if (member == "text")
        return value.isString();
    if (member == "color")
        return value.isString() && colour.match(value.toString()).hasMatch();
    // JSON has one type for numbers, so a whole number is recognised by its value. toInt() gives 0
    // for a fraction: 2.5 is compared with 0 and refused, while 2 equals 2.
    if (member == "position")
        return value.isDouble() && value.toDouble() == value.toInt();
    if (member == "geometry") {
        const QJsonArray g = value.toArray();
        // toArray() turns a value that is no array into an empty array, so the type is asked of
        // the value itself. The four entries must be whole numbers.
        if (!value.isArray() || g.size() != 4)
            return false;
        for (const QJsonValue &v : g)
            if (!v.isDouble() || v.toDouble() != v.toInt())
                return false;
        return true;
    }
    if (member == "items") {
        for (const QJsonValue &v : value.toArray())
            if (!v.isString())
                return false;
        // For a value that is no array the loop above had nothing to look at, so the type decides
        // here. An empty list is accepted.
        return value.isArray();
    }
    // A member without a rule above fails, so a new name in MembersOfKind needs its type added to
    // this function.
    return false;
}

// Sorted in the same way as the expected names, so the comparison does not depend on the order of
// keys.
QStringList SortedKeys(const QJsonObject &o)
{
    QStringList keys = o.keys();
    keys.sort();
    return keys;
}

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// A JSON string literal of text, as a script writes its TEXT.
QString Literal(const QString &text)
{
    // The text is wrapped in an array because QJsonDocument takes an array or an object at its
    // top. Cutting the first and last byte removes the brackets: ["a"] has 5 bytes, and the 3 from
    // index 1 are "a" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data added. Every
// test starts its own tool through RunScript, so no window state passes from one to the next. The
// exit status is 2 for a script that cannot be read or has a malformed line, and 0 otherwise, even
// when actions were skipped or boxes shown.
class ScriptLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void malformedLines_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("printed");  // the dumps before the line

        // Line 4 dumps; the malformed line is line 5; a dump follows it.
        auto after = [](const char *name, const QString &bad) {
            QTest::newRow(name) << Prelude + "dump\n" + bad + "\ndump\nclick Tip1\n" << 5 << 1;
        };
        after("an unknown action", "frobnicate Tip1");
        after("an unknown control", "click Tip4");
        after("a control name in another letter case", "click tip1");
        after("a missing control name", "click");
        after("a word too many", "click Tip1 twice");
        after("pick on a button", "pick Tip1 0");
        after("arrow on a list", "arrow K2_CB next");
        after("click on a spinner", "click KlassUD");
        // The kind of control is judged before its visibility. Were it the other way round, this
        // line would print a skipped object and the script would run on.
        after("click on a hidden spinner: malformed, not skipped", "click UpDownK2");
        after("key on a button", "key Tip1 space");
        after("key on a spinner", "key KlassUD up");
        after("paste into a check box", "paste Pension \"x\"");
        after("type into a field", "type EK1 \"1\"");
        after("a key that is not space, up or down", "key Pension enter");
        after("an arrow that is neither next nor prev", "arrow KlassUD up");
        after("decimal after start", "decimal .");
        after("start a second time", "start");
        // A date is allowed after start, so it is the month 13 that makes this line malformed;
        // decimal after start is refused even with a good value.
        after("a bad date after start", "date 2026-13-01");
        after("TEXT unterminated", "paste K2_CB \"Зона 1");
        after("TEXT with an unknown escape", "paste K2_CB \"\\q\"");
        // A code point above U+FFFF is written as a high and a low surrogate together. Half a pair
        // stands for no character, so this row and the next two must be refused and not replaced
        // by something else.
        after("TEXT with a lone high surrogate", "paste K2_CB \"\\ud800\"");
        after("TEXT with a lone low surrogate", "type K2_CB \"\\udc00\"");
        after("TEXT with a high surrogate before a letter", "paste K2_CB \"\\ud83d\\u0041\"");
        // The escape needs four hex digits and has two here. The doubled backslash is C++
        // spelling; the script receives one.
        after("TEXT with a short unicode escape", "paste K2_CB \"\\u41\"");
        after("TEXT without quotes", "paste K2_CB Зона");
        after("TEXT followed by more", "paste K2_CB \"a\" \"b\"");
        after("TEXT missing", "type K2_CB");
        after("pick beyond the last item", "pick K2_CB 5");
        after("pick a negative index", "pick K2_CB -1");
        after("pick an index that is not a number", "pick K2_CB first");
        after("pick with a number and more", "pick K2_CB 1x");
        // This row and the next two are about the form of the index: a lenient number parser would
        // read +3, -0 and 03 as 3, 0 and 3.
        after("pick with a plus sign", "pick K2_CB +3");
        after("pick minus zero", "pick K2_CB -0");
        after("pick with a leading zero", "pick K2_CB 03");

        // The rows from here on have their own layout, so each gives its line and its count of
        // dumps itself.
        QTest::newRow("an action before start") << "click Tip1\nstart\ndump\n" << 1 << 0;
        QTest::newRow("dump before start") << "dump\nstart\ndump\n" << 1 << 0;
        // The form is right and the day is not: February 2026 has 28 days.
        QTest::newRow("a date that does not exist") << "date 2026-02-30\nstart\ndump\n" << 1 << 0;
        QTest::newRow("a date in another form") << "date 01.03.2026\nstart\ndump\n" << 1 << 0;
        QTest::newRow("a separator neither comma nor full stop") << "decimal ;\nstart\ndump\n" << 1 << 0;
        QTest::newRow("comments and empty lines are counted")
            << "# a comment\n\nstart\n   \n# another\nfrobnicate\ndump\n"
            << 6 << 0;
        QTest::newRow("an action after close") << Prelude + "dump\nclose\ndump\n" << 6 << 1;
        QTest::newRow("an action after close and blank lines") << Prelude + "close\n\n# done\nclick Tip1\n" << 7 << 0;
    }

    void malformedLines()
    {
        QFETCH(QString, script);
        QFETCH(int, line);
        QFETCH(int, printed);

        const Outcome o = RunScript(script);
        // Checked first, because the exit code of a crashed process means nothing.
        QVERIFY2(!o.crashed, qPrintable("the driver crashed; standard error: " + o.errors));
        QCOMPARE(o.exitCode, 2);
        QVERIFY2(o.errors.startsWith(QString("line %1: ").arg(line)), qPrintable(o.errors));
        // Lines before the malformed one have taken effect, and the valid dump after it must not
        // print.
        QCOMPARE(o.lines.size(), printed);
        for (const QJsonObject &object : o.objects)
            QCOMPARE(object.keys(), QStringList{"dump"});
    }

    // A script is UTF-8: raw bytes that are not make the line malformed, in
    // a TEXT as anywhere else.
    void bytesThatAreNotUtf8()
    {
        // The bytes 0xFF and 0xFE occur nowhere in UTF-8. The dump before them shows that the
        // earlier lines were still run.
        const Outcome o = RunScript(Prelude.toUtf8() + "dump\npaste K2_CB \"\xff\xfe\"\ndump\n");
        QVERIFY2(!o.crashed, qPrintable(o.errors));
        QCOMPARE(o.exitCode, 2);
        QVERIFY2(o.errors.startsWith("line 5: "), qPrintable(o.errors));
        QCOMPARE(o.lines.size(), 1);
    }

    void aFileThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << QDir::temp().filePath("strahomir-no-such-script");
        // The path exists but holds no script text, so a check for existence alone would not catch
        // it.
        QTest::newRow("a directory") << QDir::tempPath();
    }

    void aFileThatCannotBeRead()
    {
        QFETCH(QString, path);
        const Outcome o = RunScript(QByteArray(), {path});
        QVERIFY2(!o.crashed, qPrintable(o.errors));
        QCOMPARE(o.exitCode, 2);
        // The wording is left open; the test asks only that something is said on standard error.
        QVERIFY(!o.errors.trimmed().isEmpty());
        QCOMPARE(o.lines, QStringList());
    }

    // Some readers end a line at U+0085, U+2028 or U+2029 as well: they are
    // written as escapes, so that every reader sees one object a line.
    void lineSeparatorsAreEscaped()
    {
        const QString text = QString::fromUtf8("a\u2028b\u2029c\u0085d");
        const Outcome o = RunScript(Prelude + "paste K2_CB " + Literal(text) + "\ndump\n");
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.lines.size(), 1);
        // RunScript splits at line feeds alone, so the single line counted above proves nothing
        // about these three. They are looked for in the raw line, before JSON parsing turns the
        // escapes back into characters.
        for (const QChar separator : {QChar(0x2028), QChar(0x2029), QChar(0x85)})
            QVERIFY(!o.lines.first().contains(separator));
        // The separators must be escaped and not dropped, so the parsed text has to equal the
        // pasted one.
        QCOMPARE(o.dump()["K2_CB"]["text"].toString(), text);
    }

    // Keys go where the focus is when each is pressed: after the Tab the
    // rest leaves the list alone, which the "з" completed to the item.
    void typedKeysFollowTheFocus()
    {
        const Outcome o = RunScript(Prelude + "type K2_CB \"з\\tа\"\ndump\n");
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.dump()["K2_CB"]["text"].toString(), QString("Зона 1     м. Київ"));
        // The completed item also took effect as a choice: picking item 0 of this list gives the
        // same factor.
        QCOMPARE(o.dump()["EK2"]["text"].toString(), QString("1,5"));
    }

    // Every driver types the same keys of a TEXT: each character a keyboard
    // can type, and nothing for the controls, the noncharacters, the code
    // points Unicode leaves unassigned and WebDriver's own keys.
    void typedTextKeepsWhatAKeyboardTypes()
    {
        const QString leftOut =
            "\\u0378\\ufdd0\\ufffe\\ud83f\\udfff\\udbff\\udfff\\u0000\\u001b\\u007f\\u0085"
            "\\ue000\\ue05d\\ud900\\udc00\\ud83d\\udedc";
        // Some of these sit right beside a character left out above, to fix the border: U+E05E is
        // typed and U+E05D is not, U+FFFD is typed and U+FFFE is not.
        const QString typed = "\\u00a0\\u00ad\\u200d\\u2028\\ufeff\\ufffd\\ue05e\\uf8ff\\ud83d\\udc66\\udb80\\udc00";
        // The letters and the bar are markers. A character wrongly typed from the first group
        // would appear between x and the bar, and the y shows that typing went on to the end.
        const Outcome o = RunScript(Prelude + "type K2_CB \"x" + leftOut + "|" + typed + "y\"\ndump\n");
        QVERIFY2(!o.crashed, qPrintable(o.errors));
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.dump()["K2_CB"]["text"].toString(),
                 QString::fromUtf8("x|\u00a0\u00ad\u200d\u2028\ufeff\ufffd\ue05e\uf8ff\U0001F466\U000F0000y"));
    }

    void skippedActions_data()
    {
        QTest::addColumn<QString>("prelude");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QStringList>("skipped");

        // Before 2006 the window opens with K6_CB disabled and the bonus-malus controls hidden,
        // which gives the later rows their disabled and hidden targets.
        const QString before2006 = "date 2005-06-01\ndecimal ,\nstart\n";
        QTest::newRow("a click on a hidden range button") << Prelude << "click minK2B" << QStringList{"minK2B"};
        QTest::newRow("a click on a hidden category box") << Prelude << "click K1A" << QStringList{"K1A"};
        QTest::newRow("the space bar on a hidden category box") << Prelude << "key K1B space" << QStringList{"K1B"};
        QTest::newRow("an arrow of a hidden spinner") << Prelude << "arrow UpDownK3 next" << QStringList{"UpDownK3"};
        QTest::newRow("a right click and a press on hidden labels")
            << Prelude << "rclick LK234\npress BMOFF" << QStringList{"LK234", "BMOFF"};
        QTest::newRow("several in a row, in order")
            << Prelude << "click maxK5B\nclick K1F\narrow UpDownK5 prev" << QStringList{"maxK5B", "K1F", "UpDownK5"};
        QTest::newRow("a pick in a disabled list") << before2006 << "pick K6_CB 1" << QStringList{"K6_CB"};
        // Two actions on one control give two skipped objects: repeats are not merged.
        QTest::newRow("a paste and typing into a disabled list")
            << before2006 << "paste K6_CB \"Наявність\"\ntype K6_CB \"Н\"" << QStringList{"K6_CB", "K6_CB"};
        QTest::newRow("a click on a hidden, disabled toggle button")
            << before2006 << "click BMEnabB" << QStringList{"BMEnabB"};
        QTest::newRow("a hidden bonus-malus spinner and field")
            << before2006 << "arrow KlassUD next\nkey VuplatuE up" << QStringList{"KlassUD", "VuplatuE"};
    }

    // A skipped action changes nothing, and the lines after it run.
    void skippedActions()
    {
        QFETCH(QString, prelude);
        QFETCH(QString, actions);
        QFETCH(QStringList, skipped);

        // Dumps stand on both sides of the skipped actions, and a third follows an action that
        // does work.
        const Outcome o = RunScript(prelude + "dump\n" + actions + "\ndump\npick K4_CB 3\ndump\n");
        QVERIFY2(!o.crashed, qPrintable(o.errors));
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.errors, QString());
        QVERIFY2(o.unreadable.isEmpty(), qPrintable(o.unreadable));
        // One object for each skipped action and three dumps: with three skipped actions there are
        // 6 objects, the dumps at 0, 4 and 5.
        QCOMPARE(o.objects.size(), skipped.size() + 3);
        for (qsizetype i = 0; i < skipped.size(); ++i)
            QCOMPARE(o.objects[i + 1], (QJsonObject{{"skipped", skipped[i]}}));
        // Whole dumps are compared, so a change in any control, and not just in the skipped one,
        // fails the test.
        QCOMPARE(o.dump(1), o.dump(0));
        // The pick after the skipped actions changed K4, so skipping did not stop the script.
        QCOMPARE(o.dump(2)["EK4"].toObject()["text"].toString(), QString("0,9"));
    }

    void boxesPrintTitleTextAndIcon()
    {
        // A box does not stop the script. The first click gives a box before its dump, and the
        // pick of K3 under Tip2 gives two more before the last dump.
        const Outcome o = RunScript(Prelude + "click Pension\ndump\nclick Tip2\npick K3_CB 0\ndump\n");
        QVERIFY2(!o.crashed, qPrintable(o.errors));
        QCOMPARE(o.exitCode, 0);
        QVERIFY2(o.unreadable.isEmpty(), qPrintable(o.unreadable));
        // One box carries all five conditions, joined by line feeds. The texts are compared
        // exactly, so rewording them in the window means changing them here.
        const QString benefitRefused =
            "Знижка можлива при типі договору ІІІ\n"
            "Об'єм двигуна має бути не більше 2500 см.куб. (К1)\n"
            "Тільки для фізичних осіб (К3)\n"
            "В договір додатково не вписуються інші особи (К5)\n"
            "Ліміт відповідальності по майну тільки 25 500 грн.";
        // Three boxes and two dumps: the boxes at 0, 2 and 3, the dumps at 1 and 4.
        QCOMPARE(o.objects.size(), 5);
        QCOMPARE(o.objects[0], (QJsonObject{{"box", QJsonObject{{"title", "Помилка вибору коефіцієнтів"},
                                                                {"text", benefitRefused},
                                                                {"icon", "error"}}}}));
        QCOMPARE(o.objects[1].keys(), QStringList{"dump"});
        // In the order shown: the selection's box, then the computation's.
        QCOMPARE(o.objects[2], (QJsonObject{{"box", QJsonObject{{"title", "Помилка вибору К3"},
                                                                {"text",
                                                                 "Для вибраного Типу договора коефіцієнт К3 існує "
                                                                 "тільки для фізичних осіб"},
                                                                {"icon", "error"}}}}));
        QCOMPARE(o.objects[3],
                 (QJsonObject{{"box", QJsonObject{{"title", "Помилка вибору коефіцієнтів"},
                                                  {"text", "Один з коефіцієнтів вибрано невірно (він дорівнює -1)"},
                                                  {"icon", "error"}}}}));
        QCOMPARE(o.objects[4].keys(), QStringList{"dump"});
    }

    void dumpHoldsEveryControlWithTheMembersOfItsKind()
    {
        const Outcome o = RunScript(Prelude + "dump\n");
        QVERIFY2(!o.crashed, qPrintable(o.errors));
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.lines.size(), 1);
        const QJsonObject dump = o.dump();

        const std::map<QString, QString> kinds = KindOfControl();
        // These two are not controls. They have members of their own and are checked apart from
        // the table below.
        QStringList expected{"Form1", "Application"};
        for (const auto &[name, kind] : kinds)
            expected << name;
        QCOMPARE(SortedKeys(dump), Sorted(expected));
        // A parsed object keeps one value for a key, so a control printed twice would go unnoticed
        // there. Counting in the raw line finds it; the search text relies on one space after the
        // colon.
        for (const QString &name : expected)
            QVERIFY2(o.lines[0].count("\"" + name + "\": {") == 1, qPrintable(name + " is not there once"));

        for (const auto &[name, kind] : kinds) {
            const QJsonObject control = dump[name].toObject();
            // Equal and not merely included: a member too many fails as well as one missing.
            QCOMPARE(SortedKeys(control), Sorted(MembersOfKind.at(kind)));
            for (const QString &member : control.keys())
                QVERIFY2(WellTyped(member, control[member]), qPrintable(name + "." + member));
        }
        QCOMPARE(SortedKeys(dump["Form1"].toObject()), (QStringList{"caption", "height", "width"}));
        QCOMPARE(dump["Form1"]["width"].toInt(), 680);
        QCOMPARE(dump["Form1"]["height"].toInt(), 554);
        QVERIFY(dump["Form1"]["caption"].isString());
        QCOMPARE(dump["Application"].toObject(), (QJsonObject{{"title", "Страхомір"}}));

        // A few values as the window opens, in the contract's units.
        QCOMPARE(dump["Tip1"]["geometry"].toArray(), (QJsonArray{40, 64, 41, 22}));
        QCOMPARE(dump["Tip3"]["down"].toBool(), true);
        // A hidden control is dumped with its members like a visible one.
        QCOMPARE(dump["LK234"]["color"].toString(), QString("#ff0000"));
        QCOMPARE(dump["LK234"]["visible"].toBool(), false);
        QCOMPARE(dump["K6_CB"]["enabled"].toBool(), true);
        QCOMPARE(dump["K1_CB"]["items"].toArray().size(), 12);
        QCOMPARE(dump["K5_CB"]["items"].toArray(), (QJsonArray{"одна особа", "дві особи", "3-5 осіб"}));
        // The bonus-malus panel is reset to class 2 when the window is created.
        QCOMPARE(dump["KlassUD"]["position"].toInt(), 2);
        QCOMPARE(dump["BMEnabB"]["text"].toString(), QString("Бонус\nМалус"));
    }

    // A row a line, its columns side by side.
    // clang-format off
    void textsReadBackExactly_data()
    {
        // The literal and the text are separate columns because the last two rows spell their
        // escapes by hand, in forms that Literal need not produce.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("text");

        auto row = [](const char *name, const char *action, const QString &text) {
            QTest::newRow(name) << action << Literal(text) << text;
        };
        row("quotes", "paste", "say \"hi\"");
        row("backslashes", "paste", "C:\\temp\\");
        row("Cyrillic with a run of blanks", "paste", "Зона 1     м. Київ");
        row("quotes, backslashes and Cyrillic together", "paste", "«Київ» \"x\" \\ \\\\ \\\" ї");
        row("a line feed", "paste", "two\nlines");
        row("a tab", "paste", "a\tb");
        row("the empty text", "paste", "");
        row("typed quotes, backslashes and Cyrillic", "type", "q\"\\ї");
        QTest::newRow("escapes read as the characters they stand for")
            << "paste" << "\"\\/\\u0417\\u043e\\\"\\\\\"" << "/Зо\"\\";
        QTest::newRow("a surrogate pair read as one character")
            << "paste" << "\"car \\ud83d\\ude97\"" << QString::fromUtf8("car \xF0\x9F\x9A\x97");
    }
    // clang-format on

    void textsReadBackExactly()
    {
        QFETCH(QString, action);
        QFETCH(QString, literal);
        QFETCH(QString, text);

        const Outcome o = RunScript(Prelude + action + " K2_CB " + literal + "\ndump\n");
        QVERIFY2(!o.crashed, qPrintable(o.errors));
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.errors, QString());
        // A line feed inside a text is escaped: the dump stays one line.
        QCOMPARE(o.lines.size(), 1);
        QCOMPARE(o.dump()["K2_CB"]["text"].toString(), text);
    }

    void scriptsThatEndWell_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("printed");
        QTest::newRow("no close") << Prelude + "click Tip1\npick K2_CB 0\n" << 0;
        // The last line counts without a line feed after it: its dump must still be printed.
        QTest::newRow("no close, no line feed after the last line") << Prelude + "dump" << 1;
        QTest::newRow("an empty script") << "" << 0;
        QTest::newRow("comments and blank lines only") << "# nothing\n\n   \n" << 0;
        // Without start no window is needed, and the script still ends with status 0.
        QTest::newRow("settings without start") << "date 2026-03-01\ndecimal .\n" << 0;
        QTest::newRow("close") << Prelude + "dump\nclose\n" << 1;
        QTest::newRow("close, then comments and blank lines") << Prelude + "close\n\n# done\n" << 0;
        // The date may change while the window is open. A click on a term reads the date again, so
        // SB12 is clicked after the year has gone back to 2005.
        QTest::newRow("a date set after start") << Prelude + "date 2005-01-01\nclick SB12\ndump\n" << 1;
    }

    void scriptsThatEndWell()
    {
        QFETCH(QString, script);
        QFETCH(int, printed);

        const Outcome o = RunScript(script);
        QVERIFY2(!o.crashed, qPrintable(o.errors));
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.errors, QString());
        // An empty script has to give 0 lines here, so the tool prints nothing of its own accord,
        // no greeting and no closing line.
        QCOMPARE(o.lines.size(), printed);
        QVERIFY2(o.unreadable.isEmpty(), qPrintable(o.unreadable));
    }

    // A row a line, its columns side by side.
    // clang-format off
    void theDecimalSeparatorIsTheScripts_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("ek2");
        QTest::newRow("a comma") << "," << "1,5";
        QTest::newRow("a full stop") << "." << "1.5";
    }
    // clang-format on

    void theDecimalSeparatorIsTheScripts()
    {
        QFETCH(QString, separator);
        QFETCH(QString, ek2);
        // No date line is given, so this also shows that start does not require one. The same item
        // is picked in both rows, and only the separator in the factor differs.
        const Outcome o = RunScript("decimal " + separator + "\nstart\npick K2_CB 0\ndump\n");
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.dump()["EK2"]["text"].toString(), ek2);
    }
};

// The test needs no GUI application object, because the window lives in the tool's own process.
QTEST_GUILESS_MAIN(ScriptLanguageTest)
#include "script_language_test.moc"
