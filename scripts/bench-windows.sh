#!/usr/bin/env bash
# Builds the Windows start-up benchmark in build-bench-windows (MinGW-w64) and
# runs it under wine: the calculator and a bare Win32 window of its size with
# one line of text, started in turns as fresh processes, BENCH_RUNS times
# each (default 21), medians, the ratio and a RESULT line.
# Wine runs in a private prefix (build-bench-windows/wine-prefix: virtual
# desktop, the font replacement the tests use) on a private Xvfb, with a
# persistent wineserver for the whole run; all of it is stopped at the end.
# Everything printed is also kept in build-bench-windows/bench-results.txt,
# every sample in build-bench-windows/bench-startup-samples.tsv.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=build-bench-windows
runs=${BENCH_RUNS:-21}

scripts/install-deps.sh mingw-w64 wine wine64 xvfb fonts-dejavu-core

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DSTRAHOMIR_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target strahomir-bench-startup-host >/dev/null
host=$root/$build/bench/strahomir-bench-startup-host.exe

# Wine's 64-bit loader is not on PATH on Debian.
wine=$(command -v wine64 || true)
[ -n "$wine" ] || wine=$(dpkg -L wine64 2>/dev/null | grep -m1 '/wine64$' || true)
[ -x "$wine" ] || { echo "error: wine64 not found" >&2; exit 1; }
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)

# One benchmark at a time in this build folder: they would share the prefix
# and disturb each other's figures.
exec 9>"$build/.bench-windows.lock"
flock -n 9 || { echo "error: another bench-windows run holds $build" >&2; exit 1; }

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
    # Only what this run started: the prefix's own wineserver and our Xvfb.
    if [ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ]; then
        "$wineserver" -k 2>/dev/null || true
    fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# A private X server on a display number of its own choosing.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$scratch/display" ] || { echo "error: Xvfb did not start" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$scratch/display")

export WINEPREFIX=$root/$build/wine-prefix
export WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installer when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
settings="virtual desktop 1024x768; MS Sans Serif as DejaVu Sans"
if [ "$(cat "$WINEPREFIX/.strahomir-bench" 2>/dev/null)" != "$settings" ]; then
    echo "Setting up the wine prefix $WINEPREFIX (once)"
    "$wine" wineboot -i >/dev/null 2>&1
    # Without a window manager wine waits 2 s whenever a top-level window is
    # hidden; its virtual desktop has none of that.
    "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    # The face the tests' prefix uses, for the same text on the same glyphs.
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "MS Sans Serif" /d "DejaVu Sans" /f >/dev/null 2>&1
    "$wineserver" -w
    echo "$settings" >"$WINEPREFIX/.strahomir-bench"
fi
# One wineserver for every start, as on a desktop that is already running.
"$wineserver" -p

results=$build/bench-results.txt
{
    echo "Strahomir Windows benchmark under wine, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, $(uname -sr)," \
        "$("$wine" --version), ${runs} runs each"
    echo "command: make bench-windows   (scripts/bench-windows.sh; $build, Release, MinGW-w64" \
        "$(x86_64-w64-mingw32-g++-posix -dumpversion); Xvfb, wine virtual desktop, 96 dpi)"
    echo
    python3 bench/windows/startup_bench.py "$wine" "$host" "$runs" --log="$build/bench-wine.log" \
        --samples="$build/bench-startup-samples.tsv"
} 2>&1 | tee "$results"

echo
echo "Summary (goal: start-up ratio <= 1.20):"
grep 'RESULT' "$results" | sed 's/^ *RESULT /  /'
