// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/qt/text_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace tk {

namespace {

// The code point that starts at I, which is inside TEXT.
char32_t CodePointAt(const QString &text, int i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    return c.unicode();
}

bool IsMark(const QString &text, int i)
{
    return QChar::isMark(CodePointAt(text, i));
}

// Whether I is inside a code point or is a mark that belongs to the one before.
bool InsideCharacter(const QString &text, int i)
{
    // The two ends of a text are always boundaries, so a mark at the very start stands as a
    // character of its own. The test also keeps at(i - 1) and at(i) within the text.
    if (i <= 0 || i >= text.size())
        return false;
    if (text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())
        return true;
    return IsMark(text, i);
}

// The start of the character that I (inside TEXT) is part of.
int CharacterStart(const QString &text, int i)
{
    // Ends at 0 at the latest, where InsideCharacter is false. In "e" + U+0301 + "x", index 1 goes
    // back to 0.
    while (InsideCharacter(text, i))
        --i;
    return i;
}

// The end of the character that starts at I.
int CharacterEnd(const QString &text, int i)
{
    // Moves on by at least one unit, so a loop that steps with it always ends. In "e" + U+0301 +
    // "x", 0 gives 2 and 2 gives 3, the length.
    ++i;
    while (InsideCharacter(text, i))
        ++i;
    return i;
}

bool IsWordCharacter(const QString &text, int i)
{
    const char32_t c = CodePointAt(text, i);
    // Marks count too, so that a letter followed by its accent does not break the word.
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c))
        return true;
    // An apostrophe between letters is part of the word, as in "п'ять".
    const bool apostrophe = c == u'\'' || c == u'\u2019' || c == u'\u02bc';
    // In "п'ять" the apostrophe at 1 has a letter on both sides and counts; in "'ok'" neither
    // does, as each stands at an end of the text.
    return apostrophe && i > 0 && i + 1 < text.size() && text.at(i - 1).isLetter() && text.at(i + 1).isLetter();
}

bool EndsSentence(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?' || c == u'\u2026';
}

// Where the pieces of one kind start: always 0, then each start of a word
// (sentence, line) after it.
std::vector<int> PieceStarts(const QString &text, QAccessible::TextBoundaryType boundary)
{
    // The 0 is there even for an empty text, and PieceHolding relies on it. The starts are added
    // in rising order, which its binary search needs.
    std::vector<int> starts{0};
    const int n = static_cast<int>(text.size());
    for (int i = n > 0 ? CharacterEnd(text, 0) : 0; i < n; i = CharacterEnd(text, i)) {
        bool startsHere = false;
        switch (boundary) {
        case QAccessible::WordBoundary:
            startsHere = IsWordCharacter(text, i) && !IsWordCharacter(text, CharacterStart(text, i - 1));
            break;
        case QAccessible::SentenceBoundary:
            // A sentence starts after a space whose last non-space before it ends a sentence. In
            // "Hi.  You" at 5, J goes back from 4 to the full stop at 2. "3.5" has no space and
            // stays whole. If only spaces come before, J stops at 0 on a space, which ends
            // nothing.
            if (!text.at(i).isSpace() && text.at(i - 1).isSpace()) {
                int j = i - 1;
                while (j > 0 && text.at(j).isSpace())
                    --j;
                startsHere = EndsSentence(text.at(j));
            }
            break;
        case QAccessible::LineBoundary:
        // The newline belongs to the line it ends; a text without one is a single line.
        case QAccessible::ParagraphBoundary: startsHere = text.at(i - 1) == u'\n'; break;
        default: break;
        }
        if (startsHere)
            starts.push_back(i);
    }
    return starts;
}

