// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's texts are UTF-8; the text boxes of Qt, Windows and the
// browser hold UTF-16 and count positions in its units. What the rules need
// of both, and a text box's text kept to whole characters whatever the box
// itself does with the two halves of a character outside the BMP.
#pragma once

#include <string>
#include <string_view>

namespace tk {

// The characters of a UTF-8 text; a malformed sequence gives U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
// How many UTF-16 units the characters take.
int Utf16Length(std::u32string_view text);

// Positions in a UTF-16 text, in its units. A position is inside a character
// when it stands between the two halves of a surrogate pair.
struct TextRange {
    int start = 0, end = 0;
    friend bool operator==(const TextRange &, const TextRange &) = default;
};
// The range widened so that neither end is inside a character.
TextRange WholeCharacters(std::u16string_view text, TextRange range);
// What Backspace (or, going forward, Delete) removes from the text with
// RANGE selected: the selection widened to whole characters, or with nothing
// selected the whole character before (after) the cursor.
TextRange BackspaceRange(std::u16string_view text, TextRange range);
TextRange DeleteRange(std::u16string_view text, TextRange range);
// The text without the halves of surrogate pairs that stand alone, and the
// cursor moved with the text before it.
std::u16string WithoutLoneHalves(std::u16string_view text, int &cursor);

}  // namespace tk
