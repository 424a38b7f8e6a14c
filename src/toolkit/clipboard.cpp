#include "toolkit/clipboard.h"

#include "toolkit/platform.h"

namespace tk {

void SetClipboardText(const std::string &text)
{
    platform::SetClipboardText(text);
}

}  // namespace tk
