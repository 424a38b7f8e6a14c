// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The pieces of a one-line text that a screen reader asks for: the
// character, word, sentence and line at, before and after an offset, at the
// edges of the text and past them, and texts with what a character is made
// of beyond one UTF-16 unit.
#include <QTest>

#include <climits>

#include "toolkit/qt/text_accessible.h"

// Lets the enum travel in a QVariant, which is how addColumn, newRow and QFETCH carry values of a
// type that Qt Test does not know itself.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)
Q_DECLARE_METATYPE(tk::TextSide)

namespace {

using Side = tk::TextSide;
// Short names keep each row of the table readable; Whole stands for NoBoundary, which the rows
// expect to give the entire text as one piece.
constexpr auto Char = QAccessible::CharBoundary;
constexpr auto Word = QAccessible::WordBoundary;
constexpr auto Sentence = QAccessible::SentenceBoundary;
constexpr auto Line = QAccessible::LineBoundary;
constexpr auto Whole = QAccessible::NoBoundary;

}  // namespace

class TextAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    // Offsets count UTF-16 units and end is one past the last unit of the piece. Two results have
    // an empty text and must be told apart: start and end equal to a real offset mean an empty
    // piece at that place, while -1 and -1 mean there is no such piece.
    void pieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
        QTest::addColumn<tk::TextSide>("side");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // Its words start at 0, 5, 11 and 14; the rows below rely on these offsets, so a change to
        // the text shifts their numbers.
        const QString zone = QStringLiteral("Зона 1     м. Київ");  // 18 units
        // The values must be streamed in the order the columns were added, since newRow matches
        // them by position and type.
        const auto row = [](const char *name, const QString &text, int offset, QAccessible::TextBoundaryType b,
                            Side side, const QString &piece, int start,
                            int end) { QTest::newRow(name) << text << offset << b << side << piece << start << end; };
        // The fault: the word at the end of a list's text.
        row("the word at the end is the last", zone, 18, Word, Side::At, "Київ", 14, 18);
        // Only -1 stands for the end; -2 is out of range, as a later row shows.
        row("-1 is the end", zone, -1, Word, Side::At, "Київ", 14, 18);
        // The "1" at 5 and the five blanks after it make the piece 5 to 11, so consecutive words
        // leave no gap between them.
        row("a word takes the blanks after it", zone, 5, Word, Side::At, "1     ", 5, 11);
        row("blanks before any word belong to the first piece", "  A B", 1, Word, Side::At, "  ", 0, 2);
        row("the word before", zone, 14, Word, Side::Before, "м. ", 11, 14);
        row("the word after", zone, 0, Word, Side::After, "1     ", 5, 11);
        // At the end offset the current word is the last one, 14 to 18, so the word after it does
        // not exist.
        row("no word after the last", zone, 18, Word, Side::After, "", -1, -1);
        row("no word before the first", zone, 2, Word, Side::Before, "", -1, -1);
        row("an apostrophe inside a word", "п'ять осіб", 3, Word, Side::At, "п'ять ", 0, 6);
        row("a number's comma parts it", "0,54", 3, Word, Side::At, "54", 2, 4);
        // Characters: none at the end, none past it, whatever past means.
        row("the last character", zone, 17, Char, Side::At, "в", 17, 18);
        // Unlike a word, a character at the end is not the last one: the answer is an empty piece
        // at 18, still a valid place, where offset 19 gives -1.
        row("no character at the end", zone, 18, Char, Side::At, "", 18, 18);
        row("the character before the end", zone, 18, Char, Side::Before, "в", 17, 18);
        row("nothing before the start", zone, 0, Char, Side::Before, "", -1, -1);
        row("nothing after the last", zone, 17, Char, Side::After, "", -1, -1);
        row("one past the end", zone, 19, Char, Side::At, "", -1, -1);
        // The extreme values also catch arithmetic on the offset that would overflow before the
        // range is checked.
        row("far past the end", zone, INT_MAX, Word, Side::At, "", -1, -1);
        row("below the start", zone, -2, Line, Side::At, "", -1, -1);
        row("far below the start", zone, INT_MIN, Whole, Side::At, "", -1, -1);
        // Offset 2 falls on the second half of the pair, and the piece still starts at 1 and
        // covers both units. The literal is split before "b" because a hex escape would otherwise
        // take that letter as another digit.
        row("a surrogate pair is one character",
            QString::fromUtf8("a\xF0\x9F\x98\x80"
                              "b"),
            2, Char, Side::At, QString::fromUtf8("\xF0\x9F\x98\x80"), 1, 3);
        // Asked from the first half of the pair, the next character starts at 3, not at the second
        // half at 2.
        row("the character after a pair",
            QString::fromUtf8("a\xF0\x9F\x98\x80"
                              "b"),
            1, Char, Side::After, "b", 3, 4);
        // Offset 1 is the mark itself; the piece goes back to the letter at 0.
        row("a mark goes with its letter",
            QString::fromUtf8("и\xCC\x86"
                              "ти"),
            1, Char, Side::At, QString::fromUtf8("и\xCC\x86"), 0, 2);
        // Sentences, lines and the whole.
        row("a sentence runs to the next", "Один. Два три", 8, Sentence, Side::At, "Два три", 6, 13);
        row("the sentence before", "Один. Два три", 8, Sentence, Side::Before, "Один. ", 0, 6);
        // The full stop of "м." and the blank after it close the first sentence at 14, which
        // leaves "Київ" as the second.
        row("an abbreviation ends a sentence too", zone, 15, Sentence, Side::At, "Київ", 14, 18);
        row("one line is the whole text", zone, 18, Line, Side::At, zone, 0, 18);
        row("no line after the only one", zone, 3, Line, Side::After, "", -1, -1);
        row("a line ends after its line feed", "a\nbc", 0, Line, Side::At, "a\n", 0, 2);
        row("the line after", "a\nbc", 0, Line, Side::After, "bc", 2, 4);
        row("the whole text", zone, 7, Whole, Side::At, zone, 0, 18);
        row("nothing but the whole", zone, 7, Whole, Side::After, "", -1, -1);
        // An empty text: an empty piece at 0 and nothing else.
        row("an empty text's word", "", 0, Word, Side::At, "", 0, 0);
        // In an empty text -1 resolves to offset 0, so it gives the same empty piece as 0 does.
        row("an empty text's end", "", -1, Char, Side::At, "", 0, 0);
        row("nothing past an empty text", "", 1, Word, Side::At, "", -1, -1);
        row("nothing before in an empty text", "", 0, Line, Side::Before, "", -1, -1);
    }

    // The text alone is not enough, as an empty piece and a missing one share it; start and end
    // settle which was given.
    void pieces()
    {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QAccessible::TextBoundaryType, boundary);
        QFETCH(tk::TextSide, side);
        QFETCH(QString, piece);
        QFETCH(int, start);
        QFETCH(int, end);
        const tk::TextPiece got = tk::PieceOfText(text, offset, boundary, side);
        QCOMPARE(got.text, piece);
        QCOMPARE(got.start, start);
        QCOMPARE(got.end, end);
    }
};

// PieceOfText is called here without any application object, so none is made.
QTEST_APPLESS_MAIN(TextAccessibleTest)
#include "text_accessible_test.moc"
