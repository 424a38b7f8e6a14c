#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the window on Qt's offscreen platform into docs/screenshot.png, after
# the choices of a typical contract, so that every part of the window shows.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
QT_QPA_PLATFORM=offscreen "$build/src/strahomir-screenshot" docs/screenshot.png docs/screenshot.scen
echo "wrote docs/screenshot.png"
