#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the window on Qt's offscreen platform into docs/screenshot.png, after
# the choices of a typical contract, so that every part of the window shows;
# and at a scale factor of 1.5 (144 dpi) into docs/screenshot@144dpi.png.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
QT_QPA_PLATFORM=offscreen "$build/src/strahomir-screenshot" docs/screenshot.png docs/screenshot.scen
echo "wrote docs/screenshot.png"
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1.5 "$build/src/strahomir-screenshot" docs/screenshot@144dpi.png \
    docs/screenshot.scen
echo "wrote docs/screenshot@144dpi.png"
