// SPDX-FileCopyrightText: The Strahomir authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The one clock every benchmark reads: monotonic, in nanoseconds, comparable
// between a parent process and the children it starts.
#pragma once

#include <cstdint>
#include <ctime>

namespace bench {

inline std::int64_t NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace bench
