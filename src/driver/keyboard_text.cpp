// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/keyboard_text.h"

#include <algorithm>
#include <iterator>

#include "driver/unassigned_code_points.h"

namespace driver {

namespace {

// Filters text down to the characters a keyboard can type. KeyboardText cuts the text into UTF-8
// sequences, decodes each one, asks KeyboardTypes about it and keeps the original bytes on a yes.
// The last test there is a binary search, so the table of unassigned ranges must stay sorted and
// free of overlaps.
bool Unassigned(char32_t c)
{
    const auto *after = std::upper_bound(std::begin(UnassignedCodePoints), std::end(UnassignedCodePoints), c,
                                         [](char32_t v, const CodePointRange &r) { return v < r.first; });
    return after != std::begin(UnassignedCodePoints) && c <= std::prev(after)->last;
}

// The length of the UTF-8 sequence that starts with LEAD.
std::size_t SequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The shift keeps the lead byte's payload bits, 0x0F for three bytes, so E2 82 AC grows from 0x2
// to 0x82 to 0x20AC. The sequence must not be empty.
char32_t Decode(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead;
    char32_t c = lead & (0x7F >> sequence.size());
    for (std::size_t i = 1; i < sequence.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return c;
}

}  // namespace

bool KeyboardTypes(char32_t c)
{
    if (c == U'\t' || c == U'\n' || c == U'\r' || c == U'\b')
        return true;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return false;
    if (c >= 0xE000 && c <= 0xE05D)
        return false;
    // The noncharacters are unassigned too.
    return c <= 0x10FFFF && !Unassigned(c);
}

std::string KeyboardText(std::string_view text)
{
    std::string typed;
    for (std::size_t i = 0; i < text.size();) {
        // The minimum keeps a sequence cut short at the end inside the text.
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view sequence = text.substr(i, n);
        if (KeyboardTypes(Decode(sequence)))
            typed += sequence;
        i += n;
    }
    return typed;
}

}  // namespace driver
