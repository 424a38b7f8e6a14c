# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every text object of the window asked over AT-SPI at every offset and
boundary kind (text_offsets_probe.py), on a private desktop with the
accessibility bus and no screen reader, after a quote has filled the lists
and fields; each answer must be right and come at once, and the window must
still answer after.

    text_offsets_test.py PROGRAM LOCALE_DIR

Exit status 77 when the machine has no Xvfb, xdotool, D-Bus or AT-SPI.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# A type III quote by the keyboard: every list given an item, the K2 field a
# value inside its range.
QUOTE = ["Down", "Down", "Down", "Tab", "Tab", "Down", "Tab", "Up", "Tab", "Down", "Down", "Tab", "Tab",
         "Down", "Down", "Down", "Down", "Tab", "Tab", "Down", "Tab", "Tab", "Down"]


def offsets(program, locale_dir):
    failures = session.Failures()
    with session.Session(locale_dir, orca=False) as desktop:
        desktop.start_program(program)
        desktop.key(*QUOTE)
        probe = subprocess.run([session.orca_python(), os.path.join(HERE, "text_offsets_probe.py"),
                                str(desktop.program.pid)], env=desktop.env, capture_output=True, text=True,
                               timeout=600)
        lines = probe.stdout.splitlines()
        failures += [line for line in lines if not line.startswith("ok:")]
        done = [line[len("ok: "):] for line in lines if line.startswith("ok:")]
        if done:
            failures.summary = done[0]
        else:
            failures.append("the probe did not finish: %s" % probe.stderr.strip()[-2000:])
        if not desktop.program_running():
            failures.append("the program ended")
        desktop.stop_program()
    return failures


if __name__ == "__main__":
    session.run_test(__doc__, "Text offsets test", offsets)
