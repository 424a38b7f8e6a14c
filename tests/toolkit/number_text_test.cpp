// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Numbers as text under the user's decimal separator: FloatToStr, StrToFloat,
// IntToStr, StrToInt and the program's fixed number texts. The C locale, which
// Qt takes from the environment, must sway none of them.
#include <QTest>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cstdio>

#include "tariff/tariff_cells.h"
#include "tariff/tariff_tables.h"
#include "toolkit/number_text.h"

namespace {

// Runs tables of values and texts through the number conversions in both directions, and through
// the tariff tables for a round trip. The decimal separator is state shared by the whole process,
// so a test whose outcome depends on it sets it just before converting and does not put it back.
// That makes the order of the slots matter: Qt Test runs them as declared, and the test of the
// initial separator has to come before the first one that sets it. The tariff tables are filled
// once, ahead of all tests. Values read from text are compared exactly, and refusals are judged by
// the message of the exception.
QString Shown(double v)
{
    // Seventeen significant digits tell any two doubles apart, so a failure message can show a
    // difference in the last bit: 0.1 comes out as 0.10000000000000001. The longest such text has
    // 24 characters, well within the buffer.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return QString::fromLatin1(buf);
}

// The message of the conversion error of text, or "no error".
template <class Convert>
QString ErrorOf(Convert convert, const std::string &text)
{
    // The converted value is dropped, as only the refusal matters. Other exception types are not
    // caught here and so end the test as unexpected.
    try {
        convert(text);
    } catch (const tk::EConvertError &e) {
        return QString::fromStdString(e.what());
    }
    return "no error";
}

// Writes and reads each cell under whatever separator is set when it is called. It stops at the
// first cell that fails and describes it in failure, which stays untouched on success.
bool EveryTariffValueReadsBack(QString &failure)
{
    for (const test::TariffCell &cell : test::TariffCells()) {
        const std::string text = tk::FloatToStr(cell.value);
        double back = 0;
        try {
            back = tk::StrToFloat(text);
        } catch (const tk::EConvertError &e) {
            failure = QString::fromStdString(cell.name + ": " + e.what());
            return false;
        }
        // The comparison is exact on purpose. Text of 15 significant digits brings back only a
        // double that is the nearest one to such a decimal: 0.1 + 0.2 would be written as 0,3 and
        // read back as a different double, so a cell holding it would be reported.
        if (back != cell.value) {
            failure = QString::fromStdString(cell.name + " written as " + text + " reads back as ") + Shown(back);
            return false;
        }
    }
    return true;
}

}  // namespace

