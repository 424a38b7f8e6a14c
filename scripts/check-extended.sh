#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Part of make check-format: amounts are formed in Extended, the x87 unit's
# long double or SoftExtended as the build chooses, so no C++ file of the
# program or its tests may compute in long double itself. Fails on a
# long double, or a floating literal of that type (1.5L), in any file but
# those that define Extended and the tests of the x87 unit itself, naming the
# file and the line. Comments are not read.
set -euo pipefail
cd "$(dirname "$0")/.."

allowed='^(src/kernel/extended_precision\.h|src/kernel/soft_extended\.(h|cpp)|tests/precision/.*)$'
type='\blong[[:space:]]+double\b|\bdouble[[:space:]]+long\b'
literal='(\b[0-9]+\.[0-9]*|\.[0-9]+|\b[0-9]+[eE][+-]?[0-9]+)([eE][+-]?[0-9]+)?[lL]\b'

status=0
while IFS= read -r file; do
    [[ $file =~ $allowed ]] && continue
    if found=$(sed 's://.*$::' "$file" | grep -nE "$type|$literal"); then
        while IFS= read -r line; do
            echo "$file:$line: computes in long double, not in Extended (kernel/extended_precision.h)"
        done <<<"$found"
        status=1
    fi
done < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h')
exit $status