// The piece of one kind that holds OFFSET (0 <= OFFSET <= length); at the
// end of the text, the last one.
TextPiece PieceHolding(const QString &text, const std::vector<int> &starts, int offset)
{
    const int n = static_cast<int>(text.size());
    // Finds the first start past OFFSET; the piece begins at the one before it. With the starts 0
    // and 5 and a length of 10, offset 4 gives [0, 5). Offset 10 is first lowered to 9 and gives
    // [5, 10), the last piece. In an empty text it becomes 0 and the piece is "" at [0, 0).
    const auto next = std::upper_bound(starts.begin(), starts.end(), std::min(offset, std::max(n - 1, 0)));
    const int start = *(next - 1);
    const int end = next == starts.end() ? n : *next;
    return {text.mid(start, end - start), start, end};
}

}  // namespace

TextPiece PieceOfText(const QString &text, int offset, QAccessible::TextBoundaryType boundary, TextSide side)
{
    const int n = static_cast<int>(text.size());
    if (offset == -1)
        offset = n;
    if (offset < 0 || offset > n)
        return {};
    // The whole text has nothing before or after it.
    if (boundary == QAccessible::NoBoundary)
        return side == TextSide::At ? TextPiece{text, 0, n} : TextPiece{};
    if (boundary == QAccessible::CharBoundary) {
        // AT must be inside the text; an index in the middle of a character is first taken back to
        // its start.
        const auto character = [&](int at) -> TextPiece {
            const int start = CharacterStart(text, at);
            const int end = CharacterEnd(text, start);
            return {text.mid(start, end - start), start, end};
        };
        switch (side) {
        // At the end there is a position but no character: "" with both ends at the length, unlike
        // the -1 of no piece.
        case TextSide::At: return offset < n ? character(offset) : TextPiece{QString(), n, n};
        case TextSide::Before: return offset > 0 ? character(CharacterStart(text, offset - 1)) : TextPiece{};
        case TextSide::After: {
            if (offset >= n)
                return {};
            // In "ab", offset 0 gives 1, where "b" starts; offset 1 gives 2, the length, so
            // nothing follows.
            const int next = CharacterEnd(text, CharacterStart(text, offset));
            return next < n ? character(next) : TextPiece{};
        }
        }
    }
    const std::vector<int> starts = PieceStarts(text, boundary);
    // The neighbours are found from this piece: the unit just before its start lies in the
    // previous one, and its end is the start of the next. At the end of the text this is the last
    // piece, so Before gives the one ahead of it.
    const TextPiece at = PieceHolding(text, starts, offset);
    switch (side) {
    case TextSide::At: return at;
    case TextSide::Before: return at.start > 0 ? PieceHolding(text, starts, at.start - 1) : TextPiece{};
    case TextSide::After: return at.end < n ? PieceHolding(text, starts, at.end) : TextPiece{};
    }
    return {};
}

LineTextAccessible::LineTextAccessible(QLineEdit *edit, QAccessible::Role role) : QAccessibleWidget(edit, role) {}

QLineEdit *LineTextAccessible::Edit() const
{
    // The cast holds because the constructor takes nothing but a QLineEdit.
    return static_cast<QLineEdit *>(widget());
}

void *LineTextAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Qt asks here for the text interface; the cast gives the address of that base within the
    // object, which is not the object's own.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State LineTextAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = Edit()->isReadOnly();
    s.editable = !Edit()->isReadOnly();
    s.selectableText = true;
    return s;
}

int LineTextAccessible::Clamped(int offset) const
{
    return std::clamp(offset, 0, characterCount());
}

void LineTextAccessible::selection(int index, int *start, int *end) const
{
    *start = *end = 0;
    // A line edit has at most one selection, so index 0 is the only one. Its selectionStart() is
    // -1 when nothing is selected, hence the check; the ends then stay 0.
    if (index == 0 && Edit()->hasSelectedText()) {
        *start = Edit()->selectionStart();
        *end = *start + static_cast<int>(Edit()->selectedText().size());
    }
}

int LineTextAccessible::selectionCount() const
{
    return Edit()->hasSelectedText() ? 1 : 0;
}

void LineTextAccessible::addSelection(int start, int end)
{
    // Replaces any selection there is, since the box can hold only one.
    setSelection(0, start, end);
}

