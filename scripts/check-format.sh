#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# make check-format: fails on any C++ file of the tree that clang-format (the
# version Debian ships) would change, naming the file and the line.
#   check-format.sh [--fix]     --fix formats the files in place instead
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh clang-format

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
else
    clang-format --dry-run --Werror "${files[@]}"
fi
