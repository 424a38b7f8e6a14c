// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs event handlers so that no exception ever reaches the event loop.
#pragma once

#include <functional>

namespace tk {

// Runs one handler. The outermost run catches whatever escapes and shows it in
// the application's exception box; a handler raised from inside another one
// (a tick set by code, say) lets its exception travel up to that outer run, as
// if it were an ordinary call.
void Dispatch(const std::function<void()> &handler);

// Reports an event: runs its handler under Dispatch, when one is bound.
template <class Handler, class... Args>
void Raise(const Handler &handler, const Args &...args)
{
    if (handler)
        Dispatch([&] { handler(args...); });
}

}  // namespace tk
