#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the benchmarks in build-bench and runs them, each side by side with
# its bare Qt baseline in the same run: start-up and peak memory (offscreen,
# and xcb under Xvfb where it can be had), list change and action cost.
# BENCH_RUNS sets the number of runs of each (default 21, at least 20 counts).
# Everything printed is also kept in build-bench/bench-results.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench
runs=${BENCH_RUNS:-21}

if ! scripts/install-deps.sh xvfb xauth; then
    echo "note: Xvfb could not be installed; start-up runs on the offscreen platform only" >&2
    scripts/install-deps.sh
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRAHOMIR_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target strahomir-bench-startup strahomir-bench-startup-host \
    strahomir-bench-interaction >/dev/null

bin=$build/bench
results=$build/bench-results.txt
# Qt asks for a runtime directory of the user's own; a fresh one keeps its
# note out of the figures.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

{
    echo "Strahomir benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, $(uname -sr), ${runs} runs each"
    echo "command: make bench   (scripts/bench.sh; build-bench, RelWithDebInfo)"
    echo
    QT_QPA_PLATFORM=offscreen "$bin/strahomir-bench-startup" "$runs"
    echo
    if command -v xvfb-run >/dev/null 2>&1; then
        xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$bin/strahomir-bench-startup" "$runs"
    else
        echo "Start-up on xcb: skipped, no Xvfb"
    fi
    echo
    QT_QPA_PLATFORM=offscreen "$bin/strahomir-bench-interaction" list "$runs" 200
    echo
    QT_QPA_PLATFORM=offscreen "$bin/strahomir-bench-interaction" actions "$runs" 250
} 2>&1 | tee "$results"

echo
echo "Summary (goals: start-up ratio <= 1.15, peak memory <= bare + 5 MiB, action p99 ratio <= 3):"
grep 'RESULT' "$results" | sed 's/^ *RESULT /  /'
