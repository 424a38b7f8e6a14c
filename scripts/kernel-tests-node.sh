#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The payment kernel's tests in WebAssembly: the kernel, the number text and
# their tests (money_test, payment_formula_test, general_number_test and
# soft_extended_test, whose cases must give the x87 unit's digests) built
# with Debian's emscripten, amounts in SoftExtended, and each run under node.
# Installs what is missing; prints a line a test and fails if any test does.
#   kernel-tests-node.sh [BUILD_DIR]     (default build-kernel-node)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-build-kernel-node}

scripts/install-deps.sh --web

# emscripten's optimiser needs Debian's acorn; node 20 has to be kept from
# fetching in emscripten's output.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
flags=(-std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -ffp-contract=off -fno-fast-math -fexceptions
       -DSTRAHOMIR_SOFT_EXTENDED=1 -I"$root/src" -I"$root/tests" -I"$root/tests/check")
library=(src/kernel/money.cpp src/kernel/payment_kernel.cpp src/kernel/extended_precision.cpp
         src/kernel/soft_extended.cpp src/number_text/general_number.cpp tests/check/check.cpp)
declare -A tests=(
    [money_test]="tests/engine/money_test.cpp tests/check/main.cpp"
    [payment_formula_test]="tests/engine/payment_formula_test.cpp tests/engine/expected_payment.cpp tests/check/main.cpp"
    [general_number_test]="tests/number_text/general_number_test.cpp"
    [soft_extended_test]="tests/precision/soft_extended_test.cpp"
)

mkdir -p "$out/objects"
objects=()
for source in "${library[@]}"; do
    object=$out/objects/$(basename "${source%.cpp}").o
    if [ ! "$object" -nt "$source" ] || [ -n "$(find src/kernel src/number_text tests/check -name '*.h' -newer "$object")" ]; then
        em++ "${flags[@]}" -c "$source" -o "$object"
    fi
    objects+=("$object")
done

failed=0
for name in money_test payment_formula_test general_number_test soft_extended_test; do
    # shellcheck disable=SC2206  # the sources of a test, split on blanks
    sources=(${tests[$name]})
    em++ "${flags[@]}" "${sources[@]}" "${objects[@]}" -o "$out/$name.js"
    start=$(date +%s)
    if node --no-experimental-fetch "$out/$name.js" >"$out/$name.log" 2>&1; then
        verdict=pass
    else
        verdict=FAIL
        failed=$((failed + 1))
        cat "$out/$name.log"
    fi
    printf '%-4s %4d s  %s under node\n' "$verdict" "$(($(date +%s) - start))" "$name"
done
[ "$failed" -eq 0 ]
