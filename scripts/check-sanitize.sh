#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Every test, and larger batches of random and broken scripts, on a build with
# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer. Any
# finding stops the program it is found in, and so fails the run.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build-sanitize
jobs=$(nproc 2>/dev/null || echo 2)
began=$(date +%s)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSTRAHOMIR_SANITIZE=ON -DSTRAHOMIR_WERROR=ON >/dev/null || exit 1
cmake --build "$build" -j "$jobs" || exit 1

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1"
# The suppressions name only frames inside the system libraries under Qt.
export LSAN_OPTIONS="suppressions=$root/tests/robustness/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"

status=0
step() {
    echo "== $1"
    shift
    "$@" || status=1
}

driver=$build/src/strahomir-script
step "every test" bash -c "cd '$build' && ctest --output-on-failure -j '$jobs'"
step "200 random scripts" python3 tests/robustness/check_invariants.py "$driver" \
     --first-seed 1001 --count 200 --actions 300 --timeout 300 --keep "$build/robustness-failures"
step "600 broken scripts" python3 tests/robustness/check_driver_input.py "$driver" \
     --first-seed 1001 --count 600 --actions 60 --timeout 300 --keep "$build/robustness-failures"
acceptance=../shared/acceptance
if [ -d "$acceptance" ]; then
    step "acceptance scenarios" python3 "$acceptance/check.py" --driver "$driver"
fi

echo "check-sanitize: $([ $status -eq 0 ] && echo passed || echo FAILED) in $(( $(date +%s) - began )) s"
exit $status
