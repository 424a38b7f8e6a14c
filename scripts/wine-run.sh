#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under wine in a private set-up kept under one folder:
#
#   wine-run.sh --prefix BASE [--] PROGRAM [ARG...]  standard streams and exit status passed through
#   wine-run.sh --prefix BASE --prepare [N]          sets up N slots ahead of use (default: all)
#   wine-run.sh --prefix BASE --stop                 ends every process of the set-up
#   wine-run.sh --prefix BASE --reset                ends them and removes the prefixes
#
# A slot is a wine prefix with its own Xvfb (its display found through
# -displayfd, never a fixed number), wine's virtual desktop, the font
# replacements below and a persistent wineserver. One program runs in a slot at
# a time: programs acting through real input and the clipboard would disturb
# each other on one desktop. Runs at once take different slots; a run waits
# when all are busy. Slots are copied from a template prefix, made on first use
# (wineboot, about 5 s) and again whenever the settings below change.
#
# A watchdog per slot ends its wineserver and Xvfb, and itself, once the slot
# has been idle for STRAHOMIR_WINE_IDLE seconds (default 40): nothing of the
# set-up outlives its last use by a minute.
#
# STRAHOMIR_WINE_DPI     96 (default) or another LogPixels value, e.g. 144 (150 %);
#                        each value has prefixes of its own
# STRAHOMIR_WINE_SLOTS   how many programs may run at once (default 4)
# STRAHOMIR_WINE_TEMPLATE  the folder whose template prefix is copied (default BASE),
#                        so that set-ups for tests share one
# STRAHOMIR_WINEDEBUG    WINEDEBUG for the program (default -all)
#
# Nothing of the set-up goes to standard output or standard error unless it
# fails; its log is BASE/*/log.
set -euo pipefail

# The whole script is read before any of it runs (it ends inside these braces),
# so that an edit of this file cannot reach the runs and watchdogs under way.
{

die() {
    echo "wine-run: $*" >&2
    exit 125
}

self=$(readlink -f "$0")
wine64=$(command -v wine64 || true)
[ -n "$wine64" ] || wine64=/usr/lib/wine/wine64
wineserver=$(command -v wineserver || true)
[ -n "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
xvfb=$(command -v Xvfb || true)

dpi=${STRAHOMIR_WINE_DPI:-96}
slots=${STRAHOMIR_WINE_SLOTS:-4}
idle=${STRAHOMIR_WINE_IDLE:-40}
[[ $dpi =~ ^[0-9]+$ ]] || die "STRAHOMIR_WINE_DPI must be a number, not '$dpi'"
[[ $slots =~ ^[1-9][0-9]*$ ]] || die "STRAHOMIR_WINE_SLOTS must be a positive number, not '$slots'"
[[ $idle =~ ^[0-9]+$ ]] || die "STRAHOMIR_WINE_IDLE must be a number of seconds, not '$idle'"

# Wine's own menu entries and the .NET and HTML engines it offers to download
# stay out; so does the caller's display.
export WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
unset WAYLAND_DISPLAY
# Wine takes its character set from the locale; without one, names outside
# ASCII in arguments and in the registry would be lost.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
    *UTF-8* | *utf8* | *UTF8* | *utf-8*) ;;
    *) export LC_ALL=C.UTF-8 ;;
esac

base=
mode=run
prepare_count=
while [ $# -gt 0 ]; do
    case $1 in
        --prefix) [ $# -ge 2 ] || die "--prefix needs a folder"; base=$2; shift 2 ;;
        --prepare)
            mode=prepare
            shift
            if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then prepare_count=$1; shift; fi ;;
        --stop) mode=stop; shift ;;
        --reset) mode=reset; shift ;;
        --prefix-path) mode=prefix-path; shift ;;
        --watchdog) mode=watchdog; shift ;;
        --setup-slot) [ $# -ge 2 ] || die "--setup-slot needs a slot number"; mode=setup-slot; slot_number=$2; shift 2 ;;
        --) shift; break ;;
        -*) die "unknown option $1" ;;
        *) break ;;
    esac
done
[ -n "$base" ] || die "usage: wine-run.sh --prefix BASE [--] PROGRAM [ARG...]"
mkdir -p "$base"
base=$(cd "$base" && pwd -P)
templates=${STRAHOMIR_WINE_TEMPLATE:-$base}
mkdir -p "$templates"
templates=$(cd "$templates" && pwd -P)

log() { echo "$(date '+%F %T') [$$] $*"; }

