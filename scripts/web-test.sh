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
# shellcheck source=scripts/test-steps.sh
. scripts/test-steps.sh

jobs=${STRAHOMIR_WEB_JOBS:-$(half_the_processors)}
random=${STRAHOMIR_WEB_RANDOM:-40}
failures=$root/$web/robustness-failures

if [ ! -x "$driver" ]; then
    echo "test-web: $driver is missing: run make web first" >&2
    exit 1
fi

kernel=scripts/kernel-tests-node.sh
if [ -x "$kernel" ]; then
    step "the payment kernel's tests under node" "$kernel" "$web/kernel-node"
else
    skip "the payment kernel's tests under node: no $kernel"
fi

step "the page's own tests (tests/web)" python3 tests/web/run_tests.py "$web" --jobs "$jobs"

acceptance_step "$driver" "$jobs"
robustness_steps "$driver" "$jobs" 120 "$random" "$failures"
language_contract_step "$linux" "$driver" "$root/$web"

linux_driver=$linux/src/strahomir-script
if [ -x "$linux_driver" ]; then
    step "random scripts print the same through the Qt and the web drivers" \
        env QT_QPA_PLATFORM=offscreen python3 tests/windows/compare_dumps.py "$linux_driver" "$driver" --other web --whole-pastes \
            --count 16 --actions 300 --jobs "$jobs" --timeout 120 --keep "$failures"
else
    step "random scripts on both drivers: $linux_driver" false
fi

summarize test-web
