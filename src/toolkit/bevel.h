// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A lowered, etched line along one edge of its box.
#pragma once

#include "toolkit/control.h"

namespace tk {

class Bevel : public Control {
public:
    Bevel(Window &owner, std::string name, const Bounds &bounds, const Design &design);
    bool Windowed() const override { return false; }
};

}  // namespace tk