# In a subshell that starts a process outliving this script: the descriptors
# above 2 that the caller handed down (a pipe a test runner waits on, our
# locks) are not passed on.
close_extra_fds() {
    local fd
    for fd in /proc/$BASHPID/fd/*; do
        fd=${fd##*/}
        if ((fd > 2)); then eval "exec $fd>&-"; fi
    done 2>/dev/null
}

# Whether a process runs: one that has ended but is not yet reaped does not.
running() { # PID
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ -n "$stat" ] && [ "${stat%% *}" != Z ]
}

# A pid from a file, if that process runs and is what the file says.
live_pid() { # FILE COMM
    local pid
    [ -s "$1" ] || return 1
    pid=$(<"$1")
    [[ $pid =~ ^[0-9]+$ ]] || return 1
    running "$pid" || return 1
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$2" ] || return 1
    echo "$pid"
}

# The pid of the slot's watchdog, if it runs.
live_watchdog() { # SLOTDIR
    local pid
    [ -s "$1/watchdog.pid" ] || return 1
    pid=$(<"$1/watchdog.pid")
    [[ $pid =~ ^[0-9]+$ ]] || return 1
    running "$pid" || return 1
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/cmdline" | grep -qxF -- "--watchdog" || return 1
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/cmdline" | grep -qxF -- "$1" || return 1
    echo "$pid"
}

