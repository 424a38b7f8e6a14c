// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The shapes the toolkit's rules and controls are laid out with: boxes in
// pixels of a window's client area, sizes, and how a text lies in its box.
#pragma once

namespace tk {

struct Bounds {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Bounds &, const Bounds &) = default;
};

struct TextSize {
    int width = 0, height = 0;
};

enum class Align { Left, Centre, Right };

}  // namespace tk
