// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A test harness of a few lines for the tests that link the payment kernel
// alone: each check names its case, a failure prints it, and the test fails
// when any check did.
#pragma once

#include <iostream>
#include <string>

namespace check {

inline int failures = 0;

inline void That(bool ok, const std::string &what)
{
    if (!ok) {
        ++failures;
        std::cout << "FAIL " << what << '\n';
    }
}

inline int Result()
{
    if (failures != 0)
        std::cout << failures << " checks failed\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace check
