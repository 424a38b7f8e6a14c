// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A script read as the drivers read it: from a file named by a UTF-16 path,
// or from standard input, bytes unchanged, split at line feeds.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace driver {

// The lines of the file at PATH, or of standard input when PATH is null;
// nullopt when it cannot be read as a file (missing, a folder, no permission).
std::optional<std::vector<std::string>> ReadScript(const wchar_t *path);

// PATH in UTF-8, for messages.
std::string Utf8Path(const wchar_t *path);

}  // namespace driver
