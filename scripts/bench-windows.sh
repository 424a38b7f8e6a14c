#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows start-up benchmark in build-bench-windows (MinGW-w64) and
# runs it under wine: the calculator and a bare Win32 window of its size with
# one line of text, started in turns as fresh processes, BENCH_RUNS times
# each (default 21), medians, the ratio and a RESULT line.
# Wine runs through scripts/wine-run.py in a set-up of its own under
# build-bench-windows/wine (private prefix and Xvfb, virtual desktop, the
# tests' font replacements, a persistent wineserver), stopped at the end.
# Everything printed is also kept in build-bench-windows/bench-results.txt,
# every sample in build-bench-windows/bench-startup-samples.tsv.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=build-bench-windows
runs=${BENCH_RUNS:-21}

scripts/install-deps.sh --windows

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRAHOMIR_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target strahomir-bench-startup-host >/dev/null
host=$root/$build/bench/strahomir-bench-startup-host.exe

# Wine's 64-bit loader is not on PATH on Debian.
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=$(dpkg -L wine64 2>/dev/null | grep -m1 '/wine64$' || true)
[ -x "$wine" ] || { echo "error: wine64 not found" >&2; exit 1; }

# One benchmark at a time in this build folder: they would share the wine
# set-up and disturb each other's figures.
exec 9>"$build/.bench-windows.lock"
flock -n 9 || { echo "error: another bench-windows run holds $build" >&2; exit 1; }

# The project's wine set-up, one slot of it: a private prefix (virtual
# desktop, the tests' font replacements), a private Xvfb and a persistent
# wineserver, under the build folder; all of it is ended when we are done.
wine_run=("$root/scripts/wine-run.py" --prefix "$root/$build/wine")
trap 'STRAHOMIR_WINE_SLOTS=1 "${wine_run[@]}" --stop 9>&- || true' EXIT
export STRAHOMIR_WINE_SLOTS=1 STRAHOMIR_WINE_DPI=96
"${wine_run[@]}" --prepare 1 9>&-

results=$build/bench-results.txt
{
    echo "Strahomir Windows benchmark under wine, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, $(uname -sr)," \
        "$("$wine" --version), ${runs} runs each"
    echo "command: make bench-windows   (scripts/bench-windows.sh; $build, RelWithDebInfo without debug information, MinGW-w64" \
        "$(x86_64-w64-mingw32-g++-posix -dumpversion); Xvfb, wine virtual desktop, 96 dpi)"
    echo
    python3 bench/windows/startup_bench.py "$wine" "$host" "$runs" --wrapper="$(printf '%q ' "${wine_run[@]}")" \
        --log="$build/bench-wine.log" --samples="$build/bench-startup-samples.tsv" \
        --census="$build/bench-census.txt" 9>&-
} 2>&1 | tee "$results"

echo
echo "Summary (goal: start-up ratio <= 1.20):"
grep 'RESULT' "$results" | sed 's/^ *RESULT /  /'
