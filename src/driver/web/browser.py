# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""A headless Chromium of its own, spoken to over the DevTools protocol.

The browser runs with a fresh profile and talks through a pair of pipes
(--remote-debugging-pipe), so that no port is opened and several browsers can
run at once. It is made to die with the process that started it, and
close() ends it; nothing of it outlives its use. The page is served from
127.0.0.1 by a small HTTP server in a thread of this process.

Input goes through the protocol's Input domain: the browser's own trusted
mouse and key events, as a person's hand makes them.
"""

import base64
import ctypes
import fcntl
import functools
import http.server
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time


class BrowserError(RuntimeError):
    pass


def find_chromium():
    """The Chromium to run: STRAHOMIR_CHROMIUM, else the first on PATH."""
    named = os.environ.get("STRAHOMIR_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome", "chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("no Chromium found: install Debian's chromium or set STRAHOMIR_CHROMIUM")


def _die_with_parent():
    """In the child before exec: killed when the process that started it ends."""
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except OSError:
        pass
    os.setsid()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                             ".js": "text/javascript"})

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


class Server:
    """Serves a folder on 127.0.0.1 at a free port, from a thread."""

    def __init__(self, folder, port=0):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless Chromium and one page in it."""

    def __init__(self, width=760, height=720, mobile=False, scale=1, extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="strahomir-chromium-")
        to_browser_r, to_browser_w = os.pipe()
        from_browser_r, from_browser_w = os.pipe()
        args = [find_chromium(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-default-apps", "--disable-extensions", "--mute-audio", "--no-default-browser-check",
                "--user-data-dir=" + self.profile, "--remote-debugging-pipe",
                "--window-size=%d,%d" % (width, height), *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")

        # Out of the way of 3 and 4, where the browser looks for them.
        commands = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD_CLOEXEC, 10)
        answers = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD_CLOEXEC, 10)

        def child_fds():
            _die_with_parent()
            # The browser reads commands from descriptor 3 and answers on 4;
            # every other descriptor of this process closes at exec.
            os.dup2(commands, 3)
            os.dup2(answers, 4)

        self.log = open(os.path.join(self.profile, "browser.log"), "wb")
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
                                        preexec_fn=child_fds, close_fds=False)
        for fd in (to_browser_r, from_browser_w, commands, answers):
            os.close(fd)
        self.writer = os.fdopen(to_browser_w, "wb", buffering=0)
        self.reader = os.fdopen(from_browser_r, "rb", buffering=0)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        if mobile:
            self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                      mobile=True)
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    # -- the protocol ------------------------------------------------------

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            if time.monotonic() > deadline:
                raise BrowserError("the browser gave no answer in time")
            chunk = self.reader.read(65536)
            if not chunk:
                raise BrowserError("the browser has ended")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, timeout=60, **params):
        return self.calls([(method, params)], timeout)[-1]

    def calls(self, commands, timeout=60):
        """Sends the commands at once and waits for every answer: the browser
        runs the input ones in order, so a key's press and release need no
        round trip between them. (An evaluation may overtake input still on
        its way: it is sent only once the input has been answered.) The
        results, in order."""
        wanted = {}
        for method, params in commands:
            self.next_id += 1
            message = {"id": self.next_id, "method": method, "params": params}
            if self.session and not method.startswith(("Target.", "Browser.")):
                message["sessionId"] = self.session
            wanted[self.next_id] = method
            self.writer.write(json.dumps(message).encode() + b"\0")
        results = {}
        deadline = time.monotonic() + timeout
        while len(results) < len(wanted):
            answer = self._read_message(deadline)
            if answer.get("id") in wanted:
                if "error" in answer:
                    raise BrowserError("%s: %s" % (wanted[answer["id"]], answer["error"].get("message")))
                results[answer["id"]] = answer.get("result", {})
            else:
                self.events.append(answer)
                del self.events[:-200]
        return [results[i] for i in sorted(results)]

    def evaluate(self, expression, timeout=60, gesture=False):
        """The value of a JavaScript expression in the page (a promise awaited)."""
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                           awaitPromise=True, userGesture=gesture)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise BrowserError("in the page: %s, evaluating %s" % (text, expression[:160]))
        return result.get("result", {}).get("value")

    def navigate(self, url, ready="document.readyState === 'complete'", timeout=30):
        self.call("Page.navigate", url=url)
        deadline = time.monotonic() + timeout
        # Between two documents there may be no document to ask.
        while not self.evaluate("(function() { try { return !!(%s); } catch (e) { return false; } })()" % ready):
            if time.monotonic() > deadline:
                raise BrowserError("the page %s did not become ready" % url)
            time.sleep(0.01)

    # -- input -------------------------------------------------------------

    BUTTONS = {"left": 1, "right": 2, "middle": 4}

    def mouse(self, kind, x, y, button="none", buttons=0, clicks=1):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, buttons=buttons,
                  clickCount=clicks if kind != "mouseMoved" else 0)

    def click(self, x, y, button="left"):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, button, self.BUTTONS[button])
        self.mouse("mouseReleased", x, y, button, 0)

    def tap(self, x, y):
        point = [{"x": x, "y": y}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    # Keys by name: the DOM key, its code and its Windows key code.
    KEYS = {
        "Enter": ("Enter", "Enter", 13, "\r"), "Tab": ("Tab", "Tab", 9, ""),
        "Backspace": ("Backspace", "Backspace", 8, ""), " ": (" ", "Space", 32, " "),
        "ArrowUp": ("ArrowUp", "ArrowUp", 38, ""), "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
        "End": ("End", "End", 35, ""), "Home": ("Home", "Home", 36, ""),
        "PageUp": ("PageUp", "PageUp", 33, ""), "PageDown": ("PageDown", "PageDown", 34, ""),
        "Escape": ("Escape", "Escape", 27, ""),
    }
    MODIFIERS = {"alt": 1, "ctrl": 2, "meta": 4, "shift": 8}

    def key_events(self, name, modifiers=()):
        """The commands that press and release a named key or a letter key."""
        mask = sum(self.MODIFIERS[m] for m in modifiers)
        if name in self.KEYS:
            key, code, vk, text = self.KEYS[name]
        elif len(name) == 1 and name.isascii() and name.isalnum():
            key, code, vk, text = name, ("Key" + name.upper()) if name.isalpha() else "Digit" + name, ord(name.upper()), name
        else:
            raise ValueError("no key %r" % name)
        if mask & (self.MODIFIERS["ctrl"] | self.MODIFIERS["alt"] | self.MODIFIERS["meta"]):
            text = ""
        down = dict(type="keyDown" if text else "rawKeyDown", key=key, code=code, windowsVirtualKeyCode=vk,
                    nativeVirtualKeyCode=vk, modifiers=mask)
        if text:
            down.update(text=text, unmodifiedText=text)
        up = dict(type="keyUp", key=key, code=code, windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=mask)
        return [("Input.dispatchKeyEvent", down), ("Input.dispatchKeyEvent", up)]

    def key(self, name, modifiers=()):
        """Presses and releases a named key or a letter key, with modifiers held."""
        self.calls(self.key_events(name, modifiers))

    def type_character(self, ch):
        """A character that no named key gives, as a keyboard layout types it."""
        self.calls([("Input.dispatchKeyEvent", dict(type="keyDown", key=ch, text=ch, unmodifiedText=ch)),
                    ("Input.dispatchKeyEvent", dict(type="keyUp", key=ch))])

    def screenshot(self, path, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(clip, scale=1)
        data = self.call("Page.captureScreenshot", **params)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        # Nothing of the profile is kept, so the browser is not asked to
        # write it out: it and every process it started end at once.
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        for f in (self.writer, self.reader, self.log):
            try:
                f.close()
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)
