// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's clipboard, as plain text.
#pragma once

#include <string>

namespace tk {

// Puts the text on the clipboard, replacing what it held.
void SetClipboardText(const std::string &text);

}  // namespace tk
