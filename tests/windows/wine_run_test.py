#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The slot pool and the run guard of scripts/wine-run.py, without wine.

    wine_run_test.py

Runs at once never hold one slot together; a run waiting for a slot is not
overtaken again and again by runs that came after it; a run ended early
(SIGTERM, SIGINT, SIGHUP, SIGKILL) ends its program and what the program
started within 2 s, and the slot stays taken until they have ended; a run
whose program left a process of its own ends when that process has, or
ends it 30 s after the program; the
program's exit status comes back as a shell gives it; a bad setting is one
line and status 125. The helpers are this file
run again with --helper.
"""

import importlib.util
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "wine-run.py")


def load():
    spec = importlib.util.spec_from_file_location("wine_run", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


wine_run = load()


def pool(base, count):
    return wine_run.Slots(lambda i: os.path.join(base, "slot-%d" % i), count, os.path.join(base, "queue"))


def note(path, record):
    """Appends one JSON line to PATH (appends of a line do not interleave)."""
    fd = os.open(path, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o644)
    try:
        os.write(fd, (json.dumps(record) + "\n").encode())
    finally:
        os.close(fd)


def notes(path):
    try:
        with open(path) as f:
            return [json.loads(line) for line in f if line.strip()]
    except FileNotFoundError:
        return []


# --- helpers, each a process of its own ----------------------------------


def helper_take(base, count, times, hold, log, who):
    """Takes a slot TIMES times, holding it HOLD seconds, noting each hold."""
    slots = pool(base, int(count))
    for _ in range(int(times)):
        index, fd = slots.take(poll=0.005)
        start = time.monotonic()
        note(log, {"who": who, "slot": index, "event": "took", "at": start})
        time.sleep(float(hold))
        note(log, {"who": who, "slot": index, "event": "left", "at": time.monotonic()})
        os.close(fd)


def helper_compete(base, until, log, who):
    """Takes the one slot again and again, as a stream of new runs does."""
    slots = pool(base, 1)
    while time.monotonic() < float(until):
        index, fd = slots.take(poll=0.005)
        note(log, {"who": who, "event": "took", "at": time.monotonic()})
        time.sleep(0.01)
        os.close(fd)


def helper_wait(base, log):
    slots = pool(base, 1)
    note(log, {"who": "waiter", "event": "arrived", "at": time.monotonic()})
    index, fd = slots.take(poll=0.005)
    note(log, {"who": "waiter", "event": "took", "at": time.monotonic()})
    os.close(fd)


def helper_run(base, command_json, left_running=None):
    """A run: takes the slot and runs the command under the guard."""
    if left_running:
        wine_run.LEFT_RUNNING = int(left_running)
    index, fd = pool(base, 1).take()
    for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, wine_run.on_signal)
    command = json.loads(command_json)
    sys.exit(wine_run.run_program(command, dict(os.environ), fd, command[0]))


HELPERS = {"take": helper_take, "compete": helper_compete, "wait": helper_wait, "run": helper_run}


def spawn(name, *args, **options):
    return subprocess.Popen([sys.executable, os.path.abspath(__file__), "--helper", name] + [str(a) for a in args],
                            **options)


# --- the checks -----------------------------------------------------------

passed = failed = 0


def check(ok, what, why=""):
    global passed, failed
    if ok:
        passed += 1
        print("ok   " + what)
    else:
        failed += 1
        print("FAIL %s%s" % (what, ": " + why if why else ""))
    sys.stdout.flush()


def slots_are_never_shared(work):
    base, log = os.path.join(work, "shared"), os.path.join(work, "shared.log")
    os.makedirs(base)
    runs = [spawn("take", base, 3, 5, 0.02, log, i) for i in range(16)]
    statuses = [r.wait(timeout=120) for r in runs]
    events = notes(log)
    held = {}
    overlaps = []
    for e in sorted(events, key=lambda e: (e["at"], e["event"] == "took")):
        if e["event"] == "took":
            if held.get(e["slot"]) is not None:
                overlaps.append("slot %d taken by %s while %s held it" % (e["slot"], e["who"], held[e["slot"]]))
            held[e["slot"]] = e["who"]
        else:
            held[e["slot"]] = None
    took = sum(1 for e in events if e["event"] == "took")
    check(all(s == 0 for s in statuses) and took == 80 and not overlaps,
          "16 runs at once, 5 each, in 3 slots: 80 holds, never two in one slot",
          "%d holds, statuses %s, %s" % (took, statuses, "; ".join(overlaps[:3])))


def waiter_is_not_overtaken(work):
    base, log = os.path.join(work, "queue"), os.path.join(work, "queue.log")
    os.makedirs(base)
    until = time.monotonic() + 4
    competitors = [spawn("compete", base, until, log, i) for i in range(4)]
    time.sleep(0.5)
    waiter = spawn("wait", base, log)
    waiter.wait(timeout=60)
    for c in competitors:
        c.wait(timeout=60)
    events = notes(log)
    arrived = next((e["at"] for e in events if e["who"] == "waiter" and e["event"] == "arrived"), None)
    took = next((e["at"] for e in events if e["who"] == "waiter" and e["event"] == "took"), None)
    overtaken = sum(1 for e in events if e["who"] != "waiter" and arrived is not None and
                    arrived < e["at"] < (took if took is not None else float("inf")))
    # Each run that was queued before the waiter may go first, once.
    check(took is not None and overtaken <= 5,
          "a run waiting for the one slot gets it before the 4 that keep taking it go twice",
          "taken %s, after %d holds by the others" % ("never" if took is None else "at last", overtaken))


def program_ends_with_the_run(work):
    # The program starts a process of its own and waits; the run is then ended.
    for how in (signal.SIGKILL, signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        base = os.path.join(work, "run-%d" % how)
        os.makedirs(base)
        pids = os.path.join(base, "pids")
        command = ["sh", "-c", 'sleep 300 & echo $$ $! > "$0.new" && mv "$0.new" "$0"; wait', pids]
        run = spawn("run", base, json.dumps(command))
        deadline = time.monotonic() + 20
        while not os.path.exists(pids) and time.monotonic() < deadline:
            time.sleep(0.01)
        if not os.path.exists(pids):
            run.kill()
            check(False, "the program of a run ended by %s" % signal.Signals(how).name, "it never started")
            continue
        program = [int(p) for p in open(pids).read().split()]
        lock = wine_run.open_lock(os.path.join(base, "slot-0", "lock"))
        run.send_signal(how)
        ended = time.monotonic()
        freed_early = False
        while time.monotonic() - ended < 5:
            alive = [p for p in program if wine_run.running(p)]
            if wine_run.try_lock(lock):
                freed_early = bool(alive)
                break
            time.sleep(0.002)
        gone = time.monotonic() - ended
        left = [p for p in program if wine_run.running(p)]
        status = run.wait(timeout=10)
        os.close(lock)
        want = -9 if how == signal.SIGKILL else 128 + how
        name = signal.Signals(how).name
        check(not left and gone <= 2 and not freed_early and status == want,
              "a run ended by %s: its program and the program's child end within 2 s (%.2f s), the slot is free only "
              "after, and the run's status is %d" % (name, gone, want),
              "left running %s, the slot freed while they ran: %s, status %s" % (left, freed_early, status))
        for p in left:
            os.kill(p, signal.SIGKILL)


def statuses_pass_through(work):
    base = os.path.join(work, "status")
    os.makedirs(base)
    cases = [
        ("exit 0", 0),
        ("exit 3", 3),
        ("exit 125", 125),
        ("kill -KILL $$", 137),
        ("kill -SEGV $$", 139),
    ]
    for code, want in cases:
        run = spawn("run", base, json.dumps(["sh", "-c", code]))
        status = run.wait(timeout=30)
        check(status == want, "the program's `%s` gives the run status %d" % (code, want), "status %d" % status)
    # A program that hands its work over to a process of its own and ends,
    # as an uninstaller does: the run ends when that work is done.
    marker = os.path.join(base, "handed-over")
    run = spawn("run", base, json.dumps(["sh", "-c", '(sleep 1; echo done > "$0") & exit 7', marker]))
    status = run.wait(timeout=30)
    check(status == 7 and os.path.exists(marker),
          "a run whose program left a process of its own ends with the program's status once that process has ended",
          "status %d, the process's work %s" % (status, "done" if os.path.exists(marker) else "not done"))
    # One that is left waiting for ever is ended, with a line that says so
    # (here after 3 s, not the runner's 30).
    stray = os.path.join(base, "stray")
    run = spawn("run", base, json.dumps(["sh", "-c", 'sleep 300 & echo $! > "$0"; exit 5', stray]), 3,
                stderr=subprocess.PIPE)
    began = time.monotonic()
    _, err = run.communicate(timeout=120)
    took = time.monotonic() - began
    pid = int(open(stray).read())
    lines = err.decode().splitlines()
    check(run.returncode == 5 and not wine_run.running(pid) and 3 <= took < 10 and len(lines) == 1 and
          lines[0].startswith("wine-run: what sh started still ran 3 s after it ended"),
          "what the program left running a while after it ended is ended, with one line on standard error",
          "status %d after %.1f s, the process %s, %r" % (run.returncode, took,
                                                        "runs" if wine_run.running(pid) else "ended", err[:300]))


def streams_pass_through(work):
    base = os.path.join(work, "streams")
    os.makedirs(base)
    data = bytes(range(256)) * 1000
    run = spawn("run", base, json.dumps(["sh", "-c", "cat; echo done >&2"]), stdin=subprocess.PIPE,
                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, err = run.communicate(data, timeout=30)
    check(run.returncode == 0 and out == data and err == b"done\n",
          "standard input, output and error reach the program and come back unchanged",
          "status %d, %d bytes out, error %r" % (run.returncode, len(out), err[:200]))


def bad_settings(work):
    for name, value in (("STRAHOMIR_WINE_SLOTS", "0"), ("STRAHOMIR_WINE_DPI", "high"), ("STRAHOMIR_WINE_IDLE", "-1")):
        env = dict(os.environ, **{name: value})
        done = subprocess.run([sys.executable, SCRIPT, "--prefix", os.path.join(work, "bad"), "--", "x.exe"], env=env,
                              capture_output=True, timeout=30)
        lines = done.stderr.decode().splitlines()
        check(done.returncode == 125 and len(lines) == 1 and lines[0].startswith("wine-run: " + name),
              "%s=%s: status 125 and one line naming it" % (name, value),
              "status %d, %r" % (done.returncode, done.stderr[:300]))
    done = subprocess.run([sys.executable, SCRIPT, "--prefix"], capture_output=True, timeout=30)
    check(done.returncode == 125 and len(done.stderr.splitlines()) == 1, "a missing folder after --prefix: one line")


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--helper":
        HELPERS[sys.argv[2]](*sys.argv[3:])
        return 0
    with tempfile.TemporaryDirectory(prefix="wine-run-test-") as work:
        slots_are_never_shared(work)
        waiter_is_not_overtaken(work)
        program_ends_with_the_run(work)
        statuses_pass_through(work)
        streams_pass_through(work)
        bad_settings(work)
    print("wine-run: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
