// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/message_box.h"

#include "toolkit/platform.h"

namespace tk {

namespace {
BoxHook hook;
}

void SetBoxHook(BoxHook h)
{
    hook = std::move(h);
}

void ShowBox(const BoxRequest &box)
{
    if (hook) {
        hook(box);
        return;
    }
    platform::ShowErrorBox(box);
}

}  // namespace tk
