# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts the system's Orca as /usr/bin/orca does, with its command line,
but inside a private session: it neither looks for nor refuses to run beside
another user's Orca elsewhere on the machine (which it finds by process name,
machine-wide), and it keeps its own process name, so that an Orca started
elsewhere does not find this one either."""

import sys

LAUNCHER = "/usr/bin/orca"

with open(LAUNCHER, encoding="utf-8") as source:
    code = compile(source.read(), LAUNCHER, "exec")
launcher = {"__name__": "orca_launcher", "__file__": LAUNCHER}
exec(code, launcher)
launcher["otherOrcas"] = lambda: []
launcher["setProcessName"] = lambda name: False
sys.argv[0] = LAUNCHER
sys.exit(launcher["main"]())
