// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The input the last action asked the browser for, as one JSON object; empty
// when it asked for none.
#pragma once

#include <string>

namespace driver {

std::string TakeRequest();

}  // namespace driver
