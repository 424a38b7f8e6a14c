// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "check.h"

#include <cstdio>
#include <exception>

namespace check {

namespace {
int passed = 0, failed = 0;
const char *current = "";
}  // namespace

std::string Show(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

std::vector<Test> &Tests()
{
    // The list is built on the first call, so a Register object that is constructed before main,
    // in whatever file, finds it ready. As a global it could still be unbuilt at that moment.
    static std::vector<Test> tests;
    return tests;
}

void Record(bool ok, const char *file, int line, const std::string &what)
{
    if (ok) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAIL %s (%s:%d): %s\n", current, file, line, what.c_str());
    std::fflush(stdout);
}

void Tally(bool ok)
{
    ++(ok ? passed : failed);
}

int Summary()
{
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

int Run(int argc, char **argv)
{
    for (const Test &test : Tests()) {
        if (argc > 1 && std::string(argv[1]) != test.name)
            continue;
        // Set before the body runs, because Record prints this name with each failure.
        current = test.name;
        try {
            test.run();
        } catch (const std::exception &e) {
            // An escaping exception ends its own test as one failure, and the loop goes on with
            // the next.
            Record(false, __FILE__, __LINE__, std::string("exception: ") + e.what());
        }
    }
    return Summary();
}

}  // namespace check
