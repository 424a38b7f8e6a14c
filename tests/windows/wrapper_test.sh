#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

# The wine wrapper as its callers rely on it: standard input, output and error
# and the exit status pass through byte for byte; a FILE argument reaches the
# program; runs at once all succeed; the caller's display does not matter; and
# nothing of the set-up is left running once it has been idle.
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

# The set-up ends itself once idle: Xvfb, wineserver, watchdog and the programs.
# A process that has ended but is not yet reaped is not running.
running() { local stat; stat=$(cat "/proc/$1/stat" 2>/dev/null) && stat=${stat##*) } && [ "${stat%% *}" != Z ]; }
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