void LineTextAccessible::removeSelection(int index)
{
    if (index == 0)
        Edit()->deselect();
}

void LineTextAccessible::setSelection(int index, int start, int end)
{
    if (index != 0)
        return;
    // Both ends are clamped before the length is taken. Ends in reverse order give a negative
    // length, which QLineEdit accepts: 5 to 2 selects [2, 5) with the cursor at 2.
    start = Clamped(start);
    end = Clamped(end);
    Edit()->setSelection(start, end - start);
}

int LineTextAccessible::cursorPosition() const
{
    return Edit()->cursorPosition();
}

void LineTextAccessible::setCursorPosition(int position)
{
    Edit()->setCursorPosition(Clamped(position));
}

QString LineTextAccessible::text(int start, int end) const
{
    const QString all = Edit()->text();
    const int n = static_cast<int>(all.size());
    // An end of -1 is the end of the text.
    if (end == -1 || end > n)
        end = n;
    // In "hello", 3 to -1 gives "lo" and -5 to 2 gives "he"; 4 to 2 is empty.
    start = std::clamp(start, 0, n);
    return end > start ? all.mid(start, end - start) : QString();
}

QString LineTextAccessible::Piece(int offset, QAccessible::TextBoundaryType boundary, TextSide side, int *start,
                                  int *end) const
{
    // With no piece, START and END both receive -1 from the TextPiece defaults.
    const TextPiece piece = PieceOfText(Edit()->text(), offset, boundary, side);
    *start = piece.start;
    *end = piece.end;
    return piece.text;
}

QString LineTextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                                             int *end) const
{
    return Piece(offset, boundary, TextSide::Before, start, end);
}

QString LineTextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                                            int *end) const
{
    return Piece(offset, boundary, TextSide::After, start, end);
}

QString LineTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const
{
    return Piece(offset, boundary, TextSide::At, start, end);
}

int LineTextAccessible::characterCount() const
{
    return static_cast<int>(Edit()->text().size());
}

// Measured from the cursor, whose place Qt gives with the text scrolled as
// shown, by the widths of the text between the two.
QRect LineTextAccessible::characterRect(int offset) const
{
    const QString all = Edit()->text();
    if (offset < 0 || offset >= all.size())
        return QRect();
    const QFontMetrics metrics(Edit()->font());
    const QRect cursor = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int cursorAt = Edit()->cursorPosition();
    // The difference is negative for a character left of the cursor: with the cursor at 40, 14
    // pixels of text before OFFSET and 21 before the cursor, x is 33.
    const int x =
        cursor.x() + metrics.horizontalAdvance(all.left(offset)) - metrics.horizontalAdvance(all.left(cursorAt));
    // Runs to the end of the whole character, so that the width takes in its marks and both halves
    // of a pair.
    const int end = CharacterEnd(all, CharacterStart(all, offset));
    const QRect local(x, cursor.y(), metrics.horizontalAdvance(all.mid(offset, end - offset)), cursor.height());
    // Accessible rectangles are in screen coordinates, while the cursor's is in the box's own.
    return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

int LineTextAccessible::offsetAtPoint(const QPoint &point) const
{
    const int n = characterCount();
    // The first rectangle that holds POINT wins, so the lowest offset is given where several
    // overlap; -1 when the point is on no character.
    for (int i = 0; i < n; ++i)
        if (characterRect(i).contains(point))
            return i;
    return -1;
}

// A QLineEdit keeps its cursor in view and offers no call to scroll, so the request is ignored and
// the cursor stays where it is.
void LineTextAccessible::scrollToSubstring(int, int) {}

QString LineTextAccessible::attributes(int offset, int *start, int *end) const
{
    // One run of the box's own font.
    const int n = characterCount();
    if (offset == -1)
        offset = n;
    // The end of the text counts as inside, so the whole text is the run there too. Other offsets
    // outside give -1 for both ends.
    const bool inside = offset >= 0 && offset <= n;
    *start = inside ? 0 : -1;
    *end = inside ? n : -1;
    return QString();
}

}  // namespace tk
