#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs, starts and uninstalls the Windows installer in silent mode (/S), in a
# fresh wine prefix of its own, and checks what each step leaves behind.
#   installer_test.sh RUNNER BASE TEMPLATE INSTALLER PROGRAM CHECK VERSION
# RUNNER is scripts/wine-run.py, BASE the folder of this test's prefix, TEMPLATE
# the folder whose template prefix it copies, PROGRAM the strahomir.exe the
# installer packs, CHECK installer_check.exe.
set -uo pipefail
if [ $# -ne 7 ]; then
    echo "usage: installer_test.sh RUNNER BASE TEMPLATE INSTALLER PROGRAM CHECK VERSION" >&2
    exit 2
fi
runner=$1 base=$2 template=$3 installer=$4 program=$5 check=$6 version=$7
export STRAHOMIR_WINE_SLOTS=1 STRAHOMIR_WINE_DPI=96 STRAHOMIR_WINE_TEMPLATE=$template

passed=0
failed=0
ok() { echo "ok   $*"; passed=$((passed + 1)); }
fail() { echo "FAIL $*"; failed=$((failed + 1)); }
expect() { # WHAT COMMAND...
    local what=$1
    shift
    if "$@"; then ok "$what"; else fail "$what"; fi
}
run() { "$runner" --prefix "$base" -- "$@"; }
# installer_check's lines count as checks of their own.
checked() { # WHAT ARG...
    local what=$1 status=0 line
    shift
    run "$check" "$@" >"$base/check.out" 2>&1 || status=$?
    while IFS= read -r line; do
        echo "$line"
        case $line in
            "ok   "*) passed=$((passed + 1)) ;;
            "FAIL "*) failed=$((failed + 1)) ;;
        esac
    done <"$base/check.out"
    [ "$status" -eq 0 ] || fail "$what: installer_check ended with status $status"
}
finish() {
    "$runner" --prefix "$base" --stop
    echo "installer: $passed passed, $failed failed"
    [ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
    exit
}

"$runner" --prefix "$base" --reset || { fail "the test prefix could not be removed"; finish; }
"$runner" --prefix "$base" --prepare 1 || { fail "the test prefix could not be made"; finish; }
prefix=$("$runner" --prefix "$base" --prefix-path)
drive_c=$prefix/drive_c
program_dir="$drive_c/Program Files/Strahomir"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Страхомір.lnk"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Strahomir'
win_dir='C:\Program Files\Strahomir'

# What is there apart from wine's temporary files, which any program run changes.
files() {
    (cd "$drive_c" && find . -path './users/*/Temp' -prune -o -path './users/*/AppData/Local/Temp' -prune \
        -o -path ./windows/temp -prune -o -print | LC_ALL=C sort)
}
key_present() { run reg query "HKLM\\$key" /reg:64 >/dev/null 2>&1; }
key_absent() { ! key_present; }

files >"$base/files-before.txt"
expect "the Uninstall key is not there before the install" key_absent

echo "== install: $(basename "$installer") /S"
expect "the installer ends with status 0" run "$installer" /S
expect "Program Files\\Strahomir\\strahomir.exe is the packed program" cmp -s "$program_dir/strahomir.exe" "$program"
expect "Program Files\\Strahomir\\LICENSE.txt is there" test -s "$program_dir/LICENSE.txt"
expect "Program Files\\Strahomir\\uninstall.exe is there" test -s "$program_dir/uninstall.exe"
expect "the Start-menu shortcut \"Страхомір\" of all users is there" test -s "$shortcut"
expect "reg query finds the Uninstall key" key_present
checked "the Uninstall key's values" registry "$key" \
    "DisplayName=Страхомір" \
    "DisplayVersion=$version" \
    "DisplayIcon=$win_dir\\strahomir.exe,0" \
    "Publisher=The Strahomir authors" \
    "InstallLocation=$win_dir" \
    "UninstallString=\"$win_dir\\uninstall.exe\"" \
    "QuietUninstallString=\"$win_dir\\uninstall.exe\" /S" \
    "NoModify=#1" "NoRepair=#1" "EstimatedSize=#positive"

echo "== start: the shortcut's target"
checked "the shortcut and its target" shortcut \
    'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Страхомір.lnk' "$win_dir\\strahomir.exe"

echo "== uninstall: QuietUninstallString"
expect "the uninstaller ends with status 0" run "$win_dir\\uninstall.exe" /S
# The uninstaller works from a copy of itself, which it starts and leaves to finish.
gone() { [ ! -e "$program_dir" ] && [ ! -e "$shortcut" ] && key_absent; }
for _ in $(seq 60); do
    gone && break
    sleep 0.5
done
expect "the program's folder is gone" test ! -e "$program_dir"
expect "the shortcut is gone" test ! -e "$shortcut"
expect "reg query no longer finds the Uninstall key" key_absent

# The registry files are complete once the prefix's wineserver has ended.
"$runner" --prefix "$base" --stop
files >"$base/files-after.txt"
if diff -u "$base/files-before.txt" "$base/files-after.txt" >"$base/files.diff"; then
    ok "the files are as they were before the install"
else
    fail "the files differ from those before the install:"
    sed 's/^/     /' "$base/files.diff"
fi
leftover=$(grep -il 'strahomir' "$prefix"/*.reg || true)
expect "no registry file of the prefix names Strahomir${leftover:+ (it is in: $leftover)}" test -z "$leftover"

finish
