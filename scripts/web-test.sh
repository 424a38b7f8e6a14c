#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# make test-web: the tests of the browser build, in headless Chromium, after
# make web and the Linux build:
#   - the payment kernel's tests under node;
#   - the page's own tests (tests/web): the error box holds the window and
#     the handler, the screen reader's view, the phone's viewport and taps,
#     the keys and the clipboard, the locale's decimal separator, the app
#     offline after one visit, and nothing of a driver's run left behind;
#   - the acceptance scenarios through build-web/strahomir-script-web, when
#     ../shared/acceptance is there;
#   - the robustness runs: random scripts with the window's rules checked
#     after every dump, the kept scripts, and broken scripts;
#   - the script language contract: the Linux build's script_language_test
#     run against the web driver;
#   - random scripts through the Qt and the web drivers, which must print the
#     same.
#   web-test.sh [LINUX_BUILD]     (default build)
# STRAHOMIR_WEB_JOBS sets how many browsers run at once (default: half the
# processors, 2 to 8); STRAHOMIR_WEB_RANDOM the number of random scripts (40).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
linux=${1:-build}
web=build-web
driver=$root/$web/strahomir-script-web
cpus=$(nproc 2>/dev/null || echo 4)
jobs=$((cpus / 2))
((jobs >= 2)) || jobs=2
((jobs <= 8)) || jobs=8
jobs=${STRAHOMIR_WEB_JOBS:-$jobs}
random=${STRAHOMIR_WEB_RANDOM:-40}
failures=$root/$web/robustness-failures
began=$(date +%s)

if [ ! -x "$driver" ]; then
    echo "test-web: $driver is missing: run make web first" >&2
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

kernel=scripts/kernel-tests-node.sh
if [ -x "$kernel" ]; then
    step "the payment kernel's tests under node" "$kernel" "$web/kernel-node"
else
    skip "the payment kernel's tests under node: no $kernel"
fi

step "the page's own tests (tests/web)" python3 tests/web/run_tests.py "$web" --jobs "$jobs"

# The scenario files shared out over the browsers, a runner for each share;
# its lines, then the sum of their counts.
acceptance_in_parallel() {
    local files=("$acceptance"/*.scen) outputs=() pids=() i status=0 p=0 f=0
    for ((i = 0; i < jobs && i < ${#files[@]}; i++)); do
        local share=() j
        for ((j = i; j < ${#files[@]}; j += jobs)); do share+=("${files[$j]}"); done
        outputs+=("$(mktemp)")
        python3 "$acceptance/check.py" --driver "$driver" "${share[@]}" >"${outputs[$i]}" 2>&1 &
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
    python3 tests/robustness/check_invariants.py "$driver" --count "$random" --actions 300 \
        --jobs "$jobs" --timeout 120 --keep "$failures"
kept=(tests/robustness/found/*.script)
if [ -e "${kept[0]}" ]; then
    step "${#kept[@]} kept scripts" \
        python3 tests/robustness/check_invariants.py "$driver" "${kept[@]/#/--script=}" \
            --jobs "$jobs" --timeout 120 --keep "$failures"
fi
step "broken scripts" \
    python3 tests/robustness/check_driver_input.py "$driver" --count 60 --actions 60 \
        --jobs "$jobs" --timeout 60 --keep "$failures"

# The contract test must really run the web driver: the driver it is given
# leaves a mark.
language_test=$linux/tests/driver/script_language_test
if [ -x "$language_test" ]; then
    mark=$root/$web/script-language-driver.used
    marking=$root/$web/script-language-driver
    printf '#!/bin/sh\n# The web driver, marking that it ran.\ntouch "%s"\nexec "%s" "$@"\n' \
        "$mark" "$driver" >"$marking"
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
    step "random scripts print the same through the Qt and the web drivers" \
        env QT_QPA_PLATFORM=offscreen python3 tests/windows/compare_dumps.py "$linux_driver" "$driver" --other web --whole-pastes \
            --count 16 --actions 300 --jobs "$jobs" --timeout 120 --keep "$failures"
else
    step "random scripts on both drivers: $linux_driver" false
fi

echo
echo "test-web, $(($(date +%s) - began)) s in all:"
printf '  %s\n' "${summary[@]}"
echo "test-web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
