# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""When no Qt platform plugin can start, the program says so in one line, in
Ukrainian and in English, names the plugin and the package, and exits with
status 1 instead of aborting.

    missing_platform_test.py PROGRAM PLATFORM_PLUGIN_DIR

The case of a Wayland session whose machine lacks qt6-wayland hides the
Wayland plugins in a private mount namespace; where the test may not make
one, that case alone is left out, and the test says so.
"""

import os
import shutil
import subprocess
import sys
import tempfile


def run(command, env):
    done = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    return done.returncode, (done.stdout + done.stderr).decode("utf-8", "replace")


def check(what, status, output, names, failures):
    lines = output.splitlines()
    problems = []
    if status != 1:
        problems.append("exit status %d, not 1" % status)
    if len(lines) != 1:
        problems.append("%d lines, not one" % len(lines))
    line = lines[0] if lines else ""
    if "Страхомір не може відкрити вікно" not in line or "Strahomir cannot open its window" not in line:
        problems.append("not in Ukrainian and English")
    for name in names:
        if name not in line:
            problems.append("%r not named" % name)
    if "Reinstalling" in output:
        problems.append("Qt's own note shown")
    if problems:
        failures.append("%s: %s; it said:\n%s" % (what, ", ".join(problems), output))
    else:
        print("ok: %s: %s" % (what, line))


def main(program, plugins):
    failures = []
    runtime = tempfile.mkdtemp(prefix="strahomir-no-platform-")
    os.chmod(runtime, 0o700)
    base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": runtime, "XDG_RUNTIME_DIR": runtime}
    try:
        status, output = run([program], dict(base, QT_QPA_PLATFORM="no-such-platform"))
        check("a platform that does not exist", status, output, ["no-such-platform"], failures)

        status, output = run([program], dict(base, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="no-compositor"))
        check("Wayland with no compositor", status, output, ["wayland", "qt6-wayland"], failures)

        # A Wayland session without XWayland on a machine without qt6-wayland:
        # Qt tries the Wayland plugin, then the X11 one.
        hidden = os.path.join(runtime, "platforms")
        os.mkdir(hidden)
        for name in os.listdir(plugins):
            if "wayland" not in name:
                shutil.copy(os.path.join(plugins, name), hidden)
        session = dict(base, WAYLAND_DISPLAY="wayland-0", XDG_SESSION_TYPE="wayland")
        unshare = shutil.which("unshare")
        probe = subprocess.run([unshare, "--mount", "--", "mount", "--bind", hidden, plugins],
                               capture_output=True) if unshare else None
        if probe is None or probe.returncode != 0:
            print("left out: a session without qt6-wayland needs a private mount namespace, which this "
                  "machine does not give (%s)" % (probe.stderr.decode().strip() if probe else "no unshare"))
        else:
            status, output = run([unshare, "--mount", "--", "sh", "-c", 'mount --bind "$1" "$2" && exec "$3"',
                                  "sh", hidden, plugins, program], session)
            check("a Wayland session without qt6-wayland", status, output, ["qt6-wayland", "wayland"], failures)
            if "не встановлено пакет qt6-wayland" not in output or "qt6-wayland with Qt's" not in output:
                failures.append("the missing package is not said to be missing:\n" + output)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    return failures


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    found = main(sys.argv[1], sys.argv[2])
    for failure in found:
        print("FAIL:", failure)
    sys.exit(1 if found else 0)
