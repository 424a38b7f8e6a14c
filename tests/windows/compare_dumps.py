#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The same scripts through the Linux and the Windows script driver print the same.

    compare_dumps.py LINUX_DRIVER WINDOWS_DRIVER [--count 10] [--first-seed 1]
                     [--actions 300] [--seed N ...] [--script FILE ...]
                     [--jobs J] [--timeout S] [--keep DIR]

Runs seeded random scripts (or the given script files) through both drivers
and compares, record by record, every box, exception, skipped action and dump,
and the exit status. The geometry of labels is left out: a label takes the size
of its text, which depends on the platform's fonts. A pasted text is given to
both cut at its first U+0000: the Windows clipboard holds no more of it, so that
is all a person can paste there. Prints one FAIL line per
script that differs, with its first difference, and closes with
`compare: N passed, N failed`.

The browser build's tests run it too: --other names the second driver's
platform in what it prints, and --whole-pastes gives both drivers every
pasted text whole, for a platform whose clipboard holds U+0000.
"""

import argparse
import json
import os
import re
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "robustness"))

import driver_run  # noqa: E402

# What a label's record holds; a field holds the same, but keeps its size.
LABEL_MEMBERS = {"visible", "enabled", "geometry", "text", "color", "bold"}
FIELD_NAME = re.compile(r"^EK\d+$|E$")


def comparable(record):
    if "dump" not in record:
        return record
    dump = {}
    for name, control in record["dump"].items():
        if isinstance(control, dict) and set(control) == LABEL_MEMBERS and not FIELD_NAME.search(name):
            control = {k: v for k, v in control.items() if k != "geometry"}
        dump[name] = control
    return {"dump": dump}


def without_nul_pastes(lines):
    """The script with each pasted text cut at its first U+0000."""
    cut = []
    for line in lines:
        words = line.split(" ", 2)
        if words[0] == "paste" and len(words) == 3:
            text = json.loads(words[2])
            if "\0" in text:
                line = "paste %s %s" % (words[1], json.dumps(text.split("\0", 1)[0], ensure_ascii=False))
        cut.append(line)
    return cut


def records(outcome):
    try:
        return [comparable(r) for r in outcome.records()], None
    except ValueError as e:
        return None, str(e)


def brief(value, other, size=60):
    """A value as JSON, cut to the part around its first difference from the other."""
    text = json.dumps(value, ensure_ascii=False)
    if len(text) <= size:
        return text
    if isinstance(value, str) and isinstance(other, str):
        at = next((i for i, (x, y) in enumerate(zip(value, other)) if x != y), min(len(value), len(other)))
        start = max(0, at - size // 3)
        return "…%s… (%d characters, differing from character %d)" % (
            json.dumps(value[start:start + size], ensure_ascii=False), len(value), at + 1)
    return text[:size] + "…"


def in_a_line(record, other):
    """A record in a line: a dump by its kind alone, the rest as JSON."""
    return "a dump" if "dump" in record else brief(record, other, 200)


# The second driver's platform, as the lines name it.
OTHER = "Windows"


def first_difference(linux, windows):
    """A line saying where two runs first differ, or None."""
    if linux.status != windows.status:
        return "Linux: %s, %s: %s (%s stderr: %s)" % (
            linux.describe(), OTHER, windows.describe(), OTHER, windows.stderr_tail(300).strip())
    a, error_a = records(linux)
    b, error_b = records(windows)
    if error_a or error_b:
        return "Linux: %s; %s: %s" % (error_a or "JSON lines", OTHER, error_b or "JSON lines")
    for i, (x, y) in enumerate(zip(a, b)):
        if x == y:
            continue
        if "dump" in x and "dump" in y:
            names = sorted(set(x["dump"]) | set(y["dump"]))
            for name in names:
                cx, cy = x["dump"].get(name), y["dump"].get(name)
                if cx != cy:
                    members = sorted(set(cx or {}) | set(cy or {})) if isinstance(cx, dict) and isinstance(cy, dict) else []
                    shown = [m for m in members if cx.get(m) != cy.get(m)]
                    if shown:
                        return "record %d, %s: %s" % (i + 1, name, "; ".join(
                            "%s Linux %s, %s %s" % (m, brief(cx.get(m), cy.get(m)), OTHER, brief(cy.get(m), cx.get(m)))
                            for m in shown))
                    return "record %d, %s: Linux %s, %s %s" % (i + 1, name, brief(cx, cy), OTHER, brief(cy, cx))
        return "record %d: Linux %s, %s %s" % (i + 1, in_a_line(x, y), OTHER, in_a_line(y, x))
    if len(a) != len(b):
        return "%d records on Linux, %d on %s" % (len(a), len(b), OTHER)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("linux_driver")
    parser.add_argument("windows_driver")
    driver_run.add_source_arguments(parser, count=10, actions=300)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=float, default=300)
    parser.add_argument("--keep", default=os.path.join(tempfile.gettempdir(), "strahomir-compare-failures"))
    parser.add_argument("--other", default="Windows", help="the second driver's platform, as the lines name it")
    parser.add_argument("--whole-pastes", action="store_true", help="paste every text whole, U+0000 and all")
    args = parser.parse_args()
    global OTHER
    OTHER = args.other

    scripts = driver_run.sources(args)
    began = time.monotonic()

    def one(source):
        lines = source.lines()
        script = driver_run.encode(lines if args.whole_pastes else without_nul_pastes(lines))
        linux = driver_run.run(args.linux_driver, script, args.timeout)
        windows = driver_run.run(args.windows_driver, script, args.timeout)
        return source, script, first_difference(linux, windows)

    passed = failed = 0
    for source, script, difference in driver_run.each(one, scripts, args.jobs):
        if difference is None:
            passed += 1
            continue
        failed += 1
        print("FAIL %s: %s" % (source.name, difference))
        if source.path is None:
            print("  kept as %s" % source.keep(args.keep, script))
        sys.stdout.flush()
    print("%d scripts compared in %.1f s" % (len(scripts), time.monotonic() - began))
    print("compare: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
