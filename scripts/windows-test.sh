#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# make test-windows: the tests of the Windows build, under wine, after
# make windows and the Linux build:
#   - CTest in build-windows: the Win32 backend's rules, the precision test,
#     the executables' imports and resources, the wine wrapper, and an install,
#     start and uninstall of the installer in silent mode;
#   - the acceptance scenarios through build-windows/strahomir-script-wine,
#     when ../shared/acceptance is there;
#   - the robustness runs: random scripts with the window's rules checked after
#     every dump, the kept scripts, and broken scripts (a pasted text counts up
#     to its first U+0000, all that the Windows clipboard holds);
#   - the script language contract: the Linux build's script_language_test
#     run against the Windows driver;
#   - random scripts and the typing scripts of tests/windows/both_drivers
#     through both drivers, which must print the same;
#   - 16 wrapped drivers at once, every eighth killed: none may hang, share a
#     slot or outlive its kill, and each prints what the Linux driver prints.
#   windows-test.sh [LINUX_BUILD]     (default build)
# STRAHOMIR_WINE_SLOTS sets how many programs run under wine at once (default:
# half the processors, 2 to 8);
# STRAHOMIR_WINDOWS_RANDOM sets the number of random scripts (default 40).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
linux=${1:-build}
win=build-windows
wrapper=$root/$win/strahomir-script-wine
# shellcheck source=scripts/test-steps.sh
. scripts/test-steps.sh

# Each slot is a wine set-up of its own.
export STRAHOMIR_WINE_SLOTS=${STRAHOMIR_WINE_SLOTS:-$(half_the_processors)}
slots=$STRAHOMIR_WINE_SLOTS
random=${STRAHOMIR_WINDOWS_RANDOM:-40}
failures=$root/$win/robustness-failures

if [ ! -x "$wrapper" ]; then
    echo "test-windows: $wrapper is missing: run make windows first" >&2
    exit 1
fi

step "wine set-up: $slots slots" scripts/wine-run.py --prefix "$win/wine" --prepare

step "ctest in $win" bash -c "cd '$win' && ctest --output-on-failure -j '$slots'"

acceptance_step "$wrapper" "$slots"
# A pasted text counts up to its first U+0000, all that the Windows clipboard holds.
robustness_steps "$wrapper" "$slots" 90 "$random" "$failures" --paste-ends-at-nul
language_contract_step "$linux" "$wrapper" "$root/$win"

linux_driver=$linux/src/strahomir-script
if [ -x "$linux_driver" ]; then
    step "random scripts print the same on Linux and on Windows" \
        env QT_QPA_PLATFORM=offscreen python3 tests/windows/compare_dumps.py "$linux_driver" "$wrapper" \
            --count 10 --actions 300 --jobs "$slots" --timeout 90 --keep "$failures"
    typing=(tests/windows/both_drivers/*.script)
    step "${#typing[@]} typing scripts print the same on Linux and on Windows" \
        env QT_QPA_PLATFORM=offscreen python3 tests/windows/compare_dumps.py "$linux_driver" "$wrapper" \
            "${typing[@]/#/--script=}" --jobs "$slots" --timeout 90 --keep "$failures"
    step "16 wrappers at once, some killed: none hangs, shares a slot or outlives its kill, all print as on Linux" \
        env QT_QPA_PLATFORM=offscreen python3 tests/windows/stress_test.py "$linux_driver" "$wrapper" \
            --runs 240 --at-once 16 --actions 40 --kill-every 8 --timeout 120 --keep "$failures"
else
    step "random scripts on both drivers: $linux_driver" false
fi

summarize test-windows
