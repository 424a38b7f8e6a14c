#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs random scripts through strahomir-script and checks every dump.

    check_invariants.py DRIVER [--count 40] [--first-seed 1] [--actions 300]
                               [--seed N ...] [--jobs J] [--timeout S] [--keep DIR]
                               [--paste-ends-at-nul]

A run fails when the driver does not end with status 0 in time, when an
exception reaches the exception box, when a paste or a pick that ran does not
leave its text in the list, or when a dump breaks a rule of window_invariants.
Each failure names the seed, the dump and the script line that broke it, and
the script is kept for replay.

With --paste-ends-at-nul a pasted text is expected up to its first U+0000 only:
the Windows clipboard holds a text that ends there, so that is all a person can
paste on Windows.
"""

import argparse
import collections
import json
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import driver_run  # noqa: E402
import window_invariants  # noqa: E402


class Failure:
    def __init__(self, kind, message, dump_line=None):
        self.kind = kind  # "exit", "output", "exception" or "dump"
        self.message = message
        self.dump_line = dump_line  # index of the dump line that showed it


def separator_of(lines):
    for line in lines:
        words = line.split()
        if words == ["start"]:
            break
        if len(words) == 2 and words[0] == "decimal":
            return words[1]
    return None


def framed_action(lines, at):
    """The paste or pick between the dump at `at` and a dump just before it, if any."""
    if at < 2 or lines[at - 2] != "dump":
        return None
    words = lines[at - 1].split(" ", 2)
    if words[0] == "paste":
        return words[1], json.loads(words[2])
    if words[0] == "pick":
        return words[1], int(words[2])
    return None


# Set from --paste-ends-at-nul.
PASTE_ENDS_AT_NUL = False


def pasted(text):
    """What a paste of `text` leaves in a list."""
    return text.split("\0", 1)[0] if PASTE_ENDS_AT_NUL else text


def examine(lines, outcome, stats=None):
    """The first failure of a run, or None."""
    if outcome.status != 0:
        return Failure("exit", "%s\n%s" % (outcome.describe(), outcome.stderr_tail()))
    try:
        records = outcome.records()
    except ValueError as e:
        return Failure("output", str(e))
    for record in records:
        if "exception" in record:
            return Failure("exception", "exception box: %s" % json.dumps(record["exception"], ensure_ascii=False))

    dump_lines = [i for i, line in enumerate(lines) if line == "dump"]
    dumps = [r["dump"] for r in records if "dump" in r]
    if len(dumps) != len(dump_lines):
        return Failure("output", "%d dumps printed for %d dump lines" % (len(dumps), len(dump_lines)))
    if stats is not None:
        stats["boxes"] += sum(1 for r in records if "box" in r)
        stats["skipped"] += sum(1 for r in records if "skipped" in r)
    if not dumps:
        return None
    sep = separator_of(lines) or dumps[0]["BaseL"]["text"][3:4]
    first = dumps[0]
    for k, (at, d) in enumerate(zip(dump_lines, dumps)):
        broken = window_invariants.check_dump(d, sep, first)
        framed = framed_action(lines, at)
        if framed and k > 0:
            name, what = framed
            before = dumps[k - 1][name]
            if before["visible"] and before["enabled"]:
                want = pasted(what) if isinstance(what, str) else before["items"][what]
                if d[name]["text"] != want:
                    broken.append("%s holds %r after `%s`" % (name, d[name]["text"][:200], lines[at - 1][:200]))
        if broken:
            return Failure("dump", "; ".join(broken), at)
        if stats is not None:
            stats["dumps"] += 1
            for state in window_invariants.reached(d):
                stats[state] += 1
    return None


def first_breaking_line(lines, failure, driver, timeout):
    """The script line after which the failure first shows, found by replaying prefixes."""
    start = lines.index("start") + 1
    if failure.kind == "dump":
        earlier = [i for i in range(start, failure.dump_line) if lines[i] == "dump"]
        low = earlier[-1] + 1 if earlier else start
        for end in range(low, failure.dump_line):
            if lines[end] == "dump":
                continue
            prefix = lines[: end + 1] + ["dump"]
            found = examine(prefix, driver_run.run(driver, driver_run.encode(prefix), timeout))
            if found and found.kind == "dump" and found.dump_line == end + 1:
                return end
        return failure.dump_line - 1

    def fails(end):
        prefix = lines[:end]
        found = examine(prefix, driver_run.run(driver, driver_run.encode(prefix), timeout))
        return found is not None and found.kind == failure.kind

    low, high = start, len(lines)
    if not fails(high):
        return None
    while low < high:
        middle = (low + high) // 2
        if fails(middle):
            high = middle
        else:
            low = middle + 1
    return high - 1


def shorten(text, size=200):
    return text if len(text) <= size else text[:size] + "… (%d characters)" % len(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("driver")
    driver_run.add_source_arguments(parser, count=40, actions=300)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--keep", default=os.path.join(tempfile.gettempdir(), "strahomir-random-failures"))
    parser.add_argument("--paste-ends-at-nul", action="store_true",
                        help="a pasted text reaches the list up to its first U+0000 (Windows)")
    args = parser.parse_args()
    global PASTE_ENDS_AT_NUL
    PASTE_ENDS_AT_NUL = args.paste_ends_at_nul

    scripts = driver_run.sources(args)
    began = time.monotonic()

    def one(source):
        lines = source.lines()
        script = driver_run.encode(lines)
        outcome = driver_run.run(args.driver, script, args.timeout)
        ended_late = None
        if outcome.hung:
            # A run that printed all a second run prints, and only then did
            # not end, has done all the script asked: its end is the system's
            # (seen rarely, under wine only). It is told, not failed; a hang
            # anywhere before the end of the output stays a failure.
            again = driver_run.run(args.driver, script, args.timeout)
            if not again.hung and again.stdout == outcome.stdout:
                ended_late = outcome
                outcome = again
        stats = collections.Counter()
        return source, lines, examine(lines, outcome, stats), stats, ended_late

    total = collections.Counter()
    failed = 0
    for source, lines, failure, stats, ended_late in driver_run.each(one, scripts, args.jobs):
        total.update(stats)
        if ended_late is not None:
            print("NOTE %s: printed its whole output (%d lines) and then did not end within %g s; a second run "
                  "printed the same and ended%s" % (source.name, ended_late.stdout.count(b"\n"), args.timeout,
                                                    (": " + ended_late.stderr_tail(300).strip())
                                                    if ended_late.stderr.strip() else ""))
        if failure is None:
            continue
        failed += 1
        kept = source.keep(args.keep, driver_run.encode(lines))
        print("FAIL %s: %s" % (source.name, failure.message))
        if failure.dump_line is not None:
            print("  seen at the dump on script line %d" % (failure.dump_line + 1))
        culprit = first_breaking_line(lines, failure, args.driver, args.timeout)
        if culprit is not None:
            print("  first broken after script line %d: %s" % (culprit + 1, shorten(lines[culprit])))
        elif failure.kind != "dump":
            print("  not seen again: the whole script ran a second time without it")
        for line in source.replay(args.driver, kept):
            print("  " + line)
        sys.stdout.flush()

    states = ", ".join("%s %d" % (k, v) for k, v in sorted(total.items()) if k not in ("dumps", "boxes", "skipped"))
    print("%d scripts%s, %d failed; %d dumps checked, %d boxes, %d skipped actions; %.1f s" %
          (len(scripts), "" if args.script else " of %d actions" % args.actions, failed, total["dumps"],
           total["boxes"], total["skipped"], time.monotonic() - began))
    print("dumps showing: " + (states or "nothing deep"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
