// The desktop's clipboard, as plain text.
#pragma once

#include <string>

namespace tk {

// Puts the text on the clipboard, replacing what it held.
void SetClipboardText(const std::string &text);

}  // namespace tk
