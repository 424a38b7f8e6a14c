#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Regenerates packaging/icons/strahomir-N.png from packaging/strahomir.svg, one
# size of the window's icon each, drawn from the SVG at its own size. The PNGs
# are kept in the repository and compiled into the program, so that neither the
# build nor the program needs an SVG renderer; run this after changing the SVG,
# and commit both.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh librsvg2-bin

for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio --format png \
        --output "packaging/icons/strahomir-$size.png" packaging/strahomir.svg
done
echo "wrote packaging/icons/strahomir-{16,24,32,48,64,128,256}.png"
