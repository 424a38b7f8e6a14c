// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The accessible text of a one-line text box (a field, a list's text part),
// answered by the toolkit itself: every offset a screen reader may ask,
// negative, at the end or far past it, is answered at once, and the text is
// read from the box as it stands. Qt's own answers are not used: at the end
// of a text they can run for good.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

class QLineEdit;

namespace tk {

// A piece of a text: [start, end) and what it holds. No piece is "" with
// both ends -1.
struct TextPiece {
    QString text;
    int start = -1;
    int end = -1;
    friend bool operator==(const TextPiece &, const TextPiece &) = default;
};

enum class TextSide { At, Before, After };

// The character, word, sentence, line (or paragraph) or whole text at
// OFFSET of TEXT, or the one before or after it. A character is a code point
// with the marks that follow it; a word runs from the start of one word to
// the start of the next, the space after it included; a sentence likewise,
// from one start of a sentence to the next. Offset -1 is the end of the
// text; at the end there is no character, and the word, sentence or line
// there is the last one. Any other offset outside the text has no piece.
TextPiece PieceOfText(const QString &text, int offset, QAccessible::TextBoundaryType boundary, TextSide side);

// A one-line box's accessible object with its text. The role is the
// caller's; the state says whether the box can be edited.
class LineTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    LineTextAccessible(QLineEdit *edit, QAccessible::Role role);

    void *interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    using QAccessibleWidget::text;

    // Text
    void selection(int index, int *start, int *end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int *start, int *end) const override;

protected:
    QLineEdit *Edit() const;

private:
    QString Piece(int offset, QAccessible::TextBoundaryType boundary, TextSide side, int *start, int *end) const;
    int Clamped(int offset) const;
};

}  // namespace tk
