#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the window at a device pixel ratio of 2 into docs/screenshot@2x.png,
# after the same choices as docs/screenshot.png, for high-DPI screens.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 \
    "$build/src/strahomir-screenshot" docs/screenshot@2x.png docs/screenshot.scen
echo "wrote docs/screenshot@2x.png"
