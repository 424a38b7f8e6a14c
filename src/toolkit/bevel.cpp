// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/bevel.h"

#include "toolkit/native.h"

namespace tk {

Bevel::Bevel(Window &owner, std::string name, const Bounds &bounds, const Design &design)
    : Control(owner, std::move(name), design)
{
    Attach(MakeNativeBevel(*this, design), bounds);
}

}  // namespace tk
