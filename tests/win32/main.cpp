// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the tests of the Win32 backend: each builds a small window of toolkit
// controls and acts on it through real input, where the native controls would
// not keep the toolkit's rules by themselves.
#include <cstdio>
#include <exception>
#include <string>

#include "check.h"
#include "toolkit/application.h"
#include "toolkit/message_box.h"

namespace check {

namespace {
int passed = 0, failed = 0;
const char *current = "";
}  // namespace

std::vector<Test> &Tests()
{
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

}  // namespace check

int main(int argc, char **argv)
{
    tk::Application->Initialize();
    // A box that a handler raised would wait for a person: it is recorded.
    tk::SetBoxHook([](const tk::BoxRequest &box) {
        std::printf("box: %s: %s\n", box.title.c_str(), box.text.c_str());
        check::Record(false, __FILE__, __LINE__, "a message box came up");
    });
    for (const check::Test &test : check::Tests()) {
        if (argc > 1 && std::string(argv[1]) != test.name)
            continue;
        check::current = test.name;
        try {
            test.run();
        } catch (const std::exception &e) {
            check::Record(false, __FILE__, __LINE__, std::string("exception: ") + e.what());
        }
    }
    std::printf("%d passed, %d failed\n", check::passed, check::failed);
    return check::failed == 0 ? 0 : 1;
}
