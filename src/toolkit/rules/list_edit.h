// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Which changes of a drop-down list's text box are edits the list reports,
// and when. Only a change of the text counts (a text pasted over itself is
// none); a key is one edit, reported once the key has been handled and its
// completion written; any other edit (a paste, a cut, a drop) at once. What
// code or the list itself writes is no edit.
//
// A backend tells, for each key that goes to the box, KeyStarts before the
// box handles it and KeyEnds after; and Changed for every change notice of
// the box. A box that tells one change twice, or tells of the list's own
// writing, is harmless: the text is compared with the one it last held. A
// browser's box tells no key's edit apart from its input event: a backend
// there calls KeyStarts, Changed and KeyEnds from the input event of a typed
// character, and Changed alone from that of a paste.
#pragma once

#include <string>

namespace tk {

class ListEdits {
public:
    // The box holds TEXT, written by code or by the list: no edit.
    void Written(std::string text) { text_ = std::move(text); }
    // A key goes to the box. A key that comes as two halves (a character
    // outside the BMP on Windows) starts at the first and ends at the second.
    void KeyStarts();
    // The user changed the box's text to TEXT. True when the list reports
    // the edit now: the text differs and no key is being handled.
    bool Changed(std::string text);
    // The key has been handled; true when it changed the text (the list
    // completes and reports it).
    bool KeyEnds();
    // The text the box holds, as the list last knew it.
    const std::string &Text() const { return text_; }

private:
    std::string text_;
    bool inKey_ = false;
    bool edited_ = false;
};

}  // namespace tk
