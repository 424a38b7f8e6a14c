# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private desktop session with a real screen reader: Xvfb, a D-Bus
session bus, the accessibility bus, speech-dispatcher whose only voice writes
each text it is given to a file, Orca, and the program under test, all with a
private home, runtime directory and locale. Keys go to the X server through
xdotool, so the program and Orca get real key events.

Every process of a session carries the session's own mark in its
environment; closing the session ends those processes by their ids, the
ones the session started and the ones they started, and nothing else.
"""

import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# CTest's exit status for a test that cannot run on this machine.
SKIP = 77

# The tools, and the Debian packages that bring them.
TOOLS = {"Xvfb": "xvfb", "xdotool": "xdotool", "dbus-daemon": "dbus-daemon", "dbus-send": "dbus-bin", "orca": "orca",
         "speech-dispatcher": "speech-dispatcher", "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
         "/usr/lib/speech-dispatcher-modules/sd_generic": "speech-dispatcher"}

HERE = os.path.dirname(os.path.abspath(__file__))
MARK = "STRAHOMIR_READER_SESSION"

# speech-dispatcher with one output module, the generic one, whose command
# appends the text to a file, one utterance a line; nothing is played.
# speech-dispatcher opens an audio output for a module all the same: libao's,
# whose default driver here is its null one (LIBAO_CONF), needs no sound
# server.
SPEECHD_CONF = """\
LogLevel 3
LogDir "{logs}"
AudioOutputMethod "libao"
DefaultModule file
AddModule "file" "sd_generic" "file.conf"
DefaultLanguage "uk"
DefaultRate 0
"""

LIBAO_CONF = "default_driver=null\n"

FILE_MODULE_CONF = """\
Debug 0
GenericExecuteSynth "printf '%s\\\\n' \\"$DATA\\" >> '{spoken}'"
GenericCmdDependency "printf"
AddVoice "uk" "MALE1" "uk"
AddVoice "en" "MALE1" "en"
DefaultVoice "uk"
GenericLanguage "uk" "uk" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "en-US" "en" "utf-8"
GenericPunctNone ""
GenericPunctSome ""
GenericPunctMost ""
GenericPunctAll ""
GenericStripPunctChars ""
"""


def orca_python():
    """The Python that Orca runs under, which has pyatspi."""
    with open(shutil.which("orca"), encoding="utf-8") as launcher:
        first = launcher.readline()
    return first[2:].strip() if first.startswith("#!") else "python3"


def require_tools():
    missing = sorted({package for tool, package in TOOLS.items() if shutil.which(tool) is None})
    if missing:
        print("SKIP: this machine cannot run Orca on a private desktop: the packages %s are not installed "
              "(make test installs them: scripts/install-deps.sh --tests)" % ", ".join(missing))
        sys.exit(SKIP)


def require_locale(locale_dir):
    """The program runs under uk_UA.UTF-8, compiled into LOCALE_DIR; without
    it the test fails rather than passing on numbers written another way."""
    if not os.path.exists(os.path.join(locale_dir, "uk_UA.UTF-8", "LC_NUMERIC")):
        print("FAIL: the Ukrainian locale is not compiled into %s" % locale_dir)
        sys.exit(1)


def run_test(usage, subject, body):
    """Runs BODY(PROGRAM, LOCALE_DIR) with the command line's two arguments,
    on a machine that has the tools and the locale: each failure it returns
    is a line, then one line says how it went (and BODY's summary, set on
    the list it returns as .summary); exit 1 on a failure."""
    if len(sys.argv) != 3:
        sys.exit(usage)
    program, locale_dir = sys.argv[1:]
    require_tools()
    require_locale(locale_dir)
    started = time.monotonic()
    failures = body(program, locale_dir)
    for failure in failures:
        print("FAIL:", failure)
    summary = getattr(failures, "summary", "")
    print("%s: %s in %.0f s%s" % (subject, "failed" if failures else "passed", time.monotonic() - started,
                                 " (%s)" % summary if summary else ""))
    sys.exit(1 if failures else 0)


class Failures(list):
    """The failures of a test, with a summary of what it did."""
    summary = ""


def wait_until(condition, timeout, step=0.05):
    """The first true value of condition() within timeout seconds, else None."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            return None
        time.sleep(step)


