// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/handler_guard.h"

#include <exception>
#include <stdexcept>

#include "toolkit/application.h"

namespace tk {

namespace {
// Counts the handlers now running, so that Dispatch can tell an outermost call, which catches and
// shows exceptions, from a nested one, which lets them through.
int depth = 0;

struct DepthGuard {
    DepthGuard() { ++depth; }
    ~DepthGuard() { --depth; }
};
}  // namespace

void Dispatch(const std::function<void()> &handler)
{
    if (!handler)
        return;
    if (depth > 0) {
        DepthGuard nested;
        handler();
        return;
    }
    try {
        // Declared inside the try block, so depth is back to zero before the exception box is
        // shown.
        DepthGuard outer;
        handler();
    } catch (const std::exception &e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(std::runtime_error("Unknown error"));
    }
}

}  // namespace tk
