#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer and its uninstaller in a fresh wine prefix of the
# test's own, silent (/S) and by their pages (driven by real clicks): for this
# user and for all users, an earlier copy replaced, the running program left
# alone, and what each step leaves behind.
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
# Wine's name of a file named on Linux.
windows_of() { echo "Z:${1//\//\\}"; }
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
here=$(cd "$(dirname "$0")" && pwd)
user=$(ls "$drive_c/users" | grep -v '^Public$' | head -n 1)
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Strahomir'
# For this user, and for all users.
my_dir="$drive_c/users/$user/AppData/Local/Programs/Страхомір"
my_win="C:\\users\\$user\\AppData\\Local\\Programs\\Страхомір"
my_shortcut="$drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Страхомір.lnk"
all_dir="$drive_c/Program Files/Страхомір"
all_win='C:\Program Files\Страхомір'
all_shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Страхомір.lnk"

# What is there apart from wine's temporary files, which any program run changes.
files() {
    (cd "$drive_c" && find . -path './users/*/Temp' -prune -o -path './users/*/AppData/Local/Temp' -prune \
        -o -path ./windows/temp -prune -o -print | LC_ALL=C sort)
}
key_in() { run reg query "$1\\$key" /reg:64 >/dev/null 2>&1; }
no_key_in() { ! key_in "$1"; }
# The values of the Uninstall key of a copy in HIVE and WIN_DIR.
entry() { # HIVE WIN_DIR
    checked "the Uninstall key's values" registry "$1" "$key" \
        "DisplayName=Страхомір" \
        "DisplayVersion=$version" \
        "DisplayIcon=$2\\strahomir.exe,0" \
        "Publisher=The Strahomir authors" \
        "InstallLocation=$2" \
        "UninstallString=\"$2\\uninstall.exe\"" \
        "QuietUninstallString=\"$2\\uninstall.exe\" /S" \
        "NoModify=#1" "NoRepair=#1" "EstimatedSize=#positive"
}
installed() { # DIR SHORTCUT
    expect "$1/strahomir.exe is the packed program" cmp -s "$1/strahomir.exe" "$program"
    expect "LICENSE.txt and uninstall.exe are beside it" test -s "$1/LICENSE.txt" -a -s "$1/uninstall.exe"
    expect "the Start-menu shortcut \"Страхомір\" is there" test -s "$2"
}
# The uninstaller works from a copy of itself, which it starts and leaves to finish.
wait_gone() { # DIR
    for _ in $(seq 60); do
        [ ! -e "$1" ] && break
        sleep 0.5
    done
}
# The prefix as it was before any install.
as_before() { # WHAT
    "$runner" --prefix "$base" --stop
    files >"$base/files-now.txt"
    if diff -u "$base/files-before.txt" "$base/files-now.txt" >"$base/files.diff"; then
        ok "$1: the files are as they were before the install"
    else
        fail "$1: the files differ from those before the install:"
        sed 's/^/     /' "$base/files.diff"
    fi
    local leftover
    leftover=$(grep -il 'strahomir' "$prefix"/*.reg || true)
    expect "$1: no registry file of the prefix names Strahomir${leftover:+ (it is in: $leftover)}" test -z "$leftover"
}

files >"$base/files-before.txt"
expect "the machine's registry has no Uninstall key before the install" no_key_in HKLM
expect "the user's registry has none either" no_key_in HKCU

echo "== the installer's own manifest"
checked "the installer's manifest" manifest "$installer"

echo "== install for this user: $(basename "$installer") /S"
expect "the installer ends with status 0" run "$installer" /S
installed "$my_dir" "$my_shortcut"
expect "the user's registry has the Uninstall key" key_in HKCU
expect "the machine's registry has none" no_key_in HKLM
entry HKCU "$my_win"
checked "the shortcut and its target" shortcut "${my_shortcut/#$drive_c/C:}" "$my_win\\strahomir.exe"

echo "== while the program runs: neither installer nor uninstaller changes anything"
files >"$base/files-installed.txt"
checked "the silent installer refuses" while-running "$my_win\\strahomir.exe" 2 "$installer" /S
checked "the silent uninstaller refuses" while-running "$my_win\\strahomir.exe" 2 \
    "$my_win\\uninstall.exe" /S "_?=$my_win"
"$runner" --prefix "$base" --stop
files >"$base/files-now.txt"
expect "the files are as the install left them" cmp -s "$base/files-installed.txt" "$base/files-now.txt"
expect "the program is still the packed one" cmp -s "$my_dir/strahomir.exe" "$program"

echo "== again into another folder: the first copy goes"
other_win='C:\users\Public\Страхомір'
expect "the installer ends with status 0" run "$installer" /S "/D=$other_win"
expect "the first copy is gone" test ! -e "$my_dir" -a ! -e "$(dirname "$my_dir")"
installed "$drive_c/users/Public/Страхомір" "$my_shortcut"
entry HKCU "$other_win"

echo "== for all users: $(basename "$installer") /ALLUSERS /S; the user's copy goes"
expect "the installer ends with status 0" run "$installer" /ALLUSERS /S
installed "$all_dir" "$all_shortcut"
expect "the user's copy and shortcut are gone" test ! -e "$drive_c/users/Public/Страхомір" -a ! -e "$my_shortcut"
expect "the user's registry has no Uninstall key" no_key_in HKCU
entry HKLM "$all_win"
checked "the shortcut and its target" shortcut "${all_shortcut/#$drive_c/C:}" "$all_win\\strahomir.exe"

echo "== uninstall for all users: QuietUninstallString"
expect "the uninstaller ends with status 0" run "$all_win\\uninstall.exe" /S
wait_gone "$all_dir"
expect "the program's folder and shortcut are gone" test ! -e "$all_dir" -a ! -e "$all_shortcut"
expect "the machine's registry has no Uninstall key" no_key_in HKLM
as_before "after the uninstall for all users"

echo "== install by its pages"
checked "the installer's pages" pages "$here/installer_pages_install.txt" "INSTALLER=$(windows_of "$installer")" \
    "VERSION=$version" "FOLDER=$my_win"
installed "$my_dir" "$my_shortcut"
entry HKCU "$my_win"

echo "== uninstall by its pages, the program running at first"
checked "the uninstaller's pages" pages "$here/installer_pages_uninstall.txt" "UNINSTALLER=$my_win\\uninstall.exe" \
    "PROGRAM=$my_win\\strahomir.exe" "VERSION=$version" "FOLDER=$my_win" RETRY=Retry CANCEL=Cancel
wait_gone "$my_dir"
expect "the user's registry has no Uninstall key" no_key_in HKCU
as_before "after the uninstall by its pages"

finish
