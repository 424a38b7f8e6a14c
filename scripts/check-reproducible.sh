#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package twice from two clean clones of the last commit, in
# two folders of different names and depths, and checks that the .deb files
# are byte-identical. Uncommitted changes are not part of it. The two builds
# stay in the scratch folder when they differ, for diffoscope.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh git

scratch=$(mktemp -d)
a="$scratch/a/strahomir"
b="$scratch/second-build/of/strahomir-clone"
git clone -q . "$a"
git clone -q . "$b"
echo "building $(git -C "$a" rev-parse --short HEAD) in $a and in $b"

# The second build waits for the first: both install what is missing first.
"$a/scripts/package.sh" >"$scratch/a.out" 2>&1 || { cat "$scratch/a.out"; exit 1; }
"$b/scripts/package.sh" >"$scratch/b.out" 2>&1 || { cat "$scratch/b.out"; exit 1; }

same=yes
for deb in "$a"/build-package/*.deb; do
    name=$(basename "$deb")
    if cmp -s "$deb" "$b/build-package/$name"; then
        echo "identical: $name $(sha256sum <"$deb" | cut -c1-16)"
    else
        echo "DIFFERENT: $name (compare with: diffoscope $deb $b/build-package/$name)" >&2
        same=no
    fi
done
if [ "$same" = no ]; then
    echo "error: the two builds differ; they are kept in $scratch" >&2
    exit 1
fi
rm -rf "$scratch"
echo "the package builds reproducibly"
