#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the Windows window, under wine and its Light theme, into
# docs/screenshot-windows.png (96 dpi) and docs/screenshot-windows@144dpi.png
# (150 %), after the same choices as the Linux screenshot. Needs make windows
# first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
base=$build/wine-screenshot
work=$(mktemp -d)
trap 'rm -rf "$work"; scripts/wine-run.py --prefix "$base" --stop >/dev/null 2>&1 || true' EXIT

scripts/install-deps.sh imagemagick
for dpi in 96 144; do
    name=docs/screenshot-windows.png
    [ "$dpi" = 96 ] || name=docs/screenshot-windows@${dpi}dpi.png
    STRAHOMIR_WINE_DPI=$dpi STRAHOMIR_WINE_SLOTS=1 scripts/wine-run.py --prefix "$base" -- \
        "$build/strahomir-screenshot.exe" "Z:${work//\//\\}\\shot.bmp" "Z:${PWD//\//\\}\\docs\\screenshot.scen"
    # -strip keeps dates out of the PNG, so that the same window gives the same file.
    /usr/bin/convert "$work/shot.bmp" -strip "$name"
    echo "wrote $name"
done
