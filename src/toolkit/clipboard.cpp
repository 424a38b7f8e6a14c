// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/clipboard.h"

#include "toolkit/platform.h"

namespace tk {

void SetClipboardText(const std::string &text)
{
    platform::SetClipboardText(text);
}

}  // namespace tk
