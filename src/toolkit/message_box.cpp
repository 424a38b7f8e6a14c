// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/message_box.h"

#include "toolkit/platform.h"

namespace tk {

namespace {
// Sends each box request to the hook if one is set, otherwise to the platform, and counts the
// requests in progress.
BoxHook hook;
int showing = 0;

struct Showing {
    Showing() { ++showing; }
    ~Showing() { --showing; }
};
}  // namespace

bool BoxShowing()
{
    return showing > 0;
}

void SetBoxHook(BoxHook h)
{
    hook = std::move(h);
}

void ShowBox(const BoxRequest &box)
{
    // Counts hooked boxes too, and the count drops even if the hook throws.
    const Showing open;
    if (hook) {
        hook(box);
        return;
    }
    platform::ShowErrorBox(box);
}

}  // namespace tk
