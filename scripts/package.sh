#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package with dpkg-buildpackage (binary only, unsigned)
# from a copy of this tree, into build-package/:
#   strahomir_<version>_<arch>.deb          the program
#   strahomir-dbgsym_<version>_<arch>.deb   its debug symbols
#   strahomir_<version>_<arch>.buildinfo and .changes
# The copy holds the tracked files and the new ones git does not ignore, as
# they are in the working tree. DEB_BUILD_OPTIONS is passed on: "werror"
# makes compiler warnings errors, "nocheck" leaves the tests out.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-package

# dpkg-buildpackage and debhelper, and what debian/control's Build-Depends
# names (dpkg-buildpackage refuses to start while one is missing).
scripts/install-deps.sh build-essential dpkg-dev debhelper cmake qt6-base-dev \
    fonts-liberation2 locales python3 qt6-translations-l10n qt6-wayland weston xdotool xvfb

version=$(dpkg-parsechangelog -S Version)
src="$out/strahomir-$version"
rm -rf "$out"
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do
            if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
        done |
        tar --null --files-from=- -cf - | tar -C "$src" -xf -
else
    tar --exclude='./build*' --exclude=./.git -cf - . | tar -C "$src" -xf -
fi

log="$out/build.log"
echo "dpkg-buildpackage in $src (DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-}), log in $log"
if ! (cd "$src" && dpkg-buildpackage --build=binary --no-sign --jobs-try=auto) >"$log" 2>&1; then
    grep -E ': (fatal )?(error|warning): ' "$log" | head -n 20 >&2 || true
    tail -n 30 "$log" >&2
    echo "error: dpkg-buildpackage failed; the whole log is $log" >&2
    exit 1
fi
grep -E '^ *[0-9]+% tests passed|^The following tests' "$log" || true

arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb="$out/strahomir_${version}_${arch}.deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
ls -l "$out"/*.deb
echo "wrote $deb"
