#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the package's autopkgtest (debian/tests) on this machine against the
# packages that `make package` built: autopkgtest installs them with apt,
# the test checks the installed files and that the installed program's
# window appears under xvfb-run. The package is removed again afterwards
# unless it was installed before. Needs root (apt-get).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-package
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
debs=("$out/strahomir_${version}_${arch}.deb")
test -f "${debs[0]}" || { echo "error: ${debs[0]} is missing: run make package first" >&2; exit 1; }

scripts/install-deps.sh autopkgtest

if [ "$(id -u)" -ne 0 ]; then
    echo "error: $0 installs the package with apt and needs root" >&2
    exit 1
fi
was_installed=no
if dpkg-query -W -f='${Status}' strahomir 2>/dev/null | grep -q "install ok installed"; then
    was_installed=yes
fi

# autopkgtest reads the tests from a source tree; debian/ alone is enough.
tree=$(mktemp -d)
results="$out/autopkgtest"
cleanup() {
    rm -rf "$tree"
    if [ "$was_installed" = no ]; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq strahomir >/dev/null 2>&1 || true
    fi
}
trap cleanup EXIT
cp -r debian "$tree/"
rm -rf "$results"

status=0
autopkgtest --output-dir="$results" "${debs[@]}" "$tree" -- null || status=$?
if [ "$status" -ne 0 ]; then
    echo "error: the autopkgtest failed (status $status); its logs are in $results" >&2
    exit 1
fi
echo "autopkgtest passed; its logs are in $results"
