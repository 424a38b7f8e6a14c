# shellcheck shell=bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The steps that the test runs of the Windows and the browser builds share,
# sourced by scripts/windows-test.sh and scripts/web-test.sh from the
# project's root:
#   step NAME COMMAND...      runs COMMAND under a heading, keeping its verdict and time
#   skip NAME                 notes a step that could not run
#   half_the_processors       prints half the processors, 2 to 8
#   acceptance_step DRIVER JOBS
#   robustness_steps DRIVER JOBS TIMEOUT RANDOM FAILURES [CHECK_INVARIANTS_OPTION...]
#   language_contract_step LINUX_BUILD DRIVER DIR
#   summarize TITLE           prints every step's verdict; fails if any step failed

summary=()
passed=0
failed=0
steps_began=$(date +%s)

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

half_the_processors() {
    local n
    n=$(($(nproc 2>/dev/null || echo 4) / 2))
    ((n >= 2)) || n=2
    ((n <= 8)) || n=8
    echo "$n"
}

# The scenario files of ACCEPTANCE shared out over JOBS runners on DRIVER,
# run at once; their lines, then the sum of their counts.
acceptance_in_parallel() { # ACCEPTANCE DRIVER JOBS
    local acceptance=$1 driver=$2 jobs=$3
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

# The acceptance scenarios through DRIVER, JOBS at once, when
# ../shared/acceptance is there.
acceptance_step() { # DRIVER JOBS
    local acceptance=../shared/acceptance
    if [ -d "$acceptance" ]; then
        step "acceptance scenarios" acceptance_in_parallel "$acceptance" "$1" "$2"
    else
        skip "acceptance scenarios: no $acceptance"
    fi
}

# RANDOM random scripts with the window's rules checked after every dump, the
# kept scripts of tests/robustness/found, and broken scripts, through DRIVER,
# JOBS at once; a failing script is kept in FAILURES. The options after
# FAILURES go to check_invariants.py.
robustness_steps() { # DRIVER JOBS TIMEOUT RANDOM FAILURES [OPTION...]
    local driver=$1 jobs=$2 timeout=$3 random=$4 failures=$5
    shift 5
    step "$random random scripts, the window's rules after every dump" \
        python3 tests/robustness/check_invariants.py "$driver" --count "$random" --actions 300 \
            --jobs "$jobs" --timeout "$timeout" --keep "$failures" "$@"
    local kept=(tests/robustness/found/*.script)
    if [ -e "${kept[0]}" ]; then
        step "${#kept[@]} kept scripts" \
            python3 tests/robustness/check_invariants.py "$driver" "${kept[@]/#/--script=}" \
                --jobs "$jobs" --timeout "$timeout" --keep "$failures" "$@"
    fi
    step "broken scripts" \
        python3 tests/robustness/check_driver_input.py "$driver" --count 60 --actions 60 \
            --jobs "$jobs" --timeout 60 --keep "$failures"
}

# The Linux build's script_language_test run against DRIVER. The test must
# really run DRIVER: it is given a copy in DIR that leaves a mark.
language_contract() { # LANGUAGE_TEST MARKING MARK
    STRAHOMIR_SCRIPT=$2 QT_QPA_PLATFORM=offscreen "$1" || return 1
    [ -e "$3" ] || { echo "script_language_test ran the driver it was built with, not STRAHOMIR_SCRIPT"; return 1; }
}
language_contract_step() { # LINUX_BUILD DRIVER DIR
    local language_test=$1/tests/driver/script_language_test
    if [ -x "$language_test" ]; then
        local mark=$3/script-language-driver.used marking=$3/script-language-driver
        printf '#!/bin/sh\n# The driver under test, marking that it ran.\ntouch "%s"\nexec "%s" "$@"\n' \
            "$mark" "$2" >"$marking"
        chmod +x "$marking"
        rm -f "$mark"
        step "the script language contract (script_language_test)" language_contract "$language_test" "$marking" "$mark"
    else
        step "the script language contract: $language_test" false
    fi
}

summarize() { # TITLE
    echo
    echo "$1, $(($(date +%s) - steps_began)) s in all:"
    printf '  %s\n' "${summary[@]}"
    echo "$1: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
