// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The names the tests give keys and spinner directions. A name that is none of
// them is a slip in the test: it throws, naming it, instead of standing for
// some other key or direction.
#pragma once

#include <QTest>

#include <stdexcept>
#include <string>

#include "driver/actions.h"
#include "toolkit/spinner.h"

namespace test {

// Fails the running test with `message` and throws it, so that the slip is
// named in the test's output and nothing more of the test runs.
[[noreturn]] inline void Slip(const std::string &message)
{
    QTest::qFail(message.c_str(), __FILE__, __LINE__);
    throw std::invalid_argument(message);
}

// "space", "up" or "down".
inline driver::Key KeyNamed(const std::string &name)
{
    if (name == "space")
        return driver::Key::Space;
    if (name == "up")
        return driver::Key::Up;
    if (name == "down")
        return driver::Key::Down;
    Slip("no key named \"" + name + "\" (space, up, down)");
}

// "next" (the right or upper arrow) or "prev" (the left or lower one).
inline tk::SpinDirection DirectionNamed(const std::string &name)
{
    if (name == "next")
        return tk::SpinDirection::Next;
    if (name == "prev")
        return tk::SpinDirection::Prev;
    Slip("no spinner direction named \"" + name + "\" (next, prev)");
}

}  // namespace test
