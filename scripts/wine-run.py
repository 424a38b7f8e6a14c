#!/usr/bin/python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs a Windows program under wine in a private set-up kept under one folder.

    wine-run.py --prefix BASE [--] PROGRAM [ARG...]   runs PROGRAM in a free slot
    wine-run.py --prefix BASE --prepare [N]           sets up N slots ahead of use (default: all)
    wine-run.py --prefix BASE --stop                  ends every process of the set-up
    wine-run.py --prefix BASE --reset                 ends them and removes the prefixes
    wine-run.py --prefix BASE --prefix-path           prints the wine prefix of slot 0
    wine-run.py --prefix BASE --setup-slot N          sets up slot N (what --prepare does for each)
    wine-run.py --prefix BASE --watchdog SLOT         ends the slot folder SLOT once it is idle
                                                      (each run starts one when none watches)

A run passes its standard streams through to the program and ends with the
program's exit status (128 + N when the program was ended by signal N).
When the run itself is ended by SIGTERM, SIGINT or SIGHUP it ends the program
and exits with 128 + that signal. Status 125 means the set-up failed: one line
`wine-run: ...` on standard error says why, and nothing was started.

A slot is a wine prefix with its own Xvfb (its display found through
-displayfd, never a fixed number), wine's virtual desktop, kept up from one
run to the next by a program that waits on it, the font replacements below and
a persistent wineserver. One program runs in a slot at a time: programs acting
through real input and the clipboard would disturb each other on one desktop.
A run holds its slot's lock (flock) from before its set-up until its program
and everything in the program's process group have ended; runs waiting for a
slot take the free ones in turn. Slots are copied from a template prefix, made
on first use (wineboot, about 5 s) and again whenever the settings below
change.

A run ends when its program and whatever the program started in its process
group have ended (an uninstaller that hands over to a copy of itself is waited
for; what still runs 30 s after the program is ended, and a line on standard
error says so); wine's desktop process is the slot's. Nothing a run starts
outlives it by more than a moment however the run is ended: the program dies
with the run (PR_SET_PDEATHSIG), and a guard process, which holds the slot's
lock and learns of the run's end when its lifeline pipe closes, ends the
program's process group before it lets the slot go. What the slot itself keeps
running (Xvfb, the wineserver, wine's services and the desktop's keeper) is
ended by the slot's watchdog once the slot has been idle for
STRAHOMIR_WINE_IDLE seconds.

STRAHOMIR_WINE_DPI       96 (default) or another LogPixels value, e.g. 144 (150 %);
                         each value has slots of its own
STRAHOMIR_WINE_SLOTS     how many programs may run at once (default 4)
STRAHOMIR_WINE_IDLE      seconds of idleness after which a slot ends (default 40)
STRAHOMIR_WINE_TEMPLATE  the folder whose template prefix is copied (default BASE),
                         so that set-ups for tests share one
STRAHOMIR_WINEDEBUG      WINEDEBUG for the program (default -all)

