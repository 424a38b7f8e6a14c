#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package with compiler warnings as errors and checks it
# and the project's metadata with the distribution's own tools:
#   desktop-file-validate       the desktop entry
#   appstreamcli --pedantic     the AppStream metainfo: no warning, no error
#   reuse lint                  a licence and copyright for every file
#   lintian                     the built packages and the source package:
#                               no warning, no error
#   hardening-check             the installed binary
#   the -dbgsym package         holds the debug symbols of that binary
#   autopkgtest                 (as root) installs the package, starts it
# With --no-build it checks the packages already in build-package/.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-package

scripts/install-deps.sh lintian devscripts desktop-file-utils appstream reuse binutils

if [ "${1:-}" != --no-build ]; then
    DEB_BUILD_OPTIONS="werror ${DEB_BUILD_OPTIONS:-}" scripts/package.sh
fi
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb="$out/strahomir_${version}_${arch}.deb"
dbgsym="$out/strahomir-dbgsym_${version}_${arch}.deb"
changes="$out/strahomir_${version}_${arch}.changes"
for f in "$deb" "$dbgsym" "$changes"; do
    test -f "$f" || { echo "error: $f is missing" >&2; exit 1; }
done

step() { printf '\n== %s\n' "$*"; }
staged=$(mktemp -d)
trap 'rm -rf "$staged"' EXIT
dpkg-deb -x "$deb" "$staged/pkg"
dpkg-deb -x "$dbgsym" "$staged/dbg"

step desktop-file-validate
for f in packaging/strahomir.desktop "$staged/pkg/usr/share/applications/strahomir.desktop"; do
    desktop-file-validate "$f"
    echo "$f: valid"
done

step appstreamcli validate --pedantic
for f in packaging/ua.strahomir.strahomir.metainfo.xml \
         "$staged"/pkg/usr/share/metainfo/ua.strahomir.strahomir.metainfo.xml; do
    report=$(appstreamcli validate --pedantic --no-net "$f" 2>&1) || { echo "$report"; exit 1; }
    echo "$report"
    # Infos are hints; a warning or an error fails the check.
    if grep -qE '^[WE]: ' <<<"$report"; then
        echo "error: appstreamcli reports warnings or errors for $f" >&2
        exit 1
    fi
done

step reuse lint
reuse lint

step lintian
lintian --info --display-experimental --pedantic --fail-on error,warning "$changes"
echo "lintian: no error, no warning on $(basename "$changes") and its packages"
# The source package too, as a distribution would get it: made by dpkg-source
# from the same files as the binary build.
mkdir "$staged/source"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do
        if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
    done |
    tar --null --files-from=- -cf - | tar -C "$staged/source" --one-top-level="strahomir-$version" -xf -
(cd "$staged/source" && dpkg-source --build "strahomir-$version" >/dev/null)
lintian --info --display-experimental --pedantic --fail-on error,warning "$staged/source/strahomir_$version.dsc"
echo "lintian: no error, no warning on the source package strahomir_$version.dsc"

step hardening-check
binary="$staged/pkg/usr/bin/strahomir"
report=$(hardening-check "$binary" || true)
echo "$report"
# The debug symbols name the options every C++ unit was compiled with.
producers=$(readelf --debug-dump=info "$staged"/dbg/usr/lib/debug/.build-id/*/*.debug 2>/dev/null |
            sed -n 's/.*DW_AT_producer *: *\(.*GNU C++.*\)/\1/p' | sort -u)
every_unit_has() {
    [ -n "$producers" ] && ! grep -v -q -e "$1" <<<"$producers"
}
failed=no
while IFS= read -r line; do
    item=${line%%:*}
    item=${item# }
    case "$line" in
        *": yes"*) continue ;;
    esac
    case "$item" in
        "Stack clash protection")
            # hardening-check recognises only the probe loop of a variable
            # stack allocation; the program has none, so it says "unknown".
            if every_unit_has -fstack-clash-protection; then
                echo "  $item: every unit compiled with -fstack-clash-protection"
                continue
            fi ;;
        "Control flow integrity")
            # The linker marks an executable IBT/SHSTK only when every object
            # is marked; the C library's start files of Debian 12 are not.
            startfile=$(realpath "$(gcc -print-file-name=Scrt1.o)")
            if every_unit_has -fcf-protection &&
               ! readelf -n "$startfile" | grep -q 'x86 feature: IBT'; then
                echo "  $item: every unit compiled with -fcf-protection; $startfile is not marked, so the executable cannot be"
                continue
            fi ;;
    esac
    echo "error: hardening-check: $line" >&2
    failed=yes
done < <(grep '^ ' <<<"$report")
[ "$failed" = no ] || exit 1

step the -dbgsym package
build_id=$(readelf -n "$binary" | sed -n 's/.*Build ID: *//p')
debug="$staged/dbg/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
test -f "$debug" || { echo "error: $(basename "$dbgsym") has no symbols for build id $build_id" >&2; exit 1; }
echo "$(basename "$dbgsym") holds the symbols of usr/bin/strahomir (build id $build_id)"

step autopkgtest
if [ "$(id -u)" -eq 0 ]; then
    packaging/check-deb.sh
else
    echo "skipped: the autopkgtest installs the package and needs root (packaging/check-deb.sh)"
fi

echo
echo "the package and the metadata pass every check"
