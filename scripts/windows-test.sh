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
# Each slot is a wine set-up of its own: half the processors, 2 to 8.
cpus=$(nproc 2>/dev/null || echo 4)
default_slots=$((cpus / 2))
((default_slots >= 2)) || default_slots=2
((default_slots <= 8)) || default_slots=8
export STRAHOMIR_WINE_SLOTS=${STRAHOMIR_WINE_SLOTS:-$default_slots}
slots=$STRAHOMIR_WINE_SLOTS
random=${STRAHOMIR_WINDOWS_RANDOM:-40}
failures=$root/$win/robustness-failures
began=$(date +%s)

if [ ! -x "$wrapper" ]; then
    echo "test-windows: $wrapper is missing: run make windows first" >&2
    exit 1
fi

summary=()
passed=0
failed=0
step() { # NAME COMMAND...
    local name=$1 t0 rc=0
    shift
    t0=$(date +%s)
    echo
    echo "== $name"
    "$@" || rc=$?
    local verdict=pass
    if [ "$rc" -eq 0 ]; then passed=$((passed + 1)); else verdict=FAIL; failed=$((failed + 1)); fi
    summary+=("$(printf '%-4s %5d s  %s' "$verdict" "$(($(date +%s) - t0))" "$name")")
}
skip() { summary+=("$(printf 'skip %5s    %s' - "$1")"); }

step "wine set-up: $slots slots" scripts/wine-run.py --prefix "$win/wine" --prepare

step "ctest in $win" bash -c "cd '$win' && ctest --output-on-failure -j '$slots'"

# The scenario files shared out over the slots, a runner for each share; its
# lines, then the sum of their counts.
acceptance_in_parallel() {
    local files=("$acceptance"/*.scen) outputs=() pids=() i status=0 p=0 f=0
    for ((i = 0; i < slots && i < ${#files[@]}; i++)); do
        local share=()
        local j
        for ((j = i; j < ${#files[@]}; j += slots)); do share+=("${files[$j]}"); done
        outputs+=("$(mktemp)")
        python3 "$acceptance/check.py" --driver "$wrapper" "${share[@]}" >"${outputs[$i]}" 2>&1 &
        pids+=($!)
    done
    for ((i = 0; i < ${#pids[@]}; i++)); do
        wait "${pids[$i]}" || status=1
        grep -v '^acceptance: ' "${outputs[$i]}"
        local counts
        counts=$(sed -n 's/^acceptance: \([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' "${outputs[$i]}")
        [ -n "$counts" ] || status=1
        p=$((p + ${counts%% *})) f=$((f + ${counts##* }))
        rm -f "${outputs[$i]}"
    done
    echo "acceptance: $p passed, $f failed"
    return $status
}
acceptance=../shared/acceptance
if [ -d "$acceptance" ]; then
    step "acceptance scenarios" acceptance_in_parallel
else
    skip "acceptance scenarios: no $acceptance"
fi

step "$random random scripts, the window's rules after every dump" \
    python3 tests/robustness/check_invariants.py "$wrapper" --count "$random" --actions 300 \
        --jobs "$slots" --timeout 90 --keep "$failures" --paste-ends-at-nul
kept=(tests/robustness/found/*.script)
if [ -e "${kept[0]}" ]; then
    step "${#kept[@]} kept scripts" \
        python3 tests/robustness/check_invariants.py "$wrapper" "${kept[@]/#/--script=}" \
            --jobs "$slots" --timeout 90 --keep "$failures" --paste-ends-at-nul
fi
step "broken scripts" \
    python3 tests/robustness/check_driver_input.py "$wrapper" --count 60 --actions 60 \
        --jobs "$slots" --timeout 60 --keep "$failures"

# The contract test must really run the Windows driver: the driver it is given
# leaves a mark.
language_test=$linux/tests/driver/script_language_test
if [ -x "$language_test" ]; then
    mark=$root/$win/script-language-driver.used
    marking=$root/$win/script-language-driver
    printf '#!/bin/sh\n# The Windows driver, marking that it ran.\ntouch "%s"\nexec "%s" "$@"\n' \
        "$mark" "$wrapper" >"$marking"
    chmod +x "$marking"
    rm -f "$mark"
    language() {
        STRAHOMIR_SCRIPT=$marking QT_QPA_PLATFORM=offscreen "$language_test" || return 1
        [ -e "$mark" ] || { echo "script_language_test ran the driver it was built with, not STRAHOMIR_SCRIPT"; return 1; }
    }
    step "the script language contract (script_language_test)" language
else
    step "the script language contract: $language_test" false
fi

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

echo
echo "test-windows, $(($(date +%s) - began)) s in all:"
printf '  %s\n' "${summary[@]}"
echo "test-windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
