# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where the program can open no window, it says so in one line, in Ukrainian
and in English, names the plugin and the package, and exits with status 1
instead of aborting. On a Wayland session of a machine without qt6-wayland it
opens its window through the session's X server (XWayland) where there is
one, and otherwise names qt6-wayland as what to install.

    missing_platform_test.py PROGRAM QT_PLUGIN_DIR

A machine without qt6-wayland is a copy of the program beside a qt.conf that
points Qt at a copy of its plugin folder without the Wayland plugins: no root
and no private mount needed, so it runs in a package build too.
"""

import os
import shutil
import subprocess
import sys
import tempfile

from desktop import Desktop, missing_tools, wait_until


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
    for part in line.rstrip(".").split(": ", 1)[-1].split("; "):
        if line.count(part) > 1:
            problems.append("%r said twice" % part)
    if problems:
        failures.append("%s: %s; it said:\n%s" % (what, ", ".join(problems), output))
    else:
        print("ok: %s: %s" % (what, line))


def without_wayland_plugins(program, plugins, scratch):
    """A copy of PROGRAM whose Qt finds every plugin of PLUGINS but those of
    qt6-wayland (the platforms wayland*, the folders wayland-*)."""
    hidden = os.path.join(scratch, "plugins")
    os.mkdir(hidden)
    for entry in os.listdir(plugins):
        if entry.startswith("wayland"):
            continue
        if entry == "platforms":
            os.mkdir(os.path.join(hidden, entry))
            for name in os.listdir(os.path.join(plugins, entry)):
                if "wayland" not in name:
                    os.symlink(os.path.join(plugins, entry, name), os.path.join(hidden, entry, name))
        else:
            os.symlink(os.path.join(plugins, entry), os.path.join(hidden, entry))
    folder = os.path.join(scratch, "bin")
    os.mkdir(folder)
    copy = os.path.join(folder, os.path.basename(program))
    shutil.copy2(program, copy)
    with open(os.path.join(folder, "qt.conf"), "w") as conf:
        conf.write("[Paths]\nPlugins = %s\n" % hidden)
    return copy


# All that Qt says when it falls back from the Wayland plugin to the X11 one.
QT_NOTE = 'qt.qpa.plugin: Could not find the Qt platform plugin "wayland"'


def x_windows(desk, pid):
    """The mapped X windows of process PID on the desktop's X server."""
    done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--classname", "strahomir"],
                          env=desk.x_env, capture_output=True, text=True, timeout=20)
    return done.stdout.split()


def starts_through_xwayland(program, base, failures):
    """A Wayland session, weston running, with an X server beside it as
    XWayland is: the program without the Wayland plugin opens its window there."""
    with Desktop() as desk:
        env = dict(base, WAYLAND_DISPLAY=desk.socket, XDG_SESSION_TYPE="wayland", DISPLAY=desk.x_env["DISPLAY"])
        output = open(os.path.join(desk.dir, "program.log"), "w+")
        process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL, stdout=output,
                                   stderr=subprocess.STDOUT)
        try:
            shown = wait_until(lambda: x_windows(desk, process.pid) or process.poll() is not None, 30, 0.2)
            output.seek(0)
            said = output.read()
            what = "a Wayland session with XWayland, without qt6-wayland"
            if process.poll() is not None or not shown:
                failures.append("%s: no window on the X server (%s); it said:\n%s" %
                                (what, "ended with status %s" % process.returncode if process.poll() is not None
                                 else "none within 30 s", said))
            elif any(native.role == "xdg_toplevel" and native.pid == process.pid for native in desk.views()):
                failures.append("%s: the window went to weston, not to the X server" % what)
            elif [line for line in said.splitlines() if not line.startswith(QT_NOTE)]:
                failures.append("%s: the window opened, but the program said more than Qt's note:\n%s" %
                                (what, said))
            else:
                print("ok: %s: the window opened on the X server; Qt noted: %s" % (what, said.strip()))
        finally:
            if process.poll() is None:
                process.terminate()
                process.wait(10)
            output.close()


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

        lean = without_wayland_plugins(program, plugins, runtime)
        # Qt's own choice on a Wayland session: the Wayland plugin, then the X11 one.
        status, output = run([lean], dict(base, WAYLAND_DISPLAY="wayland-0", XDG_SESSION_TYPE="wayland"))
        check("a Wayland session without XWayland or qt6-wayland", status, output, ["qt6-wayland", "wayland"],
              failures)
        if "не встановлено пакет qt6-wayland" not in output or "qt6-wayland with Qt's" not in output:
            failures.append("the missing package is not said to be missing:\n" + output)
        # With its debugging messages on, Qt reports a plugin it cannot find twice.
        status, output = run([lean], dict(base, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="wayland-0",
                                          QT_LOGGING_RULES="qt.qpa.plugin=true"))
        check("QT_QPA_PLATFORM=wayland without qt6-wayland", status, output, ["qt6-wayland"], failures)

        missing = missing_tools(plugin=False)
        if missing:
            print("left out: a Wayland session with XWayland: %s" % missing)
        else:
            starts_through_xwayland(lean, base, failures)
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