def marked_processes(mark):
    """The ids of the processes whose environment holds MARK=mark."""
    wanted = ("%s=%s" % (MARK, mark)).encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as environ:
                if wanted in environ.read().split(b"\0"):
                    found.append(int(entry))
        except OSError:
            pass
    return found


class Session:
    """The private desktop: X, the buses, speech, Orca. The program is started
    with start_program()."""

    def __init__(self, locale_dir, orca=True, width=1024, height=768):
        require_tools()
        self.with_orca = orca
        self.dir = tempfile.mkdtemp(prefix="strahomir-orca-")
        self.processes = []
        self.log = open(os.path.join(self.dir, "session.log"), "w")
        self.spoken_file = os.path.join(self.dir, "spoken.txt")
        open(self.spoken_file, "w").close()
        self.read_upto = 0
        home = os.path.join(self.dir, "home")
        runtime = os.path.join(self.dir, "run")
        for d in (home, runtime):
            os.mkdir(d, 0o700)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "GSETTINGS_BACKEND": "memory",
            "NO_AT_BRIDGE": "0",
            "LOCPATH": locale_dir,
            "LANG": "uk_UA.UTF-8",
            "LC_ALL": "uk_UA.UTF-8",
            "LANGUAGE": "uk",
            MARK: self.dir,
        }
        try:
            self._start_x(width, height)
            self._start_bus()
            if orca:
                self._start_speech()
                self._start_orca()
        except BaseException:
            self.close()
            raise

    # Starting.

    def _spawn(self, args, env=None, **kwargs):
        process = subprocess.Popen(args, env=env or self.env, stdin=subprocess.DEVNULL,
                                   stdout=kwargs.pop("stdout", self.log), stderr=kwargs.pop("stderr", self.log),
                                   start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def _read_line_from(self, fd, what, timeout=20):
        text = b""
        end = time.monotonic() + timeout
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([fd], [], [], max(0, end - time.monotonic()))
            chunk = os.read(fd, 256) if ready else b""
            if not chunk:
                os.close(fd)
                raise RuntimeError("%s did not start; see %s" % (what, self.log.name))
            text += chunk
        os.close(fd)
        return text.decode().strip()

    def _start_x(self, width, height):
        read, write = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height), "-nolisten",
                     "tcp", "-noreset"], pass_fds=(write,))
        os.close(write)
        self.env["DISPLAY"] = ":" + self._read_line_from(read, "Xvfb")

    def _start_bus(self):
        read, write = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=%d" % write],
                    pass_fds=(write,))
        os.close(write)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line_from(read, "dbus-daemon")
        # The accessibility bus, started now rather than on the first
        # client's request, so that it is this session's child.
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        if not wait_until(lambda: self._bus_has("org.a11y.Bus"), 20, 0.1):
            raise RuntimeError("the accessibility bus did not start; see %s" % self.log.name)

    def _bus_has(self, name):
        done = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                               "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
                              env=self.env, capture_output=True, text=True, timeout=10)
        return "boolean true" in done.stdout

    def _start_speech(self):
        conf = os.path.join(self.dir, "speech-dispatcher")
        os.makedirs(os.path.join(conf, "modules"))
        logs = os.path.join(self.dir, "speech-logs")
        os.mkdir(logs)
        with open(os.path.join(conf, "speechd.conf"), "w") as out:
            out.write(SPEECHD_CONF.format(logs=logs))
        with open(os.path.join(conf, "modules", "file.conf"), "w") as out:
            out.write(FILE_MODULE_CONF.format(spoken=self.spoken_file))
        with open(os.path.join(self.env["HOME"], ".libao"), "w") as out:
            out.write(LIBAO_CONF)
        socket = os.path.join(self.dir, "speechd.sock")
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        self._spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", conf,
                     "--communication-method", "unix_socket", "--socket-path", socket, "--log-dir", logs,
                     "--pid-file", os.path.join(self.dir, "speechd.pid")])
        if not wait_until(lambda: os.path.exists(socket), 20, 0.1):
            raise RuntimeError("speech-dispatcher did not start; see %s" % self.log.name)

    def _start_orca(self):
        prefs = os.path.join(self.dir, "orca")
        os.mkdir(prefs)
        self.orca = self._spawn([orca_python(), os.path.join(HERE, "orca_launch.py"), "--user-prefs", prefs,
                                 "--debug-file", os.path.join(self.dir, "orca-debug.out")])
        # Orca greets when it is ready.
        if not wait_until(lambda: self.spoken_lines() or self.orca.poll() is not None, 60, 0.2) or \
                self.orca.poll() is not None:
            raise RuntimeError("Orca did not start; see %s" % self.log.name)
        self.settle()

    def start_program(self, program, *args):
        env = dict(self.env, QT_QPA_PLATFORM="xcb")
        # Without a screen reader to ask for it, Qt is told to answer on the
        # accessibility bus all the same.
        if not self.with_orca:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.update({k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")})
        # Qt's X11 platform has libxkbcommon-x11 copy a name with strndup from
        # a buffer with no NUL after its length, which AddressSanitizer's
        # strict string checks take for an overflow; they are left out here.
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1", "strict_string_checks=0")
        self.program_log = open(os.path.join(self.dir, "program.log"), "w")
        self.program = self._spawn([program, *args], env=env, stdout=self.program_log, stderr=subprocess.STDOUT)
        window = wait_until(lambda: self.window_of(self.program.pid) or self.program.poll() is not None, 30, 0.2)
        if not window or self.program.poll() is not None:
            raise AssertionError("the window did not appear; see %s" % self.program_log.name)
        self.window = window
        self.focus_window()
        return window

    def focus_window(self):
        """Gives the program's window the keyboard focus, as a window manager
        does when a window opens or the box in front of it closes (this
        desktop has none)."""
        self.xdotool("windowfocus", "--sync", self.window)

    def wait_for_speech(self, timeout=20):
        """Waits until something new is said, then until all is said."""
        start = len(self.spoken_lines())
        wait_until(lambda: len(self.spoken_lines()) > start, timeout, 0.05)
        self.settle()

    def program_running(self):
        return self.program.poll() is None

    def stop_program(self):
        if self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(10)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
        self.program_log.close()

    def window_of(self, pid):
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."],
                              env=self.env, capture_output=True, text=True, timeout=10)
        ids = done.stdout.split()
        return ids[-1] if ids else None

    # What is heard.

    def spoken_lines(self):
        with open(self.spoken_file, encoding="utf-8", errors="replace") as spoken:
            return spoken.read().splitlines()

    def settle(self, quiet=1.0, timeout=10):
        """Waits until nothing more has been said for `quiet` seconds."""
        last = [len(self.spoken_lines()), time.monotonic()]

        def quiet_now():
            n = len(self.spoken_lines())
            if n != last[0]:
                last[0], last[1] = n, time.monotonic()
            return time.monotonic() - last[1] >= quiet

        wait_until(quiet_now, timeout, 0.05)

    def heard(self, quiet=1.0, expected=False):
        """What was said since the last call, once nothing more has been
        said for QUIET seconds. When something is EXPECTED, the quiet is
        counted from its first line, which may come later than QUIET under
        load (up to 10 s)."""
        if expected:
            wait_until(lambda: len(self.spoken_lines()) > self.read_upto, 10)
        self.settle(quiet)
        lines = self.spoken_lines()
        new = lines[self.read_upto:]
        self.read_upto = len(lines)
        return new

    # Input.

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True, timeout=20)

    def key(self, *keys):
        """Presses the keys one by one, as a person does. Qt holds each key
        until the screen reader has seen it (up to 100 ms) and then gives it
        to the control that had the focus when it came: a key pressed sooner
        after a Tab would go to the control the Tab left."""
        for k in keys:
            self.xdotool("key", "--clearmodifiers", k)
            time.sleep(0.25)

    # Ending.

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        # What they started, found by the session's mark.
        for sig in (signal.SIGTERM, signal.SIGKILL):
            left = marked_processes(self.dir)
            for pid in left:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            if wait_until(lambda: not marked_processes(self.dir), 3, 0.1):
                break
        self.log.close()
        if os.environ.get("STRAHOMIR_KEEP_SESSION"):
            print("session kept in", self.dir)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