template_registry() { # DPI
    cat <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1280x1024"

; Wine 8.0 crashes inside gdi32 drawing an edit control whose text starts with
; "з" in these faces; DejaVu Sans does not, and its condensed cut runs about as
; wide as MS Sans Serif, so the captions fit their boxes as on Windows.
[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"MS Sans Serif"="DejaVu Sans Condensed"
"Microsoft Sans Serif"="DejaVu Sans Condensed"
"Arial"="DejaVu Sans Condensed"
"Tahoma"="DejaVu Sans Condensed"
"Segoe UI"="DejaVu Sans Condensed"
"MS Shell Dlg"="DejaVu Sans Condensed"
"MS Shell Dlg 2"="DejaVu Sans Condensed"
"Liberation Sans"="DejaVu Sans Condensed"
EOF
    if [ "$1" != 96 ]; then
        printf '\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$1"
        printf '\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]\n"LogPixels"=dword:%08x\n' "$1"
    fi
}

# The template prefix of this dpi, made once: wineboot, then our settings;
# made anew when the settings above have changed since.
template_current() { # DIR SETTINGS
    [ -e "$1/ready" ] && [ "$(cat "$1/settings.reg" 2>/dev/null)" = "$2" ]
}
ensure_template() {
    local dir=$templates/template-$dpi wanted
    wanted=$(template_registry "$dpi")
    template_current "$dir" "$wanted" && return 0
    mkdir -p "$dir"
    exec 8>"$dir.lock"
    flock 8
    if ! template_current "$dir" "$wanted"; then
        rm -f "$dir/ready"
        rm -rf "$dir/prefix"
        {
            log "making the template prefix $dir/prefix ($dpi dpi)"
            template_registry "$dpi" >"$dir/settings.reg"
            (
                close_extra_fds
                export WINEPREFIX=$dir/prefix WINEDEBUG=-all
                unset DISPLAY
                "$wine64" wineboot --init
                "$wine64" regedit /S "Z:${dir//\//\\}\\settings.reg"
                # The registry is on disk once the server has ended.
                "$wineserver" --wait
            ) </dev/null
        } >>"$dir/log" 2>&1 || { exec 8>&-; die "could not make the wine prefix $dir/prefix (see $dir/log)"; }
        grep -qF '"MS Sans Serif"="' "$dir/prefix/user.reg" ||
            { exec 8>&-; die "the settings did not reach the prefix $dir/prefix (see $dir/log)"; }
        touch "$dir/ready"
    fi
    exec 8>&-
}

# A slot's own prefix, copied from the template, and copied again when the
# template has been made anew. The system folders, which wine only reads, are
# hard links; the registry and the rest are copies. The caller holds the
# slot's lock.
ensure_slot_prefix() { # SLOTDIR
    local slot=$1 template=$templates/template-$dpi/prefix
    ensure_template
    [ -e "$slot/ready" ] && cmp -s "$slot/settings.reg" "$templates/template-$dpi/settings.reg" && return 0
    [ -d "$slot/prefix" ] && stop_slot "$slot"
    rm -f "$slot/ready"
    rm -rf "$slot/prefix" "$slot/prefix.new"
    mkdir -p "$slot/prefix.new"
    (
        cd "$template"
        for entry in .[!.]* * ; do
            [ -e "$entry" ] || [ -L "$entry" ] || continue
            [ "$entry" = drive_c ] || cp -a "$entry" "$slot/prefix.new/"
        done
        mkdir -p "$slot/prefix.new/drive_c"
        for entry in drive_c/*; do
            if [ "$entry" = drive_c/windows ]; then
                mkdir -p "$slot/prefix.new/drive_c/windows"
                for sub in drive_c/windows/*; do
                    case $sub in
                        drive_c/windows/system32 | drive_c/windows/winsxs) cp -a --link "$sub" "$slot/prefix.new/drive_c/windows/" ;;
                        *) cp -a "$sub" "$slot/prefix.new/drive_c/windows/" ;;
                    esac
                done
            else
                cp -a "$entry" "$slot/prefix.new/drive_c/"
            fi
        done
    ) || die "could not copy the template prefix into $slot"
    mv "$slot/prefix.new" "$slot/prefix"
    cp "$templates/template-$dpi/settings.reg" "$slot/settings.reg"
    touch "$slot/ready"
}

stop_slot() { # SLOTDIR: every process of the slot; the caller holds its lock
    local slot=$1 pid
    if [ -d "$slot/prefix" ]; then
        WINEPREFIX=$slot/prefix "$wineserver" --kill 2>/dev/null || true
        WINEPREFIX=$slot/prefix timeout 10 "$wineserver" --wait 2>/dev/null || true
    fi
    if pid=$(live_pid "$slot/xvfb.pid" Xvfb); then
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do running "$pid" || break; sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$slot/xvfb.pid" "$slot/display" "$slot/child.pid"
}

kill_orphan() { # SLOTDIR: a program whose runner was killed still running
    local slot=$1 pid
    [ -s "$slot/child.pid" ] || return 0
    pid=$(<"$slot/child.pid")
    if [[ $pid =~ ^[0-9]+$ ]] && running "$pid" &&
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$slot/prefix"; then
        log "ending $pid, left running by a runner that was killed"
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -f "$slot/child.pid"
}

start_xvfb() { # SLOTDIR
    local slot=$1 pid display
    [ -n "$xvfb" ] || die "Xvfb is not installed (scripts/install-deps.sh --windows installs it)"
    rm -f "$slot/display"
    (
        close_extra_fds
        cd /
        setsid "$xvfb" -displayfd 3 -screen 0 1280x1024x24 -dpi "$dpi" -nolisten tcp -noreset \
            3>"$slot/display" </dev/null >>"$slot/log" 2>&1 &
        echo $! >"$slot/xvfb.pid"
    )
    pid=$(<"$slot/xvfb.pid")
    for _ in $(seq 100); do
        display=$(cat "$slot/display" 2>/dev/null || true)
        [ -n "$display" ] && [ -S "/tmp/.X11-unix/X$display" ] && return 0
        [ -e "/proc/$pid" ] || break
        sleep 0.1
    done
    die "Xvfb did not start (see $slot/log)"
}

# Makes the slot ready to run a program; the caller holds the slot's lock.
setup_slot() { # SLOTDIR
    local slot=$1 pid rc
    {
        ensure_slot_prefix "$slot"
        kill_orphan "$slot"
        if ! live_pid "$slot/xvfb.pid" Xvfb >/dev/null ||
            [ ! -S "/tmp/.X11-unix/X$(cat "$slot/display" 2>/dev/null)" ]; then
            # A wineserver left from an earlier Xvfb would show windows on a dead display.
            stop_slot "$slot"
            log "starting Xvfb"
            start_xvfb "$slot"
            log "Xvfb on :$(<"$slot/display")"
        fi
        export WINEPREFIX=$slot/prefix
        DISPLAY=:$(<"$slot/display")
        export DISPLAY
        # Persistent, so that runs one after another find it up; ended by the
        # watchdog, or by itself a minute after its last program should the
        # watchdog be gone.
        rc=0
        (close_extra_fds && cd / && "$wineserver" -p60 </dev/null >>"$slot/log" 2>&1) || rc=$?
        case $rc in
            0)
                # The first program of a wineserver starts wine's own services, and
                # the first to use the desktop starts the desktop's process; both
                # live as long as the server and keep the standard streams they
                # were given. Started here, they hold the log, not a caller's pipe.
                (close_extra_fds && cd / && "$wine64" rundll32.exe user32.dll,GetDesktopWindow \
                    </dev/null >>"$slot/log" 2>&1) || die "wine did not start in $slot (see $slot/log)"
                ;;
            2) ;; # already running
            *) die "wineserver did not start (status $rc, see $slot/log)" ;;
        esac
        if ! pid=$(live_watchdog "$slot"); then
            (
                close_extra_fds
                cd /
                setsid "$self" --prefix "$base" --watchdog "$slot" </dev/null >>"$slot/log" 2>&1 &
                echo $! >"$slot/watchdog.pid"
            )
        fi
        touch "$slot/used"
    } >>"$slot/log"
}

slot_dir() { echo "$base/slot-$dpi-$1"; }

# Takes the first free slot: its lock on fd 9, its folder in $slot.
take_slot() {
    local i
    while :; do
        for ((i = 0; i < slots; i++)); do
            slot=$(slot_dir "$i")
            mkdir -p "$slot"
            exec 9>"$slot/lock"
            flock -n 9 && return 0
            exec 9>&-
        done
        sleep 0.1
    done
}

case $mode in
    prefix-path)
        echo "$(slot_dir 0)/prefix"
        exit 0
        ;;
    watchdog)
        slot=$1
        log "watchdog: the slot ends after $idle s idle"
        xvfb_pid=
        while sleep 2; do
            if [ ! -d "$slot" ]; then
                # The build tree was removed under us.
                [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
                exit 0
            fi
            xvfb_pid=$(live_pid "$slot/xvfb.pid" Xvfb || true)
            exec 9>"$slot/lock"
            if flock -n 9; then
                last=$(stat -c %Y "$slot/used" 2>/dev/null || echo 0)
                if (($(date +%s) - last >= idle)); then
                    log "watchdog: idle for $idle s, ending the slot"
                    kill_orphan "$slot"
                    stop_slot "$slot"
                    rm -f "$slot/watchdog.pid"
                    log "watchdog: the slot has ended"
                    exit 0
                fi
            fi
            exec 9>&-
        done
        ;;
    setup-slot)
        slot=$(slot_dir "$slot_number")
        mkdir -p "$slot"
        exec 9>"$slot/lock"
        flock 9
        setup_slot "$slot"
        exit 0
        ;;
    prepare)
        count=${prepare_count:-$slots}
        ((count <= slots)) || count=$slots
        ensure_template
        pids=()
        for ((i = 0; i < count; i++)); do
            "$self" --prefix "$base" --setup-slot "$i" &
            pids+=($!)
        done
        status=0
        for pid in "${pids[@]}"; do wait "$pid" || status=1; done
        exit $status
        ;;
    stop | reset)
        for slot in "$base"/slot-*/; do
            [ -d "$slot" ] || continue
            slot=${slot%/}
            exec 9>"$slot/lock"
            flock 9
            if pid=$(live_watchdog "$slot"); then kill "$pid" 2>/dev/null || true; fi
            rm -f "$slot/watchdog.pid"
            { kill_orphan "$slot"; stop_slot "$slot"; } >>"$slot/log" 2>&1
            [ "$mode" = reset ] && rm -rf "$slot/prefix" "$slot/ready"
            exec 9>&-
        done
        [ "$mode" = reset ] && rm -rf "$base"/template-*
        exit 0
        ;;
esac

[ $# -ge 1 ] || die "usage: wine-run.sh --prefix BASE [--] PROGRAM [ARG...]"
[ -x "$wine64" ] || die "wine64 is not installed (scripts/install-deps.sh --windows installs it)"

take_slot
setup_slot "$slot"
export WINEPREFIX=$slot/prefix
DISPLAY=:$(<"$slot/display")
export DISPLAY
export WINEDEBUG=${STRAHOMIR_WINEDEBUG:--all}

child=
# shellcheck disable=SC2317  # called through the trap
end_child() {
    [ -n "$child" ] && kill -KILL "$child" 2>/dev/null
    exit 143
}
trap end_child TERM INT HUP

# The program runs as a child, so that the slot stays taken until it ends;
# it gets the caller's standard input (a background job would get /dev/null).
if [ -e "/proc/$$/fd/0" ]; then exec 3<&0; else exec 3</dev/null; fi
"$wine64" "$@" <&3 3<&- 8>&- 9>&- &
child=$!
echo "$child" >"$slot/child.pid"
status=0
wait "$child" || status=$?
rm -f "$slot/child.pid"
touch "$slot/used"
exit "$status"
}
