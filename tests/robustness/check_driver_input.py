#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Feeds strahomir-script broken scripts: random scripts cut short or with corrupted words.

    check_driver_input.py DRIVER [--count 150] [--first-seed 1] [--actions 60]
                                 [--seed N ...] [--jobs J] [--timeout S] [--keep DIR]

Whatever the input, the driver must end in time with status 0, or with
status 2 and `line N: why` on standard error where N is a line at or after
the first one that was broken; what it printed must be JSON lines, and no
exception may reach the exception box. A few fixed inputs run first.
"""

import argparse
import os
import random
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import driver_run  # noqa: E402

# Inputs that once broke the driver, and the plainest malformed lines.
FIXED = [
    ("an unknown action after start", b"start\nfoo\n"),
    ("an unknown control after start", b"start\nclick Nope\n"),
    ("a pick past the last item", b"start\npick K5_CB 3\n"),
    ("a text that is no JSON string", b"start\npaste K2_CB abc\n"),
    ("an unpaired surrogate escape", b"start\npaste K2_CB \"\\ud800x\"\n"),
    ("decimal after start", b"start\ndecimal ,\n"),
    ("a second start", b"start\nstart\n"),
    ("an action after close", b"start\nclose\nclick Tip1\n"),
    ("an action before start", b"click Tip1\nstart\n"),
    ("an impossible date", b"date 2026-02-30\nstart\n"),
    ("an impossible date after start", b"start\ndate 2026-02-30\n"),
    ("no start at all", b"date 2026-03-01\ndecimal .\n"),
    ("an empty script", b""),
    ("a cut escape", b"start\npaste K2_CB \"\\u04\n"),
    ("a cut UTF-8 sequence", b"start\npaste K2_CB \"\xd0\"\ndump\n"),
    ("bytes that are no UTF-8", b"start\npaste K2_CB \"\xff\xfe\xc0\xaf\"\ndump\n"),
    ("a NUL inside a name", b"start\nclick Tip\x001\n"),
    ("CR LF line ends", b"date 2026-03-01\r\ndecimal ,\r\nstart\r\nclick Tip2\r\ndump\r\n"),
    ("a byte order mark", b"\xef\xbb\xbfstart\ndump\n"),
    ("a huge index", b"start\npick K1_CB 99999999999999999999\n"),
    ("a spinner clicked", b"start\nclick KlassUD\n"),
    ("a key on a button", b"start\nkey Tip1 space\n"),
]

CORRUPT_WORDS = [
    "", "Label25", "K7_CB", "EK8", "SB13", "ManyDogB4", "tip1", "TIP1", "Форма", "😀",
    "-1", "99", "2147483648", "-2147483649", "99999999999999999999", "0x1", "1e3", "３", "+1", " 1",
    "start", "close", "decimal", "date", "dump", "click", "pick", "paste", "type", "arrow", "key",
    "next", "prev", "up", "down", "space", "enter", ",", ".", ";",
    "2026-02-30", "2026-13-01", "26-03-01", "2026-3-1", "0000-01-01", "9999-12-31", "2026-03-01T00:00",
    '"abc', '"\\u12"', '"\\ud800"', '"\\udc00\\ud800"', '"\\x41"', '"\\"', '"a"b"', '"\\', "'single'",
    '"tab\there"', "#", "# not a comment in the middle",
]
CORRUPT_BYTES = [b"\xff\xfe", b"\xc3", b"\xe2\x82", b"\x00", b"\t", b"\r", b"\x0b", b"\x0c", b"\xef\xbb\xbf",
                 b"\xed\xa0\x80", b"\xf4\x90\x80\x80"]
INSERTED_LINES = [
    "close", "start", "decimal ,", "decimal ;", "date 2005-01-01", "date", "dump dump", "    ", "\t",
    "# a comment", "\r", "pick", "pick K1_CB", "arrow KlassUD", "arrow KlassUD sideways", "key Pension",
    "paste K1_CB", "type K1_CB \"\"\"", "click", "click Tip1 Tip2", "A" * 100000, "paste K2_CB \"" + "я" * 5000 + "\"",
]


def mutate(script, rng):
    """A broken copy of the script's bytes, and what was done to it."""
    lines = script.split(b"\n")
    done = []
    for _ in range(rng.randint(1, 3)):
        way = rng.randrange(6)
        if way == 0:
            data = b"\n".join(lines)
            at = rng.randrange(len(data) + 1)
            lines = data[:at].split(b"\n")
            done.append("cut at byte %d" % at)
        elif way in (1, 2) and lines:
            i = rng.randrange(len(lines))
            words = lines[i].split(b" ")
            j = rng.randrange(len(words))
            if way == 1:
                words[j] = rng.choice(CORRUPT_WORDS).encode("utf-8")
            else:
                cut = rng.randrange(len(words[j]) + 1)
                words[j] = words[j][:cut] + rng.choice(CORRUPT_BYTES) + words[j][cut:]
            lines[i] = b" ".join(words)
            done.append("word %d of line %d corrupted" % (j + 1, i + 1))
        elif way == 3:
            i = rng.randrange(len(lines) + 1)
            lines.insert(i, rng.choice(INSERTED_LINES).encode("utf-8"))
            done.append("line inserted before line %d" % (i + 1))
        elif way == 4 and len(lines) > 1:
            i = rng.randrange(len(lines))
            del lines[i]
            done.append("line %d deleted" % (i + 1))
        elif len(lines) > 1:
            i, j = rng.randrange(len(lines)), rng.randrange(len(lines))
            lines[i], lines[j] = lines[j], lines[i]
            done.append("lines %d and %d swapped" % (i + 1, j + 1))
    return b"\n".join(lines), done


