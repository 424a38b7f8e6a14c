#!/usr/bin/env bash
# Builds the Debian package strahomir_<version>_<arch>.deb in build-package/:
# a Release build, its installed files checked by the desktop-entry and
# AppStream validators, then CPack's DEB generator.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-package

# Tools of packaging only, not of the program: the validators, and
# dpkg-shlibdeps (dpkg-dev), which finds the package's library dependencies.
scripts/install-deps.sh desktop-file-utils appstream dpkg-dev

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
share="$stage/usr/share"

installed_programs=$(ls "$stage/usr/bin")
if [ "$installed_programs" != strahomir ]; then
    echo "error: bin/ should hold only strahomir, it holds: $installed_programs" >&2
    exit 1
fi
desktop-file-validate "$share/applications/strahomir.desktop"
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml
python3 -c 'import sys, xml.etree.ElementTree as x; x.parse(sys.argv[1])' \
    "$share/icons/hicolor/scalable/apps/strahomir.svg"
echo "installed files are valid:"
(cd "$stage" && find . -type f | sort)

(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/strahomir_*.deb)
dpkg-deb --field "$deb" Package Version Depends
echo "wrote $deb"
