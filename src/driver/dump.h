// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The state of the window, as one JSON object.
#pragma once

#include <string>

namespace tk {
class Window;
}

namespace driver {

std::string Dump(const tk::Window &form, const std::string &formName);

}  // namespace driver
