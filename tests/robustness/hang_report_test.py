#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""What check_invariants.py makes of a driver that does not end, or ends
before it has printed anything.

    hang_report_test.py DRIVER

Runs check_invariants.py on one random script through stand-ins for DRIVER
that stall on their first run only: one after its whole output, which is
told and passes once a second run prints the same; one halfway through its
output, and one that stalls every time, which both fail as hangs. A stand-in
that ends with status 1 having printed nothing on its first run is run again
and told; one that does so every time fails.
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# The stand-in: runs the driver, and on its first run (no mark yet) stalls
# when it has passed on the given number of output lines (all: at the end),
# or ends at once with status 1, printing nothing ("silent").
STAND_IN = """#!{python}
import os, subprocess, sys, time
mark, stall_at, every_time = {mark!r}, {stall_at!r}, {every_time!r}
first = every_time or not os.path.exists(mark)
open(mark, "a").close()
if first and stall_at == "silent":
    sys.exit(1)
out = subprocess.run([{driver!r}] + sys.argv[1:], capture_output=True).stdout.split(b"\\n")[:-1]
for number, line in enumerate(out, 1):
    if first and number == stall_at:
        sys.stdout.flush()
        time.sleep(60)
    sys.stdout.buffer.write(line + b"\\n")
sys.stdout.flush()
if first and stall_at is None:
    time.sleep(60)
"""

CASES = [
    # (what, stall at which output line (None: after the last), every run, passes, words in the report)
    ("a stall after the whole output", None, False, True, ["NOTE seed 1", "printed its whole output"]),
    ("a stall halfway through the output", 2, False, False, ["FAIL seed 1", "a hang", "not seen again"]),
    ("a stall after the whole output on every run", None, True, False, ["FAIL seed 1", "a hang"]),
    ("a silent status 1 on the first run", "silent", False, True, ["NOTE driver ended with exit status 1"]),
    ("a silent status 1 on every run", "silent", True, False, ["FAIL seed 1", "exit status 1"]),
]


def main():
    driver = os.path.abspath(sys.argv[1])
    failures = 0
    for what, stall_at, every_time, passes, words in CASES:
        with tempfile.TemporaryDirectory() as folder:
            stand_in = os.path.join(folder, "driver")
            with open(stand_in, "w") as f:
                f.write(STAND_IN.format(python=sys.executable, mark=os.path.join(folder, "mark"),
                                        stall_at=stall_at, every_time=every_time, driver=driver))
            os.chmod(stand_in, 0o755)
            done = subprocess.run([sys.executable, os.path.join(HERE, "check_invariants.py"), stand_in, "--count", "1",
                                   "--actions", "20", "--timeout", "3", "--jobs", "1", "--keep", folder],
                                  capture_output=True, text=True)
            report = done.stdout + done.stderr
            wrong = []
            if (done.returncode == 0) != passes:
                wrong.append("exit status %d" % done.returncode)
            wrong += ["no %r" % w for w in words if w not in report]
            if wrong:
                failures += 1
                print("FAIL %s: %s\n%s" % (what, ", ".join(wrong), report))
            else:
                print("PASS %s" % what)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
