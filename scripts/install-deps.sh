#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the build needs, if any is missing.
# As root it runs apt-get itself, otherwise through sudo.
#   install-deps.sh [--tests] [--windows] [--web] [PACKAGE...]
# --tests adds what the tests need beyond the build (make test), --windows what
# the Windows cross-build and its tests under wine need, --web what the
# browser build (WebAssembly) and its tests under node and in headless
# Chromium need.
set -euo pipefail

# qt6-wayland runs the window on a Wayland desktop, qt6-translations-l10n gives
# Qt's own texts in Ukrainian, locales the Ukrainian locale the tests compile.
packages=(cmake g++ make qt6-base-dev qt6-wayland qt6-translations-l10n fonts-liberation2 python3 locales)
# The Wayland tests run the program on weston inside Xvfb, with xdotool's pointer;
# the screen reader tests Orca and speech-dispatcher on a private Xvfb with its
# own D-Bus session and accessibility bus, keys sent with xdotool.
test_packages=(weston xvfb xdotool orca speech-dispatcher at-spi2-core dbus-daemon dbus-bin)
# MinGW-w64 (posix threads), 64-bit wine, Xvfb for its windows, NSIS and zip for
# the packages; DejaVu Sans stands in for the faces wine 8.0 cannot draw in an
# edit control, and wine's own fonts give its controls their glyphs (Marlett).
windows_packages=(mingw-w64 wine wine64 xvfb nsis zip fonts-dejavu-core fonts-dejavu-extra fonts-wine util-linux)
# Emscripten (with Debian's acorn, which its optimiser needs) and node;
# Chromium for the page's tests, driven over its DevTools pipe; the page's
# faces are Liberation's.
web_packages=(emscripten node-acorn nodejs chromium fonts-liberation2 python3)
for arg in "$@"; do
    case $arg in
        --tests) packages+=("${test_packages[@]}") ;;
        --windows) packages+=("${windows_packages[@]}") ;;
        --web) packages+=("${web_packages[@]}") ;;
        *) packages+=("$arg") ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ "${#missing[@]}" -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "error: these packages are missing and neither root nor sudo is available to install them:" >&2
    echo "  ${missing[*]}" >&2
    echo "Ask an administrator to run: apt-get install ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists yet.
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
