#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# make web: installs what is missing, then builds the browser build with
# Emscripten into build-web/: the page, its script and WebAssembly, the
# manifest, the service worker and the icons of the offline web app, and
# strahomir-script-web, the script driver that runs it in headless Chromium.
#   web-build.sh [CMAKE_ARG...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-web

scripts/install-deps.sh --web
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel "$@" >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}"

echo "Browser build in $build/:"
for f in index.html strahomir.js strahomir.wasm strahomir.css manifest.webmanifest sw.js strahomir-script-web; do
    printf '  %-36s %9s bytes, %7s gzipped\n' "$build/$f" "$(stat -c %s "$build/$f")" "$(gzip -9c "$build/$f" | wc -c)"
done
