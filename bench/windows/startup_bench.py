#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Start-up of the Windows build under wine, against a bare Win32 window.

    startup_bench.py WINE64 HOST_EXE [RUNS] --wrapper="WINE_RUN --prefix BASE"
                     [--samples=FILE] [--census=FILE] [--log=FILE]

Starts HOST_EXE (strahomir-bench-startup-host.exe) through WINE64 as a fresh
process per start, in turns whose order rotates from run to run: as the
calculator, as the bare window, and as the bare window holding the
calculator's native windows (its census, taken once, made with no toolkit
code). It takes the time from just before the process is spawned to its exit,
which the host makes right after the window's first frame is painted; also
the host's own marks (main, window built, first paint, first frame) and the
process's peak memory and CPU time from wait4. RUNS defaults to 21.

The wine set-up is the project's wrapper (scripts/wine-run.py): the host runs
through it once in "desktop" mode for the whole benchmark, which readies a
prefix, an Xvfb, the virtual desktop and a persistent wineserver, and keeps
that desktop up between the starts as a real desktop is. The starts
themselves are spawned directly, in the environment the wrapper gave that
process, so that no script runs in the time measured.

The host's marks are on the performance counter, which wine takes from
CLOCK_MONOTONIC_RAW: when they fall between the spawn and the exit as seen
here, the steps are given in ms since the spawn, else since main.
"""
import math
import os
import shlex
import subprocess
import sys
import threading
import time

STEPS = ["created", "main", "application", "window", "shown", "painted", "frame", "exited"]
STEP_NAMES = {
    "created": "process created (wine's loader)",
    "main": "main",
    "application": "platform started (Initialize)",
    "window": "rest of StartUp (window built)",
    "shown": "window shown",
    "painted": "window's own first paint done",
    "frame": "first frame, every control painted",
    "exited": "process ended",
}


def now_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC_RAW)


def percentile(samples, p):
    """The nearest-rank percentile, as the Linux benchmarks take it."""
    if not samples:
        return 0.0
    ordered = sorted(samples)
    rank = math.ceil(p / 100.0 * len(ordered))
    return ordered[min(max(rank, 1), len(ordered)) - 1]


def median(samples):
    return percentile(samples, 50)


def side_by_side(label, calculator, bare, unit):
    ratio = calculator / bare if bare else 0.0
    print("  %-40s %10.3f %s %10.3f %s   ratio %6.2f" % (label, calculator, unit, bare, unit, ratio))


def windows_path(path):
    """A Linux path as wine's programs see it, on drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def child_with_wineprefix(parent):
    """The environment of the child of PARENT that runs under wine."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                # The command may hold spaces and parentheses: the fields
                # after its closing parenthesis are state, then the parent.
                fields = f.read().rsplit(")", 1)[1].split()
            if int(fields[1]) != parent:
                continue
            with open("/proc/%s/environ" % entry, "rb") as f:
                pairs = [item.split(b"=", 1) for item in f.read().split(b"\0") if b"=" in item]
        except (OSError, IndexError, ValueError):
            continue
        environment = {k.decode(): v.decode() for k, v in pairs}
        if "WINEPREFIX" in environment and "DISPLAY" in environment:
            # What wine's loader adds for itself when it re-executes; a start
            # given these would skip that step.
            for own in ("WINELOADER", "WINELOADERNOEXEC", "WINEPRELOADRESERVE"):
                environment.pop(own, None)
            return environment
    return None


class Bench:
    def __init__(self, wine, host, wrapper, log):
        self.wine = wine
        self.host = host
        self.wrapper = wrapper
        self.log = log
        self.keeper = None
        self.environment = None

    def hold_desktop(self):
        """Starts the desktop holder through the wrapper and takes the
        environment the wrapper gave it for every start."""
        self.keeper = subprocess.Popen(self.wrapper + [self.host, "desktop"], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, stderr=self.log)
        line = self.keeper.stdout.readline()
        if not line.startswith(b"desktop"):
            raise RuntimeError("the desktop holder did not start (see the wine log)")
        self.environment = child_with_wineprefix(self.keeper.pid)
        if self.environment is None:
            raise RuntimeError("cannot find the wine process the wrapper started")

    def release_desktop(self):
        if self.keeper is None:
            return
        self.keeper.stdin.close()
        try:
            self.keeper.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.keeper.kill()
            self.keeper.wait()
        self.keeper = None

    def output_of(self, *arguments):
        """What the host prints when run once with ARGUMENTS."""
        done = subprocess.run([self.wine, self.host, *arguments], stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=self.log, env=self.environment, timeout=60)
        if done.returncode != 0:
            raise RuntimeError("%s %s failed with status %d" % (self.host, " ".join(arguments), done.returncode))
        return done.stdout

    def start(self, mode):
        """One start of MODE (the host's arguments): the host's marks, the
        spawn and the exit, memory and CPU."""
        spawned = now_ns()
        process = subprocess.Popen([self.wine, self.host, *mode], stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=self.log, env=self.environment)
        # A start that hangs is ended, and reported.
        watchdog = threading.Timer(60, process.kill)
        watchdog.start()
        text = process.stdout.read()
        process.stdout.close()
        _, status, usage = os.wait4(process.pid, 0)
        exited = now_ns()
        watchdog.cancel()
        process.returncode = os.waitstatus_to_exitcode(status)
        if process.returncode != 0:
            raise RuntimeError("%s %s failed with status %d" % (self.host, mode[0], process.returncode))
        marks = {}
        for line in text.decode("ascii", "replace").splitlines():
            parts = line.split()
            if len(parts) == 2:
                marks[parts[0]] = int(parts[1])
        if "frame" not in marks or "main" not in marks:
            raise RuntimeError("%s %s ended without a first frame" % (self.host, mode[0]))
        # Steps since the spawn when the host's clock is ours, else since main.
        same_clock = spawned <= marks.get("created", marks["main"]) and marks["frame"] <= exited
        origin = spawned if same_clock else marks["main"]
        steps = {what: (at - origin) / 1e6 for what, at in marks.items()}
        steps["exited"] = (exited - origin) / 1e6 if same_clock else float("nan")
        return {
            "same_clock": same_clock,
            "steps": steps,
            "outside": (exited - spawned) / 1e6,
            "inside": (marks["frame"] - marks["main"]) / 1e6,
            "own_paint": (marks["painted"] - marks["main"]) / 1e6 if "painted" in marks else float("nan"),
            "rss": usage.ru_maxrss / 1024.0,
            "cpu": (usage.ru_utime + usage.ru_stime) * 1e3,
        }

    def runs(self, modes, count):
        """MODES maps a name to the host's arguments. One start of each
        first, not counted; then COUNT turns, the order of the modes rotating
        from turn to turn."""
        names = list(modes)
        for name in names:
            self.start(modes[name])
        starts = {name: [] for name in names}
        for i in range(count):
            for k in range(len(names)):
                name = names[(i + k) % len(names)]
                starts[name].append(self.start(modes[name]))
        return starts


def column(starts, key):
    return [s[key] for s in starts if not math.isnan(s[key])]


def step_column(starts, step):
    return [s["steps"][step] for s in starts if step in s["steps"] and not math.isnan(s["steps"][step])]


def report(starts, phases, count, controls):
    calculator, bare, replica = starts["calculator"], starts["bare"], starts["bare-controls"]
    print("Start-up under wine: %d runs of each, in turns (medians; calculator, bare Win32 window 680x554 "
          "with one line of text in the calculator's face)" % count)
    outside, outside_bare = median(column(calculator, "outside")), median(column(bare, "outside"))
    inside, inside_bare = median(column(calculator, "inside")), median(column(bare, "inside"))
    side_by_side("spawn to exit right after the first frame", outside, outside_bare, "ms")
    side_by_side("  same, 90th percentile", percentile(column(calculator, "outside"), 90),
                 percentile(column(bare, "outside"), 90), "ms")
    side_by_side("main to first frame, in the process", inside, inside_bare, "ms")
    side_by_side("  same, 90th percentile", percentile(column(calculator, "inside"), 90),
                 percentile(column(bare, "inside"), 90), "ms")
    side_by_side("main to the window's own first paint", median(column(calculator, "own_paint")),
                 median(column(bare, "own_paint")), "ms")
    side_by_side("CPU time of the whole process", median(column(calculator, "cpu")), median(column(bare, "cpu")),
                 "ms")
    rss, rss_bare = median(column(calculator, "rss")), median(column(bare, "rss"))
    side_by_side("peak memory (max RSS)", rss, rss_bare, "MiB")
    print("  RESULT wine: startup-ratio %.2f (goal <= 1.20), %.1f vs %.1f ms from spawn to first frame; "
          "in the process (main to first frame) %.2f, %.1f vs %.1f ms; peak memory %+.2f MiB, %.1f vs %.1f MiB"
          % (outside / outside_bare, outside, outside_bare, inside / inside_bare, inside, inside_bare,
             rss - rss_bare, rss, rss_bare))

    # The floor of any window made of that many native controls under wine.
    print("  against the bare window holding the calculator's %d native windows (made from its census, "
          "no toolkit code):" % controls)
    side_by_side("spawn to exit right after the first frame", outside, median(column(replica, "outside")), "ms")
    side_by_side("main to first frame, in the process", inside, median(column(replica, "inside")), "ms")
    side_by_side("  bare with them against bare alone", median(column(replica, "outside")), outside_bare,
                 "ms")

    # Where the time goes.
    everywhere = all(s["same_clock"] for group in phases.values() for s in group)
    print("  steps, ms since %s (median)            calculator       bare  bare+controls"
          % ("spawn" if everywhere else "main"))
    for step in STEPS:
        values = [step_column(phases[name], step) for name in phases]
        if any(values):
            print("    %-40s %s" % (STEP_NAMES[step], " ".join(
                "%10.2f" % (median(v) if v else float("nan")) for v in values)))


def write_samples(path, groups):
    with open(path, "w") as out:
        out.write("mode\toutside_ms\tinside_ms\town_paint_ms\tcpu_ms\trss_mib\t%s\n" % "\t".join(STEPS))
        for group in groups:
            for mode, runs in group.items():
                for s in runs:
                    out.write("%s\t%.3f\t%.3f\t%.3f\t%.1f\t%.2f\t%s\n" % (
                        mode, s["outside"], s["inside"], s["own_paint"], s["cpu"], s["rss"],
                        "\t".join("%.3f" % s["steps"].get(k, float("nan")) for k in STEPS)))


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    options = dict(a[2:].split("=", 1) for a in argv[1:] if a.startswith("--") and "=" in a)
    if len(args) < 2 or "wrapper" not in options:
        print(__doc__, file=sys.stderr)
        return 2
    wine, host = args[0], args[1]
    count = int(args[2]) if len(args) > 2 else 21
    census = options.get("census", os.path.join(os.path.dirname(os.path.abspath(host)), "census.txt"))
    log = open(options.get("log", os.devnull), "ab")
    bench = Bench(wine, host, shlex.split(options["wrapper"]), log)
    try:
        bench.hold_desktop()
        with open(census, "wb") as out:
            out.write(bench.output_of("census"))
        with open(census, "rb") as f:
            controls = sum(1 for line in f if line.strip())
        replica = ["bare-controls", windows_path(census)]
        starts = bench.runs({"calculator": ["calculator"], "bare": ["bare"], "bare-controls": replica}, count)
        phases = bench.runs({"calculator": ["calculator-phases"], "bare": ["bare"], "bare-controls": replica},
                            count)
    except (RuntimeError, subprocess.TimeoutExpired) as e:
        print("startup_bench: %s" % e, file=sys.stderr)
        return 1
    finally:
        bench.release_desktop()

    report(starts, phases, count, controls)
    if "samples" in options:
        write_samples(options["samples"], [starts, {"%s-phases" % k: v for k, v in phases.items()}])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
