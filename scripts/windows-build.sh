#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# make windows: installs what is missing, then cross-builds with MinGW-w64 into
# build-windows/: strahomir.exe, strahomir-script.exe, the portable zip, the
# installer, and strahomir-script-wine (the driver under wine).
#   windows-build.sh [CMAKE_ARG...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="build-windows"

scripts/install-deps.sh --windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"

echo "Windows build in $build/:"
find "$build" -maxdepth 2 \( -name strahomir.exe -o -name strahomir-script.exe -o -name 'strahomir-*-win64*' \
    -o -name strahomir-script-wine \) -printf '  %-52p %9s bytes\n' | sort
