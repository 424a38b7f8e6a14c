// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The little JSON the driver reads and writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace driver {

// A JSON string literal for a UTF-8 text.
std::string Quote(std::string_view text);

// True when the text is well-formed UTF-8.
bool ValidUtf8(std::string_view text);

// Reads a JSON string literal that makes up the whole of `literal` (blanks
// around it allowed); nullopt when it is not one.
std::optional<std::string> Unquote(std::string_view literal);

}  // namespace driver
