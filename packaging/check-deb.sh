#!/usr/bin/env bash
# Installs the package built by `make package` on this machine, checks that
# the program and its desktop files are in place and that the program starts,
# then removes the package again. Needs root (apt-get).
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls build-package/strahomir_*.deb)

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "./$deb" >/dev/null
trap 'apt-get remove -y -qq strahomir >/dev/null' EXIT

command -v strahomir
for f in /usr/share/applications/strahomir.desktop \
         /usr/share/icons/hicolor/scalable/apps/strahomir.svg \
         /usr/share/metainfo/ua.strahomir.strahomir.metainfo.xml; do
    test -f "$f"
    echo "$f"
done
for tool in strahomir-script strahomir-screenshot; do
    if command -v "$tool" >/dev/null; then
        echo "error: the package installed the test tool $tool" >&2
        exit 1
    fi
done

# The window has no end of its own: being stopped by timeout (status 124)
# shows that it started and was running its message loop.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 strahomir || status=$?
if [ "$status" -ne 124 ]; then
    echo "error: strahomir ended with status $status before the timeout" >&2
    exit 1
fi
echo "strahomir ran its message loop until stopped by timeout"
