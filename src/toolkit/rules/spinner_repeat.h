// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A held spinner arrow steps once at the press, again after the delay, then
// at every interval until it is released.
#pragma once

namespace tk {

constexpr int kSpinnerRepeatDelayMs = 300;
constexpr int kSpinnerRepeatIntervalMs = 100;

}  // namespace tk