class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test; the round-trip tests need the tables filled.
    void initTestCase() { FillTariffTables(); }

    // First, before any test sets a separator: the one of the locale that
    // ctest runs the test under, a full stop in C and a comma in Ukrainian.
    void theSeparatorIsTheSystemLocalesUntilSet()
    {
        // Only these two exact spellings are recognised. With the variable unset or set to
        // something else the test is skipped rather than failed, since the right answer is then
        // not known here.
        const QByteArray locale = qgetenv("LC_ALL");
        char expected = 0;
        if (locale == "C")
            expected = '.';
        else if (locale == "uk_UA.UTF-8")
            expected = ',';
        else
            QSKIP("the separator is known under LC_ALL=C or LC_ALL=uk_UA.UTF-8, as ctest runs the test");
        QCOMPARE(tk::DecimalSeparator(), expected);
    }

    void floatToStr_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");

        QTest::newRow("a half") << 1.5 << ","
                                << "1,5";
        QTest::newRow("a half under a full stop") << 1.5 << "."
                                                  << "1.5";
        QTest::newRow("hundredths") << 0.27 << ","
                                    << "0,27";
        QTest::newRow("a whole number has no separator") << 1.0 << ","
                                                         << "1";
        QTest::newRow("minus one, the tariff's mark of no choice") << -1.0 << ","
                                                                   << "-1";
        QTest::newRow("zero") << 0.0 << ","
                              << "0";
        QTest::newRow("a hundred keeps its zeros") << 100.0 << ","
                                                   << "100";
        QTest::newRow("the base payment") << 291.49 << ","
                                          << "291,49";
        QTest::newRow("the base payment under a full stop") << 291.49 << "."
                                                            << "291.49";
        // Rounding to 15 digits gives 1.63000000000000, and the trailing zeros are dropped, so
        // noise in the last bit never reaches the user.
        QTest::newRow("the double next to 1.63 is written as 1,63") << 1.6300000000000001 << ","
                                                                    << "1,63";
        QTest::newRow("0.1 + 0.2 is written as 0,3") << 0.1 + 0.2 << ","
                                                     << "0,3";
        // The sixteenth digit is a 6, so the fifteenth goes up from 5 to 6.
        QTest::newRow("rounded to 15 significant digits") << 0.123456789012345678 << ","
                                                          << "0,123456789012346";
        QTest::newRow("a 15-digit whole number") << 123456789012345.0 << ","
                                                 << "123456789012345";
        // Fifteen digits before the separator are the most that is written out. This number has
        // sixteen, so it is scaled to 1.234567890123456 and rounded to fifteen digits, the final
        // 56 becoming 6.
        QTest::newRow("a 16-digit one turns to an exponent") << 1234567890123456.0 << ","
                                                             << "1,23456789012346E15";
        // One followed by fifteen zeros is sixteen digits long and therefore takes the exponent
        // too. The exponent has a capital E, no plus sign and no padding zeros.
        QTest::newRow("ten to the fifteenth") << 1e15 << ","
                                              << "1E15";
        QTest::newRow("a large negative") << -2.5e20 << ","
                                          << "-2,5E20";
        // This row and the one for the minus sixth pin the lower limit from both sides: 0,00001 is
        // still written out, and one power of ten further down the exponent starts.
        QTest::newRow("ten to the minus fifth is still written out") << 1e-5 << ","
                                                                     << "0,00001";
        QTest::newRow("a negative ten-thousandth") << -0.0001 << ","
                                                   << "-0,0001";
        QTest::newRow("ten to the minus sixth takes an exponent") << 1e-6 << ","
                                                                  << "1E-6";
        QTest::newRow("a tiny value with a fraction") << 1.5e-7 << "."
                                                      << "1.5E-7";
    }

    void floatToStr()
    {
        QFETCH(double, value);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        // Only the first character of the column is used, so the column must not be empty; it is a
        // QString merely to make the rows easy to write.
        tk::SetDecimalSeparator(separator.at(0).toLatin1());
        QCOMPARE(QString::fromStdString(tk::FloatToStr(value)), text);
    }

    void everyTariffValueReadsBack_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("under a comma") << ",";
        QTest::newRow("under a full stop") << ".";
    }

    void everyTariffValueReadsBack()
    {
        QFETCH(QString, separator);
        tk::SetDecimalSeparator(separator.at(0).toLatin1());
        QString failure;
        QVERIFY2(EveryTariffValueReadsBack(failure), qPrintable(failure));
    }

    void strToFloat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<double>("value");

        QTest::newRow("a comma") << "1,5"
                                 << "," << 1.5;
        QTest::newRow("a full stop") << "1.5"
                                     << "." << 1.5;
        QTest::newRow("a tenth is the double nearest to it") << "0,1"
                                                             << "," << 0.1;
        QTest::newRow("the base payment") << "291,49"
                                          << "," << 291.49;
        QTest::newRow("1,63") << "1,63"
                              << "," << 1.63;
        QTest::newRow("a negative") << "-0,27"
                                    << "," << -0.27;
        QTest::newRow("a whole number") << "-1"
                                        << "," << -1.0;
        QTest::newRow("a plus sign") << "+2"
                                     << "," << 2.0;
        QTest::newRow("blanks around") << "  1,5 "
                                       << "," << 1.5;
        QTest::newRow("an exponent") << "1,5E2"
                                     << "," << 150.0;
        QTest::newRow("a small exponent") << "1e-3"
                                          << "." << 0.001;
        QTest::newRow("an exponent with a plus sign") << "2,5E+3"
                                                      << "," << 2500.0;
        QTest::newRow("what FloatToStr writes for an exponent") << "1,23456789012346E15"
                                                                << "," << 1.23456789012346e15;
        // Reading must not stop at the 15 digits that FloatToStr writes: cut to 15, this text
        // would give 0.3, which is another double.
        QTest::newRow("seventeen digits of 0.1 + 0.2") << "0,30000000000000004"
                                                       << "," << 0.1 + 0.2;
        // This is 2 to the 53rd plus 1, which no double can hold. It lies midway between the
        // doubles ending in 992 and 994, and the tie goes to the one with the even significand,
        // 992.
        QTest::newRow("the halfway integer goes to the even neighbour") << "9007199254740993"
                                                                        << "," << 9007199254740992.0;
        // The upper edge of the range, to be read without being taken for an overflow; the
        // refusals below include a text that lies beyond it.
        QTest::newRow("the largest double") << "1,7976931348623157E308"
                                            << "," << DBL_MAX;
    }

    void strToFloat()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(double, value);
        tk::SetDecimalSeparator(separator.at(0).toLatin1());
        const double read = tk::StrToFloat(text.toStdString());
        // QCOMPARE would allow two doubles a small relative difference, so a plain equality is
        // used and both numbers are shown with all their digits.
        QVERIFY2(read == value, qPrintable("read " + Shown(read) + ", want " + Shown(value)));
    }

    void strToFloatRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");

        // A full stop and a comma are never interchangeable: whichever is not the separator makes
        // the text invalid instead of ending the number early, so 1,5 is not read as 1.
        QTest::newRow("a comma under a full stop") << "1,5"
                                                   << ".";
        QTest::newRow("a full stop under a comma") << "1.5"
                                                   << ",";
        QTest::newRow("the design-time 0,0 under a full stop") << "0,0"
                                                               << ".";
        QTest::newRow("the empty text") << ""
                                        << ",";
        QTest::newRow("blanks only") << "   "
                                     << ",";
        QTest::newRow("letters") << "abc"
                                 << ",";
        QTest::newRow("a separator alone") << ","
                                           << ",";
        QTest::newRow("a sign alone") << "-"
                                      << ",";
        QTest::newRow("two separators") << "1,5,5"
                                        << ",";
        QTest::newRow("a blank inside") << "1 5"
                                        << ",";
        QTest::newRow("a trailing letter") << "1,5x"
                                           << ",";
        QTest::newRow("an exponent without a number before it") << "E5"
                                                                << ",";
        QTest::newRow("an exponent without digits") << "1E"
                                                    << ",";
        QTest::newRow("an exponent with a sign only") << "1E+"
                                                      << ",";
        QTest::newRow("two signs") << "--1"
                                   << ",";
        QTest::newRow("hexadecimal") << "0x10"
                                     << ",";
        // The C library's strtod accepts the words for infinity and not-a-number, and hexadecimal
        // too; user input must not.
        QTest::newRow("infinity") << "INF"
                                  << ",";
        QTest::newRow("not a number") << "NAN"
                                      << ",";
        // Too large a number is an error and does not turn into infinity.
        QTest::newRow("beyond the largest double") << "1e400"
                                                   << ",";
    }

    void strToFloatRefuses()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        tk::SetDecimalSeparator(separator.at(0).toLatin1());
        const QString message = ErrorOf(tk::StrToFloat, text.toStdString());
        // The message has to quote the rejected text as it was typed, for instance '1,5x'. The
        // check also catches a text that was wrongly accepted, because "no error" contains no
        // quotes.
        QVERIFY2(message.contains("'" + text + "'"), qPrintable(message));
    }

    void intToStr_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("a class") << 13 << "13";
        QTest::newRow("the lowest class position") << -1 << "-1";
        QTest::newRow("the largest int") << INT_MAX << "2147483647";
        // The smallest int has no positive counterpart within int, so a conversion that dropped
        // the sign first and negated would overflow here.
        QTest::newRow("the smallest int") << INT_MIN << "-2147483648";
    }

    void intToStr()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        tk::SetDecimalSeparator(',');
        QCOMPARE(QString::fromStdString(tk::IntToStr(value)), text);
    }

    void strToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("a class") << "13" << 13;
        QTest::newRow("a negative") << "-1" << -1;
        QTest::newRow("a plus sign") << "+5" << 5;
        QTest::newRow("a leading blank") << " 7" << 7;
        QTest::newRow("the largest int") << "2147483647" << INT_MAX;
        // The two extremes must be read, while their neighbours one step outside, 2147483648 and
        // -2147483649, appear among the refusals; together they fix the range exactly.
        QTest::newRow("the smallest int") << "-2147483648" << INT_MIN;
    }

    void strToInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(tk::StrToInt(text.toStdString()), value);
    }

    void strToIntRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("the empty text") << "";
        QTest::newRow("the class M") << "M";
        // No separator is set for the integer tests: a fraction is refused with either mark,
        // whichever happens to be current.
        QTest::newRow("a fraction with a comma") << "1,5";
        QTest::newRow("a fraction with a full stop") << "1.5";
        // An exponent is refused even where the value, here 1000, would be a whole number.
        QTest::newRow("an exponent") << "1e3";
        QTest::newRow("above the largest int") << "2147483648";
        QTest::newRow("below the smallest int") << "-2147483649";
        QTest::newRow("a sign alone") << "-";
    }

    void strToIntRefuses()
    {
        QFETCH(QString, text);
        const QString message = ErrorOf(tk::StrToInt, text.toStdString());
        QVERIFY2(message.contains("'" + text + "'"), qPrintable(message));
    }

    void withDecimalSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("written");
        QTest::newRow("under a comma, as it is") << "1,00"
                                                 << ","
                                                 << "1,00";
        QTest::newRow("under a full stop") << "1,00"
                                           << "."
                                           << "1.00";
        // Only the comma changes; the full text around it, signs and spaces included, must come
        // through as it stands.
        QTest::newRow("the bound warning") << "K2*K3*K4 < K1/2= 0,00"
                                           << "."
                                           << "K2*K3*K4 < K1/2= 0.00";
        // Cyrillic letters take several bytes each in UTF-8, and these and the line break must
        // pass through unaltered.
        QTest::newRow("a text without a comma") << "Бонус\nМалус"
                                                << "."
                                                << "Бонус\nМалус";
    }

    void withDecimalSeparator()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QString, written);
        tk::SetDecimalSeparator(separator.at(0).toLatin1());
        QCOMPARE(QString::fromStdString(tk::WithDecimalSeparator(text.toStdString())), written);
    }

    // printf and strtod follow the C locale; a desktop whose locale writes a
    // decimal comma must not change what the program writes or reads.
    void aCommaCLocaleChangesNothing()
    {
        // A null second argument only asks for the current locale. The answer is copied at once,
        // because the next setlocale call may overwrite the storage it points to.
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "uk_UA.UTF-8"))
            QFAIL("no locale with a decimal comma (uk_UA.UTF-8): the set-up installs Debian's locales");
        // A failing check leaves the function early, so the old locale is put back by a
        // destructor, which runs on every way out.
        struct Restore {
            std::string locale;
            ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
        } restore{saved};
        // Makes sure the locale really writes a comma; otherwise the checks below would pass
        // without testing anything.
        QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QString(","));

        // Under the full stop, code leaning on printf or strtod would write 1,5 and stop reading
        // 291.49 at 291. The comma is tried as well, where the locale and the separator agree.
        for (const char separator : {'.', ','}) {
            tk::SetDecimalSeparator(separator);
            const std::string s(1, separator);
            QCOMPARE(tk::FloatToStr(1.5), "1" + s + "5");
            QCOMPARE(tk::FloatToStr(1.5e-7), "1" + s + "5E-7");
            QVERIFY(tk::StrToFloat("291" + s + "49") == 291.49);
            QVERIFY(tk::StrToFloat("1" + s + "5E2") == 150.0);
            // The opposite mark must still be refused: with a full stop set, 1,5 is an error
            // although the C locale would take it.
            const std::string other = separator == '.' ? "1,5" : "1.5";
            QVERIFY(ErrorOf(tk::StrToFloat, other) != "no error");
            QString failure;
            QVERIFY2(EveryTariffValueReadsBack(failure), qPrintable(failure));
        }
    }
};

// Nothing here shows a widget, so a core application without a graphical interface is enough, and
// the test needs no display.
QTEST_GUILESS_MAIN(NumberTextTest)
#include "number_text_test.moc"
