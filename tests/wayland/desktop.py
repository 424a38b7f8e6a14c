# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private Wayland desktop for the tests: weston on its X11 backend inside a
private Xvfb. The pointer and keyboard are the X server's, driven by xdotool,
so the program gets real Wayland input from the compositor. The screen is
read from Xvfb's frame buffer file, and where each window is and which is in
front from weston's scene graph.
"""

import json
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

# CTest's exit status for a test that cannot run on this machine.
SKIP = 77

# The tools, and the Debian packages that bring them.
TOOLS = {"Xvfb": "xvfb", "weston": "weston", "weston-debug": "weston", "xdotool": "xdotool"}

WESTON_INI = """\
[core]
idle-time=0

[shell]
background-color=0xff204060
panel-position=top
clock-format=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
"""


def missing_tools(plugin=True):
    """What this machine lacks to run weston under Xvfb (and, with PLUGIN, the
    program's own Wayland plugin, in the folder the build names), in a
    sentence; None when nothing is missing."""
    missing = {package for tool, package in TOOLS.items() if shutil.which(tool) is None}
    plugins = os.environ.get("STRAHOMIR_QT_PLUGINS")
    if plugin and plugins and not os.path.exists(os.path.join(plugins, "platforms", "libqwayland-generic.so")):
        missing.add("qt6-wayland")
    if not missing:
        return None
    missing = sorted(missing)
    return ("the packages %s are not installed (scripts/install-deps.sh %s installs them)" %
            (", ".join(missing), " ".join(missing)))


def require_tools():
    missing = missing_tools()
    if missing:
        print("SKIP: this machine cannot run the program on weston under Xvfb: " + missing)
        sys.exit(SKIP)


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


class View:
    """One surface on weston's screen, as its scene graph lists it."""

    def __init__(self, layer, order, role, pid, description, x0, y0, x1, y1):
        self.layer, self.order = layer, order
        self.role, self.pid, self.description = role, pid, description
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    @property
    def title(self):
        found = re.match(r"top-level window '(.*)' of ", self.description)
        return found.group(1) if found else None

    @property
    def rect(self):
        return (self.x0, self.y0, self.x1 - self.x0, self.y1 - self.y0)

    def above(self, other):
        """True when this view is drawn over `other`."""
        return (self.layer, self.order) < (other.layer, other.order)

    def __repr__(self):
        return "%s %r at %r (layer %d, #%d)" % (self.role, self.title or self.description, self.rect,
                                                self.layer, self.order)


def parse_scene(text):
    """The views of weston's scene graph dump, top layer first and, within a
    layer, the view in front first."""
    views = []
    layer = -1
    order = 0
    current = None
    for line in text.splitlines():
        found = re.match(r"^Layer (\d+) ", line)
        if found:
            layer, order = int(found.group(1)), 0
            continue
        found = re.match(r"^\tView \d+ \(role ([^,]+), PID (\d+), surface ID \d+, (.*), 0x[0-9a-f]+\):$", line)
        if found:
            current = [found.group(1), int(found.group(2)), found.group(3)]
            continue
        found = re.match(r"^\t\tposition: \((-?[\d.]+), (-?[\d.]+)\) -> \((-?[\d.]+), (-?[\d.]+)\)", line)
        if found and current:
            x0, y0, x1, y1 = (int(float(v)) for v in found.groups())
            views.append(View(layer, order, *current, x0, y0, x1, y1))
            order += 1
            current = None
    return views


class Screen:
    """One picture of the X screen, 32 bits a pixel."""

    def __init__(self, data):
        header = struct.unpack(">25I", data[:100])
        header_size, self.width, self.height = header[0], header[4], header[5]
        self.stride, colours = header[12], header[19]
        start = header_size + colours * 12
        self.pixels = data[start:start + self.stride * self.height]

    def region(self, x, y, width, height):
        rows = []
        for row in range(max(0, y), min(self.height, y + height)):
            at = row * self.stride
            rows.append(self.pixels[at + max(0, x) * 4:at + min(self.width, x + width) * 4])
        return b"".join(rows)

    def pixel(self, x, y):
        at = y * self.stride + x * 4
        b, g, r = self.pixels[at], self.pixels[at + 1], self.pixels[at + 2]
        return (r, g, b)

    def save_png(self, path):
        import zlib
        rows = []
        for y in range(self.height):
            line = self.pixels[y * self.stride:y * self.stride + self.width * 4]
            rgb = bytearray(self.width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(b"\0" + bytes(rgb))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" +
                      chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
                      chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


class Desktop:
    """Xvfb, weston on it, and the pointer and keyboard of both."""

    def __init__(self, width=1024, height=700):
        require_tools()
        self.width, self.height = width, height
        self.dir = tempfile.mkdtemp(prefix="strahomir-wayland-")
        self.runtime = os.path.join(self.dir, "run")
        os.mkdir(self.runtime, 0o700)
        self.log = open(os.path.join(self.dir, "desktop.log"), "w")
        self.xvfb = self.weston = None
        try:
            self._start_x()
            self._start_weston()
        except BaseException:
            self.close()
            raise

    def _start_x(self):
        # The X screen is larger than weston's output, so the pointer can
        # leave weston's window and enter it again: weston's X11 backend
        # follows the pointer only after it has entered.
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (self.width + 64, self.height + 64),
             "-fbdir", self.dir, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        os.close(write)
        number = b""
        end = time.monotonic() + 20
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read], [], [], max(0, end - time.monotonic()))
            chunk = os.read(read, 16) if ready else b""
            if not chunk:
                os.close(read)
                raise RuntimeError("Xvfb did not start; see %s" % self.log.name)
            number += chunk
        os.close(read)
        self.x_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": ":" + number.decode().strip()}

    def _start_weston(self):
        config = os.path.join(self.dir, "weston.ini")
        with open(config, "w") as out:
            out.write(WESTON_INI)
        self.socket = "wayland-strahomir"
        self.wayland_env = {"PATH": self.x_env["PATH"], "XDG_RUNTIME_DIR": self.runtime,
                            "WAYLAND_DISPLAY": self.socket}
        self.weston = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--width=%d" % self.width,
             "--height=%d" % self.height, "--socket=" + self.socket, "--config=" + config, "--debug"],
            env=dict(self.x_env, XDG_RUNTIME_DIR=self.runtime), stdin=subprocess.DEVNULL,
            stdout=self.log, stderr=self.log)
        panel = wait_until(lambda: self.weston.poll() is None and
                           any("panel for output" in v.description for v in self.views()), 30, 0.2)
        if not panel:
            raise RuntimeError("weston did not start; see %s" % self.log.name)
        self.xdotool("mousemove", self.width + 32, self.height + 32)
        time.sleep(0.1)
        self.park()

    def close(self):
        for process in (self.weston, self.xvfb):
            if process and process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.log.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # What is on the screen.

    def views(self):
        if self.weston.poll() is not None:
            return []
        try:
            done = subprocess.run(["weston-debug", "scene-graph"], env=self.wayland_env, capture_output=True,
                                  text=True, timeout=10)
        except subprocess.TimeoutExpired:
            return []
        return parse_scene(done.stdout)

    def window(self, title, pid):
        """The top-level window of that title and process on screen, or None."""
        for view in self.views():
            if view.role == "xdg_toplevel" and view.pid == pid and view.title == title:
                return view
        return None

    def popups(self, pid):
        return [v for v in self.views() if v.role == "xdg_popup" and v.pid == pid]

    def screen(self):
        with open(os.path.join(self.dir, "Xvfb_screen0"), "rb") as fb:
            return Screen(fb.read())

    def settle(self, timeout=5):
        """Waits until the screen stops changing: weston and the program have
        drawn what the last action caused."""
        time.sleep(0.1)
        last = [self.screen().pixels]

        def same():
            time.sleep(0.08)
            now = self.screen().pixels
            if now == last[0]:
                return True
            last[0] = now
            return False

        wait_until(same, timeout, 0)

    # The pointer and the keyboard.

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.x_env, check=True, timeout=20)

    def park(self):
        """Rests the pointer on the panel, where no window ever is."""
        self.xdotool("mousemove", self.width // 2, 16)

    def click(self, x, y, button=1, times=1):
        self.xdotool("mousemove", x, y)
        time.sleep(0.05)
        if times == 1:
            self.xdotool("click", button)
        else:
            self.xdotool("click", "--repeat", times, "--delay", 80, button)

    def key(self, *keys):
        self.xdotool("key", *keys)

    def switch_window(self):
        """Super+Tab, weston's window switcher: brings a minimised window back."""
        self.xdotool("keydown", "super")
        self.xdotool("key", "Tab")
        time.sleep(0.1)
        self.xdotool("keyup", "super")


def design(driver):
    """Every control's place in the window's client area, and the client's
    size, as the script driver reports them."""
    done = subprocess.run([driver], input="start\ndump\n", capture_output=True, text=True, timeout=60,
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    for line in done.stdout.splitlines():
        record = json.loads(line)
        if "dump" in record:
            return record["dump"]
    raise RuntimeError("the driver printed no dump: %s" % done.stderr)


class Calculator:
    """The program, run as a Wayland client of the desktop."""

    TITLE = "Страхомір v.3.2"

    def __init__(self, desktop, program, client_size):
        self.desktop = desktop
        self.client_width, self.client_height = client_size
        self.output = open(os.path.join(desktop.dir, "program.log"), "w")
        env = dict(desktop.wayland_env, QT_QPA_PLATFORM="wayland", HOME=desktop.dir)
        # A sanitizer build keeps the options its test run was given.
        env.update({k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")})
        self.process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL, stdout=self.output,
                                        stderr=subprocess.STDOUT)
        if not wait_until(lambda: self.window() or self.process.poll() is not None, 30, 0.2) or not self.window():
            raise AssertionError("the window did not appear; the program said: %s" % self.said())
        desktop.settle()

    def said(self):
        self.output.flush()
        with open(self.output.name) as log:
            return log.read()

    def running(self):
        return self.process.poll() is None

    def window(self):
        return self.desktop.window(self.TITLE, self.process.pid)

    def client_origin(self, view=None):
        """The top-left corner of the client area on the screen: below the
        title bar, inside whatever frame the window has."""
        view = view or self.window()
        side = (view.x1 - view.x0 - self.client_width) // 2
        return view.x0 + side, view.y1 - side - self.client_height

    def title_band(self, view=None):
        """The rows of the title bar: from the window's top to its client."""
        view = view or self.window()
        return view.y0, self.client_origin(view)[1]

    def click_control(self, control, dx=None, dy=None, button=1):
        left, top, width, height = control["geometry"]
        x, y = self.client_origin()
        self.desktop.click(x + left + (width // 2 if dx is None else dx), y + top + (height // 2 if dy is None else dy),
                           button)

    def client_pixels(self, hide=None):
        """The client area as drawn, less the box `hide` ([left, top, width,
        height] in the client), where a caret may be blinking."""
        x, y = self.client_origin()
        screen = self.desktop.screen()
        if hide is None:
            return screen.region(x, y, self.client_width, self.client_height)
        left, top, width, height = hide
        rows = []
        for row in range(self.client_height):
            if top <= row < top + height:
                rows.append(screen.region(x, y + row, left, 1))
                rows.append(screen.region(x + left + width, y + row, self.client_width - left - width, 1))
            else:
                rows.append(screen.region(x, y + row, self.client_width, 1))
        return b"".join(rows)

    def stop(self):
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.output.close()


def run_test(main, usage, subject, passed):
    """Runs MAIN(PROGRAM, SCRATCH) with the command line's two arguments: each
    failure it returns is a line, then one line says how it went; exit 1 on a
    failure."""
    if len(sys.argv) != 3:
        sys.exit(usage)
    started = time.monotonic()
    found = main(sys.argv[1], sys.argv[2])
    for failure in found:
        print("FAIL:", failure)
    print("%s: %s in %.0f s" % (subject, "failed" if found else passed, time.monotonic() - started))
    sys.exit(1 if found else 0)
