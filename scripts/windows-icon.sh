#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Regenerates packaging/windows/strahomir.ico from packaging/strahomir.svg: every
# size Windows asks for from 100 % to 200 % scaling, each drawn from the SVG at its
# own size (not scaled down from a large one), 256 px stored as PNG, the rest as
# 32-bit bitmaps. The .ico is kept in the repository, so that the build needs
# no image tools; run this after changing the SVG, and commit both.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh librsvg2-bin imagemagick

svg=packaging/strahomir.svg
ico=packaging/windows/strahomir.ico
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pngs=()
for size in 16 20 24 32 40 48 64 256; do
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio --format png \
        --output "$work/$size.png" "$svg"
    pngs+=("$work/$size.png")
done
# -strip keeps dates out of the PNG entry, so that the same SVG gives the same file.
convert "${pngs[@]}" -strip "$ico"
echo "wrote $ico:"
identify "$ico" | sed 's/^/  /'
