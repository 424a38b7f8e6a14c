#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Many wrapped Windows drivers at once, some of them killed, against the Linux driver.

    stress_test.py LINUX_DRIVER WINDOWS_DRIVER [--runs 240] [--at-once 16]
                   [--actions 40] [--kill-every 8] [--first-seed 70001]
                   [--timeout 120] [--keep DIR]

Runs seeded random scripts through WINDOWS_DRIVER (strahomir-script-wine),
AT_ONCE at a time, more than there are wine slots, so that runs wait for
slots and take them over from one another. Every KILL_EVERY-th run is
killed with SIGKILL at a random moment, as a harness's timeout kills it: its
output must close within 2 s, so that nothing it started still writes. Every
other run must end within the time limit and print what the Linux driver
prints for the same script. All the while no wine prefix may hold two
drivers at once. Closes with `stress: N passed, N failed`.
"""

import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "robustness"))
sys.path.insert(0, here)

import compare_dumps  # noqa: E402
import driver_run  # noqa: E402
import random_script  # noqa: E402

def drivers_by_prefix(exe):
    """The running Windows drivers EXE, by the wine prefix each runs in."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                command = f.read().split(b"\0")[0].decode("utf-8", "replace")
            if command != exe:
                continue
            with open("/proc/%s/stat" % entry) as f:
                if f.read().rsplit(")", 1)[1].split()[0] in ("Z", "X"):
                    continue
            with open("/proc/%s/environ" % entry, "rb") as f:
                env = dict(item.split(b"=", 1) for item in f.read().split(b"\0") if b"=" in item)
        except (OSError, IndexError, ValueError):
            continue
        prefix = env.get(b"WINEPREFIX", b"?").decode("utf-8", "replace")
        found.setdefault(prefix, []).append(int(entry))
    return found


class Watch(threading.Thread):
    """Looks for a wine prefix that holds two drivers at once."""

    def __init__(self, exe):
        super().__init__(daemon=True)
        self.exe = exe
        self.done = threading.Event()
        self.shared = []

    def run(self):
        while not self.done.wait(0.05):
            for prefix, pids in drivers_by_prefix(self.exe).items():
                if len(pids) > 1:
                    self.shared.append("%s ran drivers %s at once" % (prefix, sorted(pids)))


def killed_run(driver, script, delay):
    """Starts DRIVER on SCRIPT, kills it after DELAY s; why it failed, or None."""
    with tempfile.NamedTemporaryFile(prefix="strahomir-", suffix=".script") as f:
        f.write(script)
        f.flush()
        run = subprocess.Popen([driver, f.name], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, env=driver_run.environment())
        try:
            run.wait(timeout=delay)
            run.communicate()
            return None  # over before the kill: nothing to see
        except subprocess.TimeoutExpired:
            pass
        run.send_signal(signal.SIGKILL)
        try:
            run.communicate(timeout=2)
        except subprocess.TimeoutExpired:
            run.stdout.close()
            run.stderr.close()
            run.wait()
            return "2 s after its wrapper was killed, something it started still held its output"
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("linux_driver")
    parser.add_argument("windows_driver")
    parser.add_argument("--runs", type=int, default=240)
    parser.add_argument("--at-once", type=int, default=16)
    parser.add_argument("--actions", type=int, default=40)
    parser.add_argument("--kill-every", type=int, default=8)
    parser.add_argument("--first-seed", type=int, default=70001)
    parser.add_argument("--timeout", type=float, default=120)
    parser.add_argument("--keep", default=os.path.join(tempfile.gettempdir(), "strahomir-stress-failures"))
    args = parser.parse_args()

    seeds = list(range(args.first_seed, args.first_seed + args.runs))
    scripts = {s: driver_run.encode(compare_dumps.without_nul_pastes(random_script.generate(s, args.actions)))
               for s in seeds}
    killed = {s for i, s in enumerate(seeds) if args.kill_every and i % args.kill_every == args.kill_every - 1}
    began = time.monotonic()
    # The wrapper runs the driver beside it.
    watch = Watch(os.path.join(os.path.dirname(os.path.realpath(args.windows_driver)), "strahomir-script.exe"))
    watch.start()

    def one(seed):
        if seed in killed:
            delay = random.Random(seed).uniform(0.3, 4.0)
            return seed, killed_run(args.windows_driver, scripts[seed], delay)
        windows = driver_run.run(args.windows_driver, scripts[seed], args.timeout)
        if windows.hung:
            return seed, "no end within %g s (a hang)" % args.timeout
        linux = driver_run.run(args.linux_driver, scripts[seed], args.timeout)
        return seed, compare_dumps.first_difference(linux, windows)

    passed = failed = 0
    for seed, problem in driver_run.each(one, seeds, args.at_once):
        if problem is None:
            passed += 1
            continue
        failed += 1
        path = driver_run.keep(args.keep, "stress-seed-%d.script" % seed, scripts[seed])
        print("FAIL seed %d%s (--actions %d): %s" % (seed, ", killed" if seed in killed else "", args.actions, problem))
        print("  kept as %s" % path)
        sys.stdout.flush()
    watch.done.set()
    watch.join()
    for line in sorted(set(watch.shared)):
        failed += 1
        print("FAIL %s" % line)
    print("%d runs, %d at once, %d of them killed, in %.1f s" % (len(seeds), args.at_once, len(killed),
                                                                 time.monotonic() - began))
    print("stress: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