def first_difference(original, broken):
    """The 1-based number of the first line that differs (the lines before it run as before)."""
    a, b = original.split(b"\n"), broken.split(b"\n")
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i + 1
    return min(len(a), len(b)) + 1


LINE_MESSAGE = re.compile(rb"^line ([0-9]+): \S", re.MULTILINE)


def judge(outcome, script, first_broken):
    """What is wrong with the way the driver took a script, or None."""
    if outcome.status not in (0, 2):
        return "%s\n%s" % (outcome.describe(), outcome.stderr_tail())
    try:
        records = outcome.records()
    except ValueError as e:
        return str(e)
    for record in records:
        if "exception" in record:
            return "an exception reached the exception box: %r" % record["exception"]
    if outcome.status == 2:
        found = LINE_MESSAGE.search(outcome.stderr)
        if not found:
            # A command-line error would also exit 2, but only a script error is possible here.
            return "exit status 2 without a `line N:` message: %r" % outcome.stderr_tail(500)
        number = int(found.group(1))
        last = script.count(b"\n") + 2
        if number < first_broken or number > last:
            return "exit status 2 blames line %d, but lines before %d were intact and the script has %d" % (
                number, first_broken, last - 1)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("driver")
    driver_run.add_source_arguments(parser, count=150, actions=60, files=False)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--keep", default=os.path.join(tempfile.gettempdir(), "strahomir-input-failures"))
    args = parser.parse_args()
    began = time.monotonic()

    cases = [] if args.seed else [("fixed input: " + what, data, 1, rng_stdin) for (what, data), rng_stdin
                                   in zip(FIXED, [False, True] * len(FIXED))]
    for source in driver_run.sources(args):
        rng = random.Random(source.seed * 7919 + 17)
        original = driver_run.encode(source.lines())
        broken, done = mutate(original, rng)
        cases.append(("%s: %s" % (source.name, ", ".join(done)), broken, first_difference(original, broken),
                      rng.random() < 0.3))

    def one(case):
        what, data, first_broken, stdin = case
        return what, data, judge(driver_run.run(args.driver, data, args.timeout, stdin=stdin), data, first_broken)

    failed = 0
    for number, (what, data, problem) in enumerate(driver_run.each(one, cases, args.jobs), 1):
        if problem is None:
            continue
        failed += 1
        path = driver_run.keep(args.keep, "input-%d.script" % number, data)
        print("FAIL %s\n  %s\n  replay: %s %s" % (what, problem.replace("\n", "\n  "), args.driver, path))
        sys.stdout.flush()
    print("%d broken scripts, %d failed; %.1f s" % (len(cases), failed, time.monotonic() - began))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
