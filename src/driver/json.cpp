// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/json.h"

#include <cstdio>

namespace driver {

std::string Quote(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const auto c = static_cast<unsigned char>(ch);
        // U+0085, U+2028 and U+2029 end a line for some readers: escaped, the
        // object stays on one line for all of them.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
            out += "\\u0085";
            // The loop's own ++i moves on by one more, so both bytes are consumed and 0x85 is not
            // copied after its escape.
            ++i;
            continue;
        }
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

namespace {

// Expects a code point up to 0x10FFFF that is no surrogate; Unquote sees to both. The ranges pick
// the shortest form: 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs exactly four digits of either case and gives nullopt on a short or foreign run, so 00e9
// gives 0xE9 and 0e9" fails at the quote.
std::optional<unsigned> Hex4(std::string_view s, std::size_t at)
{
    if (at + 4 > s.size())
        return std::nullopt;
    unsigned v = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = s[i];
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v |= static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return v;
}

// A line feed is not a blank here, so Unquote refuses a literal with one after its closing quote.
bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

bool ValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t more = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, cp = c & 0x07;
        } else {
            // Continuation bytes, C0, C1 and F5 to FF cannot start a sequence. With C0 and C1
            // refused here, the overlong check below needs no case for two bytes.
            return false;
        }
        // i + more is the index of the sequence's last byte, so a sequence cut short is refused
        // before the loop reads past the end.
        if (i + more >= s.size())
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond U+10FFFF.
        if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

std::optional<std::string> Unquote(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && Blank(s[i]))
        ++i;
    if (i >= s.size() || s[i] != '"')
        return std::nullopt;
    ++i;
    std::string out;
    for (;;) {
        if (i >= s.size())
            return std::nullopt;  // no closing quote
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '"')
            break;
        if (c < 0x20)
            return std::nullopt;  // raw control characters are not allowed in JSON
        if (c != '\\') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (++i >= s.size())
            return std::nullopt;
        switch (s[i]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            const auto hi = Hex4(s, i + 1);
            if (!hi)
                return std::nullopt;
            // i stands on the u; four steps bring it to the last hex digit, and the ++i after the
            // switch moves past that.
            i += 4;
            char32_t cp = *hi;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                // A surrogate pair must follow as a second escape.
                if (i + 2 >= s.size() || s[i + 1] != '\\' || s[i + 2] != 'u')
                    return std::nullopt;
                const auto lo = Hex4(s, i + 3);
                if (!lo || *lo < 0xDC00 || *lo > 0xDFFF)
                    return std::nullopt;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (*lo - 0xDC00);
                // Covers the second backslash, its u and four digits, leaving i on a last digit
                // again.
                i += 6;
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                // A low surrogate with no high one before it stands for no character and has no
                // UTF-8 form.
                return std::nullopt;
            }
            AppendUtf8(out, cp);
            break;
        }
        default: return std::nullopt;
        }
        ++i;
    }
    ++i;
    while (i < s.size() && Blank(s[i]))
        ++i;
    // Anything but blanks after the closing quote means the literal is not the whole input.
    if (i != s.size())
        return std::nullopt;
    return out;
}

}  // namespace driver