Nothing of the set-up goes to standard output or standard error unless it
fails; its log is BASE/*/log.
"""

import ctypes
import fcntl
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import time

SETUP_FAILED = 125
# What the slot's lock guards: one program on one desktop.
LOCK_NAME = "lock"
PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36

_libc = ctypes.CDLL(None, use_errno=True)


class SetupError(Exception):
    """A step of the set-up that failed; its text is the one line shown."""


class Ended(Exception):
    """The run was asked to end by a signal."""

    def __init__(self, signum):
        super().__init__(signum)
        self.signum = signum


def prctl(option, value):
    zero = ctypes.c_ulong(0)
    if _libc.prctl(ctypes.c_int(option), ctypes.c_ulong(value), zero, zero, zero) != 0:
        raise OSError(ctypes.get_errno(), "prctl")


def dying_with_me(session=False):
    """What a child runs before exec to get SIGKILL when this process ends
    (and, if SESSION, a session of its own first)."""
    parent = os.getpid()

    def prepare():
        if session:
            os.setsid()
        prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
        # This process may have ended before the request was made.
        if os.getppid() != parent:
            os._exit(1)

    return prepare


def detach():
    """In a child before exec: a session of its own, out of any caller's reach."""
    os.setsid()


# --- configuration ------------------------------------------------------


def number(name, default, pattern, what):
    value = os.environ.get(name, default)
    if not re.fullmatch(pattern, value):
        raise SetupError("%s must be %s, not '%s'" % (name, what, value))
    return int(value)


def tool(name, fallback=None):
    found = shutil.which(name)
    if found:
        return found
    if fallback and os.access(fallback, os.X_OK):
        return fallback
    return None


def make_folder(path):
    try:
        os.makedirs(path, exist_ok=True)
        return os.path.realpath(path)
    except OSError as e:
        raise SetupError("cannot make the folder %s: %s" % (path, e.strerror))


class Config:
    def __init__(self, base):
        self.dpi = number("STRAHOMIR_WINE_DPI", "96", r"[0-9]+", "a number")
        self.slots = number("STRAHOMIR_WINE_SLOTS", "4", r"[1-9][0-9]*", "a positive number")
        self.idle = number("STRAHOMIR_WINE_IDLE", "40", r"[0-9]+", "a number of seconds")
        self.base = make_folder(base)
        self.templates = make_folder(os.environ.get("STRAHOMIR_WINE_TEMPLATE") or self.base)
        self.wine64 = tool("wine64", "/usr/lib/wine/wine64")
        self.wineserver = tool("wineserver", "/usr/lib/wine/wineserver")
        self.xvfb = tool("Xvfb")
        self.winedebug = os.environ.get("STRAHOMIR_WINEDEBUG", "-all")

    def slot(self, index):
        return os.path.join(self.base, "slot-%d-%d" % (self.dpi, index))

    def template(self):
        return os.path.join(self.templates, "template-%d" % self.dpi)

    def environment(self, prefix=None, display=None):
        """The environment of a wine process of the set-up."""
        env = dict(os.environ)
        # Wine's own menu entries and the .NET and HTML engines it offers to
        # download stay out; so does the caller's display.
        env.update(WINEARCH="win64", WINEDEBUG="-all", WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml=")
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("DISPLAY", None)
        # Wine takes its character set from the locale; without one, names
        # outside ASCII in arguments and in the registry would be lost.
        locale = env.get("LC_ALL") or env.get("LC_CTYPE") or env.get("LANG") or ""
        if not re.search(r"utf-?8", locale, re.IGNORECASE):
            env["LC_ALL"] = "C.UTF-8"
        if prefix:
            env["WINEPREFIX"] = prefix
        if display:
            env["DISPLAY"] = ":" + display
        return env


# --- small file and process helpers -------------------------------------


def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except (OSError, UnicodeDecodeError):
        return None


def write(path, text):
    """Writes TEXT to PATH whole, or raises SetupError."""
    try:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    except OSError as e:
        raise SetupError("cannot write %s: %s" % (path, e.strerror))


def touch(path):
    try:
        with open(path, "a"):
            pass
        os.utime(path)
    except OSError as e:
        raise SetupError("cannot write %s: %s" % (path, e.strerror))


def remove(path):
    try:
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)
        else:
            os.unlink(path)
    except FileNotFoundError:
        pass
    except OSError as e:
        raise SetupError("cannot remove %s: %s" % (path, e.strerror))


def process_state(pid):
    """The state letter of process PID and its process group, or None when there is none."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return fields[0], int(fields[2])
    except (OSError, IndexError, ValueError):
        return None


def running(pid):
    """Whether PID runs: one that has ended but is not yet reaped does not."""
    state = process_state(pid)
    return state is not None and state[0] not in ("Z", "X")


def group_members(pgid):
    """The processes of group PGID that still run."""
    members = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            state = process_state(int(entry))
            if state and state[1] == pgid and state[0] not in ("Z", "X"):
                members.append(int(entry))
    return members


def desktop_process(pid):
    """Whether PID is wine's desktop process, which the first program that
    needs the desktop starts and which lives as long as the slot: the slot's,
    not the run's."""
    line = command_line(pid)
    return len(line) > 1 and line[0].lower().endswith("\\explorer.exe") and line[1].lower() == "/desktop"


def wait_for_group(pgid, patience, poll=0.05):
    """Waits until nothing of group PGID runs but the desktop's process;
    false when something still runs after PATIENCE seconds."""
    deadline = time.monotonic() + patience
    while True:
        reap_children()
        if all(desktop_process(pid) for pid in group_members(pgid)):
            return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(poll)


def command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return [a.decode("utf-8", "replace") for a in f.read().split(b"\0")]
    except OSError:
        return []


def pid_in(path):
    """The pid written in PATH, or None."""
    text = read(path)
    if not text or not text.strip().isdigit():
        return None
    return int(text.strip())


def live_pid(path, command):
    """The pid in PATH, if that process runs and its command is COMMAND."""
    pid = pid_in(path)
    if pid is None or not running(pid) or (read("/proc/%d/comm" % pid) or "").strip() != command:
        return None
    return pid


def live_watchdog(slot):
    pid = pid_in(os.path.join(slot, "watchdog.pid"))
    if pid is None:
        return None
    line = command_line(pid)
    if running(pid) and "--watchdog" in line and slot in line:
        return pid
    return None


def reap_children():
    """Collects every child that has ended, without waiting."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def end_group(pgid, patience=2.0):
    """Kills process group PGID and waits until none of it runs."""
    try:
        os.killpg(pgid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    deadline = time.monotonic() + patience
    while group_members(pgid) and time.monotonic() < deadline:
        reap_children()
        time.sleep(0.01)
    reap_children()


class Log:
    """The log of a slot or template folder, opened for appending."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "log")
        try:
            self.file = open(self.path, "ab", buffering=0)
        except OSError as e:
            raise SetupError("cannot write %s: %s" % (self.path, e.strerror))

    def __call__(self, text):
        line = "%s [%d] %s\n" % (time.strftime("%F %T"), os.getpid(), text)
        try:
            self.file.write(line.encode("utf-8"))
        except OSError as e:
            raise SetupError("cannot write %s: %s" % (self.path, e.strerror))

    def run(self, command, env, what, check=True, timeout=300, cwd="/"):
        """Runs a step of the set-up, its output into the log; its status."""
        try:
            done = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, stdout=self.file,
                                  stderr=self.file, cwd=cwd, timeout=timeout, preexec_fn=dying_with_me())
        except subprocess.TimeoutExpired:
            raise SetupError("%s took longer than %d s (see %s)" % (what, timeout, self.path))
        except OSError as e:
            raise SetupError("%s: %s (see %s)" % (what, e.strerror, self.path))
        if check and done.returncode != 0:
            raise SetupError("%s failed with status %d (see %s)" % (what, done.returncode, self.path))
        return done.returncode

    def start(self, command, env, **options):
        """Starts a process that outlives this one, in a session of its own."""
        return subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=self.file, stderr=self.file,
                                cwd="/", preexec_fn=detach, **options)


# --- the slot pool -------------------------------------------------------


def open_lock(path):
    """A descriptor of the lock file PATH, which is made when missing; the
    file is only read, so that a lock can be taken on a read-only disk."""
    try:
        return os.open(path, os.O_RDONLY | os.O_CLOEXEC)
    except FileNotFoundError:
        pass
    try:
        return os.open(path, os.O_RDONLY | os.O_CREAT | os.O_CLOEXEC, 0o644)
    except OSError as e:
        raise SetupError("cannot make the lock %s: %s" % (path, e.strerror))


def try_lock(fd):
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return True
    except BlockingIOError:
        return False


class Slots:
    """COUNT slot folders named by NAME(index); a taken slot is its index
    and the descriptor of its lock, held until closed."""

    def __init__(self, name, count, queue):
        self.name = name
        self.count = count
        self.queue = queue

    def take(self, poll=0.02):
        # Only the run at the head of the queue looks for a free slot, and
        # flock hands the head on in the order the runs came, so that a run
        # that has waited long is not overtaken again and again by new ones.
        queue = open_lock(self.queue)
        try:
            fcntl.flock(queue, fcntl.LOCK_EX)
            while True:
                for index in range(self.count):
                    folder = self.name(index)
                    make_folder(folder)
                    fd = open_lock(os.path.join(folder, LOCK_NAME))
                    if try_lock(fd):
                        return index, fd
                    os.close(fd)
                time.sleep(poll)
        finally:
            os.close(queue)

    def hold(self, index):
        """Slot INDEX, waiting while a run has it."""
        folder = self.name(index)
        make_folder(folder)
        fd = open_lock(os.path.join(folder, LOCK_NAME))
        fcntl.flock(fd, fcntl.LOCK_EX)
        return fd


# --- a run and its guard -------------------------------------------------


# How long a run waits for what its program left running, as an uninstaller
# leaves a copy of itself to finish its work, before it ends that too.
LEFT_RUNNING = 30
# What the run writes on its lifeline: the program's process group, then,
# when the run ends as it should, that nothing is left to end.
DONE = b"done"


def guard(lifeline, lock):
    """The guard: waits for the run's lifeline to close and, unless the run
    said it was done, ends the program's process group; only then does it
    let the slot's lock go."""
    for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE):
        signal.signal(signum, signal.SIG_IGN)
    null = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(null, fd)
    received = b""
    while True:
        try:
            chunk = os.read(lifeline, 64)
        except OSError:
            chunk = b""
        if not chunk:
            break
        received += chunk
    words = received.split()
    if words and words[0].isdigit() and words[-1] != DONE:
        end_group(int(words[0]))
    os.close(lock)
    os._exit(0)


def run_program(command, env, lock, name):
    """Runs COMMAND (NAME in messages) with the caller's standard streams
    while LOCK is held; its exit status as a shell gives it. The run ends
    when the program and what it started in its process group have ended,
    or LEFT_RUNNING seconds after the program when those have not; ended
    early, by a signal or by the death of this process, it ends them."""
    lifeline, line_end = os.pipe()
    guard_pid = os.fork()
    if guard_pid == 0:
        try:
            os.close(line_end)
            guard(lifeline, lock)
        finally:
            os._exit(0)
    os.close(lifeline)
    # Orphans of the program come to this run, which collects them.
    prctl(PR_SET_CHILD_SUBREAPER, 1)
    program = None
    done = False
    try:
        # A signal that came while the program was being started would leave
        # it running unknown to the run: the signals wait until the run knows
        # the program's group, and the guard knows it too.
        ending = {signal.SIGINT, signal.SIGTERM, signal.SIGHUP}
        signal.pthread_sigmask(signal.SIG_BLOCK, ending)
        try:
            prepare = dying_with_me()

            def start():
                prepare()
                # The guard learns the program's group from the program itself,
                # before it runs: a run killed even before Popen returns leaves
                # nothing of it running. Should the guard be gone, this run ends
                # the group itself.
                signal.signal(signal.SIGPIPE, signal.SIG_IGN)
                try:
                    os.write(line_end, b"%d\n" % os.getpid())
                except OSError:
                    pass
                signal.signal(signal.SIGPIPE, signal.SIG_DFL)
                signal.pthread_sigmask(signal.SIG_UNBLOCK, ending)

            program = subprocess.Popen(command, env=env, process_group=0, preexec_fn=start)
        finally:
            signal.pthread_sigmask(signal.SIG_UNBLOCK, ending)
        # Waited for without being collected, so that the group's number
        # stays the program's while the rest of the group runs.
        ended = os.waitid(os.P_PID, program.pid, os.WEXITED | os.WNOWAIT)
        code = ended.si_status if ended.si_code == os.CLD_EXITED else 128 + ended.si_status
        done = wait_for_group(program.pid, LEFT_RUNNING)
        if not done:
            sys.stderr.write("wine-run: what %s started still ran %d s after it ended, and was ended\n"
                             % (name, LEFT_RUNNING))
    except Ended as e:
        code = 128 + e.signum
    except OSError as e:
        sys.stderr.write("wine-run: cannot start %s: %s\n" % (name, e.strerror))
        code = SETUP_FAILED
    finally:
        signals_ignored()
        if program is not None:
            if not done:
                end_group(program.pid)
            program.returncode = code
            reap_children()
            try:
                os.write(line_end, b"%s\n" % DONE if done else b"")
            except OSError:
                pass
        os.close(line_end)
        try:
            os.waitpid(guard_pid, 0)
        except ChildProcessError:
            pass
    return code


def signals_ignored():
    for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, signal.SIG_IGN)


def on_signal(signum, frame):
    raise Ended(signum)


# --- the template and the slots' prefixes --------------------------------


def template_registry(dpi):
    text = r"""REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1280x1024"

; Wine 8.0 crashes inside gdi32 drawing an edit control whose text starts with
; "з" in these faces; DejaVu Sans does not, and its condensed cut runs about as
; wide as MS Sans Serif, so the captions fit their boxes as on Windows.
[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"MS Sans Serif"="DejaVu Sans Condensed"
"Microsoft Sans Serif"="DejaVu Sans Condensed"
"Arial"="DejaVu Sans Condensed"
"Tahoma"="DejaVu Sans Condensed"
"Segoe UI"="DejaVu Sans Condensed"
"MS Shell Dlg"="DejaVu Sans Condensed"
"MS Shell Dlg 2"="DejaVu Sans Condensed"
"Liberation Sans"="DejaVu Sans Condensed"
"""
    if dpi != 96:
        text += '\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' % dpi
        text += ('\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]\n'
                 '"LogPixels"=dword:%08x\n' % dpi)
    return text


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def ensure_template(config):
    """The template prefix of this dpi, made once: wineboot, then our
    settings; made anew when the settings have changed since."""
    folder = config.template()
    wanted = template_registry(config.dpi)

    def current():
        return os.path.exists(os.path.join(folder, "ready")) and read(os.path.join(folder, "settings.reg")) == wanted

    if current():
        return
    make_folder(folder)
    lock = open_lock(folder + ".lock")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if current():
            return
        log = Log(folder)
        remove(os.path.join(folder, "ready"))
        prefix = os.path.join(folder, "prefix")
        remove(prefix)
        log("making the template prefix %s (%d dpi)" % (prefix, config.dpi))
        settings = os.path.join(folder, "settings.reg")
        write(settings, wanted)
        env = config.environment(prefix)
        where = "the wine prefix %s" % prefix
        log.run([config.wine64, "wineboot", "--init"], env, "making " + where)
        log.run([config.wine64, "regedit", "/S", windows_path(settings)], env, "the settings of " + where)
        # The registry is on disk once the server has ended.
        log.run([config.wineserver, "--wait"], env, "saving " + where)
        if '"MS Sans Serif"="' not in (read(os.path.join(prefix, "user.reg")) or ""):
            raise SetupError("the settings did not reach the prefix %s (see %s)" % (prefix, log.path))
        touch(os.path.join(folder, "ready"))
    finally:
        os.close(lock)


def copy_prefix(log, template, target):
    """A copy of the template prefix in which the system folders, which wine
    only reads, are hard links where the disk allows them."""
    os.makedirs(os.path.join(target, "drive_c", "windows"))
    linked = {os.path.join("drive_c", "windows", "system32"), os.path.join("drive_c", "windows", "winsxs")}
    entries = []
    for entry in os.listdir(template):
        if entry != "drive_c":
            entries.append(entry)
    for entry in os.listdir(os.path.join(template, "drive_c")):
        if entry != "windows":
            entries.append(os.path.join("drive_c", entry))
    for entry in os.listdir(os.path.join(template, "drive_c", "windows")):
        entries.append(os.path.join("drive_c", "windows", entry))
    for entry in sorted(entries):
        source = os.path.join(template, entry)
        destination = os.path.dirname(os.path.join(target, entry))
        if entry in linked and log.run(["cp", "-a", "--link", source, destination], None, "", check=False) == 0:
            continue
        remove(os.path.join(target, entry))
        log.run(["cp", "-a", source, destination], None, "copying the template prefix into %s" % target)


def stop_slot(config, slot, log):
    """Ends every process of the slot; the caller holds its lock."""
    prefix = os.path.join(slot, "prefix")
    if os.path.isdir(prefix):
        env = config.environment(prefix)
        if config.wineserver:
            log.run([config.wineserver, "--kill"], env, "ending the wineserver", check=False)
            try:
                log.run([config.wineserver, "--wait"], env, "waiting for the wineserver", check=False, timeout=10)
            except SetupError:
                pass
    pid = live_pid(os.path.join(slot, "xvfb.pid"), "Xvfb")
    if pid:
        os.kill(pid, signal.SIGTERM)
        deadline = time.monotonic() + 5
        while running(pid) and time.monotonic() < deadline:
            reap_children()
            time.sleep(0.05)
        if running(pid):
            os.kill(pid, signal.SIGKILL)
    for name in ("xvfb.pid", "display", "keeper.pid"):
        remove(os.path.join(slot, name))


def ensure_slot_prefix(config, slot, log):
    """The slot's own prefix, copied from the template, and copied again
    when the template has been made anew. The caller holds the slot's lock."""
    ensure_template(config)
    settings = os.path.join(config.template(), "settings.reg")
    if os.path.exists(os.path.join(slot, "ready")) and read(os.path.join(slot, "settings.reg")) == read(settings):
        return
    prefix = os.path.join(slot, "prefix")
    if os.path.isdir(prefix):
        stop_slot(config, slot, log)
    remove(os.path.join(slot, "ready"))
    remove(prefix)
    fresh = prefix + ".new"
    remove(fresh)
    log("copying the template prefix")
    copy_prefix(log, os.path.join(config.template(), "prefix"), fresh)
    os.rename(fresh, prefix)
    shutil.copyfile(settings, os.path.join(slot, "settings.reg"))
    touch(os.path.join(slot, "ready"))


def display_of(slot):
    display = (read(os.path.join(slot, "display")) or "").strip()
    if display.isdigit() and os.path.exists("/tmp/.X11-unix/X" + display):
        return display
    return None


def start_xvfb(config, slot, log):
    if not config.xvfb:
        raise SetupError("Xvfb is not installed (scripts/install-deps.sh --windows installs it)")
    remove(os.path.join(slot, "display"))
    reader, writer = os.pipe()
    try:
        xvfb = log.start([config.xvfb, "-displayfd", str(writer), "-screen", "0", "1280x1024x24", "-dpi",
                          str(config.dpi), "-nolisten", "tcp", "-noreset"], None, pass_fds=(writer,))
    finally:
        os.close(writer)
    try:
        write(os.path.join(slot, "xvfb.pid"), "%d\n" % xvfb.pid)
    except SetupError:
        # Nothing would end an Xvfb whose pid is not kept.
        xvfb.kill()
        os.close(reader)
        raise
    answer = b""
    deadline = time.monotonic() + 10
    try:
        while not answer.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([reader], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                break
            chunk = os.read(reader, 16)
            if not chunk:
                break
            answer += chunk
    finally:
        os.close(reader)
    display = answer.strip().decode()
    if display.isdigit():
        write(os.path.join(slot, "display"), display + "\n")
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            if display_of(slot):
                return display
            time.sleep(0.05)
    raise SetupError("Xvfb did not start (see %s)" % log.path)


KEEPER = ["cmd.exe", "/c", "pause"]


def live_keeper(slot):
    pid = pid_in(os.path.join(slot, "keeper.pid"))
    if pid is None:
        return None
    # Wine shows the keeper as "start.exe /exec cmd.exe ...", leading the
    # session it was started in.
    state = process_state(pid)
    if state and state[0] not in ("Z", "X") and state[1] == pid and "cmd.exe" in " ".join(command_line(pid)).lower():
        return pid
    return None


def keep_desktop(config, slot, env, log):
    """Keeps the slot's desktop up between runs with a program that waits on it
    for good. Wine ends a desktop one second after its last program has left
    it, and the next program has to start it again: with a user that never
    leaves, runs one after another share one desktop, as on a real one. The
    keeper is a console that waits for a key on a named pipe that it holds
    open for reading and writing, so that no key and no end of input ever
    come; it is a wine process of the slot, and ends with the slot's
    wineserver."""
    if live_keeper(slot):
        return
    fifo = os.path.join(slot, "keeper.fifo")
    remove(fifo)
    try:
        os.mkfifo(fifo, 0o600)
        waits_on = os.open(fifo, os.O_RDWR | os.O_CLOEXEC)
    except OSError as e:
        raise SetupError("cannot make %s: %s" % (fifo, e.strerror))
    said, told = os.pipe()
    try:
        keeper = subprocess.Popen([config.wine64] + KEEPER, env=env, stdin=waits_on, stdout=told, stderr=log.file,
                                  cwd="/", preexec_fn=detach)
    finally:
        os.close(waits_on)
        os.close(told)
        remove(fifo)
    try:
        write(os.path.join(slot, "keeper.pid"), "%d\n" % keeper.pid)
        # Its prompt comes once it has joined the desktop: only then may the
        # desktop's first program come and go.
        ready, _, _ = select.select([said], [], [], 60)
        if not ready or not os.read(said, 64):
            raise SetupError("the desktop's keeper did not start in %s (see %s)" % (slot, log.path))
    except SetupError:
        keeper.kill()
        raise
    finally:
        os.close(said)
    log("the desktop's keeper runs as %d" % keeper.pid)


def setup_slot(config, slot):
    """Makes the slot ready to run a program; the caller holds its lock.
    The slot's display."""
    make_folder(slot)
    log = Log(slot)
    touch(os.path.join(slot, "used"))
    ensure_slot_prefix(config, slot, log)
    display = display_of(slot)
    if not live_pid(os.path.join(slot, "xvfb.pid"), "Xvfb") or not display:
        # A wineserver left from an earlier Xvfb would show windows on a dead display.
        stop_slot(config, slot, log)
        log("starting Xvfb")
        display = start_xvfb(config, slot, log)
        log("Xvfb on :" + display)
    env = config.environment(os.path.join(slot, "prefix"), display)
    # Persistent, so that runs one after another find it up; ended by the
    # watchdog (or, should the watchdog be gone, with the slot's next
    # watchdog or --stop: the desktop's keeper below is a client for good).
    status = log.run([config.wineserver, "-p60"], env, "starting the wineserver", check=False)
    if status not in (0, 2):  # 2: already running
        raise SetupError("the wineserver did not start (status %d, see %s)" % (status, log.path))
    keep_desktop(config, slot, env, log)
    if status == 0:
        # The first program of a wineserver (the keeper above) starts wine's
        # own services, and the first to ask for the desktop's window starts
        # the desktop's process; both live as long as the server. Started
        # here, in a session of its own, it holds the log, not a caller's pipe
        # or process group.
        try:
            done = subprocess.run([config.wine64, "rundll32.exe", "user32.dll,GetDesktopWindow"], env=env,
                                  stdin=subprocess.DEVNULL, stdout=log.file, stderr=log.file, cwd="/",
                                  preexec_fn=dying_with_me(session=True), timeout=120)
        except subprocess.TimeoutExpired:
            raise SetupError("wine did not start in %s (see %s)" % (slot, log.path))
        if done.returncode != 0:
            raise SetupError("wine did not start in %s (see %s)" % (slot, log.path))
    if not live_watchdog(slot):
        watchdog = log.start([sys.executable, os.path.abspath(__file__), "--prefix", config.base, "--watchdog", slot],
                             None)
        try:
            write(os.path.join(slot, "watchdog.pid"), "%d\n" % watchdog.pid)
        except SetupError:
            watchdog.kill()
            raise
    touch(os.path.join(slot, "used"))
    return display


# --- the modes -----------------------------------------------------------


def slots_of(config):
    return Slots(config.slot, config.slots, os.path.join(config.base, "queue-%d" % config.dpi))


def watchdog(config, slot):
    log = Log(slot)
    log("watchdog: the slot ends after %d s idle" % config.idle)
    xvfb = None
    while True:
        time.sleep(2)
        if not os.path.isdir(slot):
            # The build tree was removed under us.
            if xvfb:
                try:
                    os.kill(xvfb, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            return 0
        xvfb = live_pid(os.path.join(slot, "xvfb.pid"), "Xvfb")
        try:
            lock = open_lock(os.path.join(slot, LOCK_NAME))
        except SetupError:
            continue
        try:
            if not try_lock(lock):
                continue
            try:
                last = os.stat(os.path.join(slot, "used")).st_mtime
            except OSError:
                last = 0
            if time.time() - last >= config.idle:
                log("watchdog: idle for %d s, ending the slot" % config.idle)
                stop_slot(config, slot, log)
                remove(os.path.join(slot, "watchdog.pid"))
                log("watchdog: the slot has ended")
                return 0
        finally:
            os.close(lock)


def stop(config, reset):
    for entry in sorted(os.listdir(config.base)):
        slot = os.path.join(config.base, entry)
        if not entry.startswith("slot-") or not os.path.isdir(slot):
            continue
        lock = open_lock(os.path.join(slot, LOCK_NAME))
        try:
            fcntl.flock(lock, fcntl.LOCK_EX)
            pid = live_watchdog(slot)
            if pid:
                os.kill(pid, signal.SIGTERM)
            remove(os.path.join(slot, "watchdog.pid"))
            stop_slot(config, slot, Log(slot))
            if reset:
                remove(os.path.join(slot, "prefix"))
                remove(os.path.join(slot, "ready"))
        finally:
            os.close(lock)
    if reset:
        for entry in os.listdir(config.base):
            if entry.startswith("template-"):
                remove(os.path.join(config.base, entry))
    return 0


def prepare(config, count):
    count = config.slots if count is None else min(count, config.slots)
    ensure_template(config)
    helpers = [subprocess.Popen([sys.executable, os.path.abspath(__file__), "--prefix", config.base, "--setup-slot",
                                 str(i)], preexec_fn=dying_with_me()) for i in range(count)]
    failed = [h for h in helpers if h.wait() != 0]
    return SETUP_FAILED if failed else 0


def run(config, command):
    if not config.wine64:
        raise SetupError("wine64 is not installed (scripts/install-deps.sh --windows installs it)")
    if not config.wineserver:
        raise SetupError("wineserver is not installed (scripts/install-deps.sh --windows installs it)")
    index, lock = slots_of(config).take()
    try:
        slot = config.slot(index)
        display = setup_slot(config, slot)
        env = config.environment(os.path.join(slot, "prefix"), display)
        env["WINEDEBUG"] = config.winedebug
        # The program gets the caller's standard input; one that was closed
        # becomes /dev/null, so that wine finds no other file in its place.
        try:
            os.fstat(0)
        except OSError:
            os.dup2(os.open(os.devnull, os.O_RDONLY), 0)
        status = run_program([config.wine64] + command, env, lock, command[0])
        try:
            os.utime(os.path.join(slot, "used"))
        except OSError:
            pass
        return status
    finally:
        os.close(lock)


USAGE = "usage: wine-run.py --prefix BASE [--] PROGRAM [ARG...]   (wine-run.py --help tells the rest)"


def parse(argv):
    options = {"mode": "run", "base": None, "count": None, "slot": None}
    i = 0
    while i < len(argv):
        arg = argv[i]
        if arg == "--prefix":
            if i + 1 >= len(argv):
                raise SetupError("--prefix needs a folder")
            options["base"] = argv[i + 1]
            i += 2
        elif arg == "--prepare":
            options["mode"] = "prepare"
            i += 1
            if i < len(argv) and argv[i].isdigit():
                options["count"] = int(argv[i])
                i += 1
        elif arg in ("--stop", "--reset", "--prefix-path"):
            options["mode"] = arg[2:]
            i += 1
        elif arg in ("--setup-slot", "--watchdog"):
            if i + 1 >= len(argv):
                raise SetupError("%s needs %s" % (arg, "a slot number" if arg == "--setup-slot" else "a slot folder"))
            if arg == "--setup-slot" and not argv[i + 1].isdigit():
                raise SetupError("--setup-slot needs a slot number, not '%s'" % argv[i + 1])
            options["mode"] = arg[2:]
            options["slot"] = argv[i + 1]
            i += 2
        elif arg in ("-h", "--help"):
            options["mode"] = "help"
            i += 1
        elif arg == "--":
            i += 1
            break
        elif arg.startswith("-"):
            raise SetupError("unknown option %s" % arg)
        else:
            break
    options["command"] = argv[i:]
    return options


def main(argv):
    for signum in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(signum, on_signal)
    try:
        options = parse(argv)
        mode = options["mode"]
        if mode == "help":
            sys.stdout.write(__doc__.lstrip())
            return 0
        if not options["base"]:
            raise SetupError(USAGE)
        config = Config(options["base"])
        if mode == "prefix-path":
            print(os.path.join(config.slot(0), "prefix"))
            return 0
        if mode == "watchdog":
            return watchdog(config, os.path.realpath(options["slot"]))
        if mode == "setup-slot":
            index = int(options["slot"])
            lock = slots_of(config).hold(index)
            try:
                setup_slot(config, config.slot(index))
            finally:
                os.close(lock)
            return 0
        if mode == "prepare":
            return prepare(config, options["count"])
        if mode in ("stop", "reset"):
            return stop(config, mode == "reset")
        if not options["command"]:
            raise SetupError(USAGE)
        return run(config, options["command"])
    except SetupError as e:
        sys.stderr.write("wine-run: %s\n" % e)
        return SETUP_FAILED
    except OSError as e:
        where = " " + e.filename if e.filename else ""
        sys.stderr.write("wine-run:%s %s\n" % (where, e.strerror or e))
        return SETUP_FAILED
    except Ended as e:
        return 128 + e.signum


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
