#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The wine wrapper as its callers rely on it: standard input, output and error
# and the exit status pass through byte for byte; a FILE argument reaches the
# program; runs at once all succeed; the caller's display does not matter; the
# driver's FILE is named as on Linux; a set-up on a read-only or full disk
# fails in one line with status 125; nothing of a run outlives its wrapper by
# more than 2 s, SIGKILL included; and nothing of the set-up is left running
# once it has been idle.
#   wrapper_test.sh RUNNER BASE TEMPLATE ECHO_TOOL DRIVER_WRAPPER
# ECHO_TOOL is echo_tool.exe; DRIVER_WRAPPER is strahomir-script-wine.
set -uo pipefail
if [ $# -ne 5 ]; then
    echo "usage: wrapper_test.sh RUNNER BASE TEMPLATE ECHO_TOOL DRIVER_WRAPPER" >&2
    exit 2
fi
runner=$1 base=$2 template=$3 echo_tool=$4 driver=$5
# A short idle time, so that the end of the set-up can be seen soon.
export STRAHOMIR_WINE_SLOTS=3 STRAHOMIR_WINE_DPI=96 STRAHOMIR_WINE_TEMPLATE=$template STRAHOMIR_WINE_IDLE=4

passed=0
failed=0
ok() { echo "ok   $*"; passed=$((passed + 1)); }
fail() { echo "FAIL $*"; failed=$((failed + 1)); }
run() { "$runner" --prefix "$base" -- "$@"; }
# A process that has ended but is not yet reaped is not running.
running() { local stat; stat=$(cat "/proc/$1/stat" 2>/dev/null) && stat=${stat##*) } && [ "${stat%% *}" != Z ]; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$runner" --prefix "$base" --reset

# Every byte value, line ends of both kinds, a lone CR, UTF-8 text, and more
# than a pipe's buffer.
python3 - "$work/input" <<'EOF'
import sys
data = bytes(range(256)) + b"a\r\nb\nc\rd\n" + "Страхомір ОСЦПВ\n".encode() + bytes(range(256)) * 600
open(sys.argv[1], "wb").write(data)
EOF

status=0
run "$echo_tool" 0 <"$work/input" >"$work/out" 2>"$work/err" || status=$?
if [ "$status" -eq 0 ] && cmp -s "$work/input" "$work/out"; then
    ok "standard input reaches the program and its output comes back unchanged ($(stat -c %s "$work/input") bytes)"
else
    fail "standard input to output: status $status, $(cmp "$work/input" "$work/out" 2>&1 | head -1)"
fi
if [ "$(cat "$work/err")" = "echo_tool: done" ]; then
    ok "standard error comes back, and nothing of the set-up with it"
else
    fail "standard error held: $(head -c 400 "$work/err")"
fi

for want in 0 1 2 3 125; do
    status=0
    run "$echo_tool" "$want" </dev/null >/dev/null 2>&1 || status=$?
    if [ "$status" -eq "$want" ]; then ok "exit status $want passes through"; else fail "exit status $want came back as $status"; fi
done

cp "$work/input" "$work/сценарій з пробілом.txt"
status=0
(cd "$work" && run "$echo_tool" 0 'Z:'"${work//\//\\}"'\сценарій з пробілом.txt' >"$work/out-file" 2>/dev/null) || status=$?
if [ "$status" -eq 0 ] && cmp -s "$work/input" "$work/out-file"; then
    ok "a file named in Cyrillic with spaces is read"
else
    fail "reading a named file: status $status"
fi

status=0
env -u DISPLAY "$runner" --prefix "$base" -- "$echo_tool" 0 <"$work/input" >"$work/out-nodisplay" 2>/dev/null || status=$?
status2=0
DISPLAY=:65000 "$runner" --prefix "$base" -- "$echo_tool" 0 <"$work/input" >"$work/out-baddisplay" 2>/dev/null || status2=$?
if [ "$status" -eq 0 ] && [ "$status2" -eq 0 ] && cmp -s "$work/input" "$work/out-nodisplay" &&
    cmp -s "$work/input" "$work/out-baddisplay"; then
    ok "the caller's display, absent or wrong, does not matter"
else
    fail "with DISPLAY unset or wrong: status $status and $status2"
fi

pids=()
for i in $(seq 8); do
    (printf 'run %s\n' "$i" | run "$echo_tool" "$i" >"$work/par$i" 2>/dev/null) &
    pids+=($!)
done
bad=0
for i in $(seq 8); do
    status=0
    wait "${pids[$((i - 1))]}" || status=$?
    [ "$status" -eq "$i" ] && [ "$(cat "$work/par$i")" = "run $i" ] || bad=$((bad + 1))
done
if [ "$bad" -eq 0 ]; then ok "8 runs at once in 3 slots all pass through"; else fail "$bad of 8 runs at once went wrong"; fi

# The driver through strahomir-script-wine: a script from a file gives what
# the same script from standard input gives; lines end in LF alone.
printf 'date 2026-03-01\ndecimal ,\nstart\ndump\nclose\n' >"$work/driver script.txt"
s1=0 s2=0
# The driver's set-up is the build's own, with its own idle time.
driver() { env -u STRAHOMIR_WINE_IDLE -u STRAHOMIR_WINE_TEMPLATE "$driver" "$@"; }
(cd "$work" && driver "driver script.txt" >"$work/driver-file" 2>"$work/driver-err") || s1=$?
driver <"$work/driver script.txt" >"$work/driver-stdin" 2>/dev/null || s2=$?
if [ "$s1" -eq 0 ] && [ "$s2" -eq 0 ] && [ -s "$work/driver-file" ] && cmp -s "$work/driver-file" "$work/driver-stdin"; then
    ok "strahomir-script-wine FILE prints what it prints for the same script on standard input"
else
    fail "strahomir-script-wine FILE (status $s1) and standard input (status $s2) differ: $(head -c 300 "$work/driver-err")"
fi
if [ -s "$work/driver-file" ] && ! grep -q $'\r' "$work/driver-file"; then
    ok "the driver's lines end in LF alone"
else
    fail "the driver's output holds CR or is empty"
fi

# A FILE is named as on Linux: a backslash in its name is part of the name, and
# a message names FILE as it was given.
cp "$work/driver script.txt" "$work/back\slash.script"
s1=0
(cd "$work" && driver 'back\slash.script' >"$work/driver-backslash" 2>"$work/driver-err") || s1=$?
if [ "$s1" -eq 0 ] && cmp -s "$work/driver-backslash" "$work/driver-stdin"; then
    ok "strahomir-script-wine 'back\\slash.script' reads that file"
else
    fail "strahomir-script-wine 'back\\slash.script': status $s1, $(head -c 300 "$work/driver-err")"
fi
mkdir "$work/a folder"
for name in 'no such\file.script' 'a folder' ''; do
    s1=0
    (cd "$work" && driver "$name" >"$work/driver-out" 2>"$work/driver-err") || s1=$?
    if [ "$s1" -eq 2 ] && [ "$(cat "$work/driver-err")" = "strahomir-script: cannot read $name" ] && [ ! -s "$work/driver-out" ]; then
        ok "strahomir-script-wine '$name': status 2 and the message names it as given"
    else
        fail "strahomir-script-wine '$name': status $s1, $(head -c 300 "$work/driver-err")"
    fi
done

# A set-up that cannot be written fails in one line with status 125 and starts
# nothing: a read-only BASE, and a BASE on a full disk. Each in a mount
# namespace of its own, where such a disk can be made.
one_line_125() { # WHAT STATUS ERRFILE
    if [ "$2" -eq 125 ] && [ "$(wc -l <"$3")" -eq 1 ] && grep -q '^wine-run: ' "$3"; then
        ok "$1: status 125 and one line: $(cat "$3")"
    else
        fail "$1: status $2, $(head -c 400 "$3")"
    fi
}
echo_tools() { # the echo_tool processes that still run
    local p
    for p in /proc/[0-9]*; do
        [ "$(tr '\0' '\n' 2>/dev/null <"$p/cmdline" | head -1)" = "$echo_tool" ] && running "${p#/proc/}" && echo "${p#/proc/}"
    done
}
if unshare -m true 2>/dev/null; then
    status=0
    unshare -m bash -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && exec "$2" --prefix "$1" -- "$3" 0' \
        _ "$base" "$runner" "$echo_tool" </dev/null >"$work/ro-out" 2>"$work/ro-err" || status=$?
    one_line_125 "on a read-only disk" "$status" "$work/ro-err"
    mkdir "$work/full"
    status=0
    unshare -m bash -c 'mount -t tmpfs -o size=1m tmpfs "$1" && exec "$2" --prefix "$1" -- "$3" 0' \
        _ "$work/full" "$runner" "$echo_tool" </dev/null >"$work/full-out" 2>"$work/full-err" || status=$?
    one_line_125 "on a full disk" "$status" "$work/full-err"
    if [ ! -s "$work/ro-out" ] && [ ! -s "$work/full-out" ] && [ -z "$(echo_tools)" ]; then
        ok "no program was started by a set-up that failed"
    else
        fail "a set-up that failed started its program: $(head -c 200 "$work/ro-out" "$work/full-out")"
    fi
else
    echo "skip the read-only and full disks: no mount namespace can be made here"
fi

# Runs one after another share one desktop. Wine ends a desktop a second after
# its last program has left it, and the next program would have to start it
# again: the set-up keeps the desktop up.
driver_base=$(sed -n 's/.*--prefix "\([^"]*\)".*/\1/p' "$driver")
desktops_of() { # SLOT: the pids of the desktop's processes of that slot
    local p pid
    for p in /proc/[0-9]*; do
        pid=${p#/proc/}
        running "$pid" || continue
        case "$(tr '\0' ' ' 2>/dev/null <"$p/cmdline")" in
        *'\explorer.exe /desktop '*) ;;
        *) continue ;;
        esac
        tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qx "WINEPREFIX=$1/prefix" && echo "$pid"
    done
}
driver <"$work/driver script.txt" >/dev/null 2>&1
used_slot=$(cd "$(dirname "$(ls -t "$driver_base"/slot-*/used | head -1)")" && pwd -P)
before=$(desktops_of "$used_slot")
sleep 3
after=$(desktops_of "$used_slot")
if [ -n "$before" ] && [ "$before" = "$after" ]; then
    ok "the desktop of a run is still up 3 s after its program ended, for the next run to find"
else
    fail "the desktop of $used_slot: [$(echo $before)] after the run, [$(echo $after)] 3 s later"
fi

# However the driver's run ends, nothing of it outlives it by more than 2 s: a
# SIGKILL (what a harness's timeout sends) or a SIGTERM to the wrapper while the
# driver is busy.
python3 - "$work/long.script" <<'EOF2'
import sys
lines = ["date 2026-03-01", "decimal ,", "start", "dump"] + ["click Tip%d" % (i % 3 + 1) for i in range(600)] + ["dump"]
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
EOF2
# What a run started for itself: its children, but for those of the slot (an
# Xvfb, a watchdog started by its set-up), which lead sessions of their own.
run_children() {
    local p stat
    for p in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
        stat=$(cat "/proc/$p/stat" 2>/dev/null) || continue
        stat=${stat##*) }
        set -- $stat
        [ "$4" = "$p" ] || echo "$p"
    done
}
for how in KILL TERM; do
    rm -f "$work/busy-out"
    env -u STRAHOMIR_WINE_IDLE -u STRAHOMIR_WINE_TEMPLATE "$driver" "$work/long.script" >"$work/busy-out" 2>/dev/null &
    wrapper_pid=$!
    # The window is up and busy once its first dump is printed.
    for _ in $(seq 600); do [ -s "$work/busy-out" ] && break; sleep 0.1; done
    started=$(run_children "$wrapper_pid")
    kill -"$how" "$wrapper_pid"
    t0=$(date +%s%N)
    status=0
    wait "$wrapper_pid" 2>/dev/null || status=$?
    left=$started
    while [ -n "$left" ] && [ $(($(date +%s%N) - t0)) -lt 2000000000 ]; do
        left=$(for p in $started; do running "$p" && echo "$p"; done)
        sleep 0.02
    done
    want=$((128 + $(kill -l "$how")))
    if [ ! -s "$work/busy-out" ]; then
        fail "SIG$how of a busy driver's wrapper: the driver never printed"
    elif [ -z "$started" ] || [ -n "$left" ] || [ "$status" -ne "$want" ]; then
        fail "SIG$how of a busy driver's wrapper: status $status, started [$started], still running after 2 s:" \
            "$(for p in $left; do echo "[$p $(tr '\0' ' ' 2>/dev/null <"/proc/$p/cmdline")]"; done)"
    else
        ok "SIG$how of a busy driver's wrapper: status $want, and what it started ([$(echo $started)]) ends within 2 s"
    fi
    for p in $left; do kill -KILL "$p" 2>/dev/null; done
done

# The set-up ends itself once idle: Xvfb, wineserver, watchdog and the programs.
ours() {
    local p pid
    for p in /proc/[0-9]*; do
        pid=${p#/proc/}
        [ "$pid" = $$ ] && continue
        running "$pid" || continue
        if tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -q "^WINEPREFIX=$base/" ||
            tr '\0' '\n' 2>/dev/null <"$p/cmdline" | grep -q "^$base/slot-"; then
            echo "$pid"
        fi
    done
    cat "$base"/slot-*/xvfb.pid 2>/dev/null | while read -r pid; do running "$pid" && echo "$pid"; done
}
run "$echo_tool" 0 </dev/null >/dev/null 2>&1
[ -n "$(ours)" ] && ok "the set-up is up after use" || fail "no process of the set-up was found while it should be up"
left=
for _ in $(seq 60); do
    left=$(ours)
    [ -z "$left" ] && break
    sleep 0.5
done
if [ -z "$left" ]; then
    ok "nothing of the set-up runs once it has been idle for $STRAHOMIR_WINE_IDLE s"
else
    fail "still running 30 s after $STRAHOMIR_WINE_IDLE s idle: $(for p in $left; do echo "$p $(tr '\0' ' ' 2>/dev/null <"/proc/$p/cmdline")"; done)"
fi

"$runner" --prefix "$base" --stop
echo "wrapper: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
