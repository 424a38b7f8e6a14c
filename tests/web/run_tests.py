#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The browser build's own tests, on the app's page in headless Chromium.

    run_tests.py SITE [--jobs J] [--only NAME ...]

SITE is the built web app (build-web). Each test starts a browser of its
own, works the page with the browser's trusted mouse, touch and keys, and
reads what a person or a screen reader would get. Prints PASS or FAIL a
test, and closes with `web page: N passed, N failed`.
"""

import argparse
import concurrent.futures
import datetime
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from page import App, Checks, browser  # noqa: E402

# A whole quote: type III, B1, Kyiv, a natural person, over 10 years, one
# person, no fraud; the amount due in the quote of the README.
QUOTE = [("K1_CB", 2), ("K2_CB", 0), ("K3_CB", 1), ("K4_CB", 3), ("K5_CB", 0), ("K6_CB", 0)]


def quote(app):
    for name, index in QUOTE:
        app.pick(name, index)
    return app.close_boxes()


def test_box_holds_window_and_handler(site, c):
    """An error box takes every input until OK, and its handler goes on only after OK."""
    app = App(site).open()
    try:
        app.click("Tip2")
        app.pick("K3_CB", 0)
        c.equal("the first box", app.box(),
                ["Помилка вибору К3", "Для вибраного Типу договора коефіцієнт К3 існує тільки для фізичних осіб"])
        # The window behind takes neither the mouse nor the keys.
        app.click("Tip3")
        app.key("3", ["ctrl"])
        app.key("Tab")
        c.equal("the box still open, the same", app.box()[0], "Помилка вибору К3")
        c.equal("the focus on OK", app.js("document.activeElement.id"), "tk-box-ok")
        c.equal("Tip2 still latched", app.attr("Tip2", "aria-pressed"), "true")
        c.equal("the coefficient shown while the box is open", app.text("EK3"), "-1")
        # The handler goes on after OK: the payment it then computes refuses the -1.
        app.close_box()
        c.equal("the second box, from the rest of the handler", app.box(),
                ["Помилка вибору коефіцієнтів", "Один з коефіцієнтів вибрано невірно (він дорівнює -1)"])
        app.close_box()
        c.equal("no box after the second OK", app.box(), None)
        c.equal("the focus back on the list", app.js("document.activeElement.closest('[data-control]').dataset.control"),
                "K3_CB")
        c.equal("Tip2 still latched after", app.attr("Tip2", "aria-pressed"), "true")
    finally:
        app.close()


# The window's tab order as it opens (type III, the bonus-malus panel shown).
TAB_ORDER = ["K1_CB", "EK1", "K2_CB", "EK2", "K3_CB", "EK3", "K4_CB", "EK4", "K5_CB", "EK5", "K6_CB", "EK6", "EK7",
             "Pension", "KlassE", "VuplatuE", "KlassNewE", "BMKoef"]


def test_tab_order(site, c):
    """The first focus, Tab and Shift+Tab past hidden and disabled controls, and the focus handed on."""
    app = App(site).open()
    try:
        c.equal("the first control has the focus", app.focused(), "K1_CB")
        seen = []
        for _ in TAB_ORDER:
            app.key("Tab")
            seen.append(app.focused())
        c.equal("Tab round the window", seen, TAB_ORDER[1:] + TAB_ORDER[:1])
        app.key("Tab", ["shift"])
        c.equal("Shift+Tab from the first wraps to the last", app.focused(), "BMKoef")
        c.equal("a field reached by Tab has its text selected",
                app.js("[document.activeElement.selectionStart, document.activeElement.selectionEnd]"),
                [0, len(app.text("BMKoef"))])
        # The bonus-malus switch hides the panel, and the focus in it wraps to the first control.
        app.key("b", ["ctrl"])
        app.close_boxes()
        c.equal("the panel hidden with the focus in it", app.focused(), "K1_CB")
        app.key("b", ["ctrl"])
        app.close_boxes()
        for _ in range(8):
            app.key("Tab")
        c.equal("Tab to K5_CB", app.focused(), "K5_CB")
        # Type I disables the persons list: the focus goes on to its field.
        app.key("1", ["ctrl"])
        app.close_boxes()
        c.equal("K5_CB disabled with the focus", app.focused(), "EK5")
        # Type II hides K1_CB for the category boxes, leaves K5_CB disabled and hides Pension.
        app.key("3", ["ctrl"])
        app.close_boxes()
        app.click("K1_CB", ".querySelector('input')")
        c.equal("a click on the list's text", app.focused(), "K1_CB")
        app.key("2", ["ctrl"])
        app.close_boxes()
        c.equal("K1_CB hidden with the focus", app.focused(), "EK1")
        seen = []
        for _ in range(24):
            app.key("Tab")
            seen.append(app.focused())
            if seen[-1] == "EK1":
                break
        c.equal("Tab under type II", seen,
                ["K2_CB", "EK2", "K3_CB", "EK3", "K4_CB", "EK4", "EK5", "K6_CB", "EK6", "EK7", "K1A", "K1B", "K1C",
                 "K1D", "K1E", "K1F", "KlassE", "VuplatuE", "KlassNewE", "BMKoef", "EK1"])
        app.key("Tab", ["shift"])
        c.equal("Shift+Tab from the first shown wraps to the last", app.focused(), "BMKoef")
    finally:
        app.close()


def test_captions_inside(site, c):
    """Every label's text lies in its element, and every element in the window, as the browser draws them."""
    app = App(site).open()
    try:
        quote(app)
        outside = app.js("""(function() {
            var form = document.querySelector('#tk-window .tk-form').getBoundingClientRect(), bad = [];
            document.querySelectorAll('.tk-form .tk-label:not([hidden])').forEach(function(e) {
                var text = document.createRange();
                text.selectNodeContents(e.querySelector('span'));
                var t = text.getBoundingClientRect(), b = e.getBoundingClientRect();
                // Blanks after a left-aligned text may run out of the box unseen.
                var tail = /\\s+$/.test(e.textContent) && !e.classList.contains('tk-right') ? 4 : 0;
                if (t.left < b.left - 0.5 || t.right > b.right + 0.5 + tail || t.top < b.top - 0.5 ||
                    t.bottom > b.bottom + 0.5 || b.left < form.left || b.right > form.right ||
                    b.top < form.top || b.bottom > form.bottom)
                    bad.push(e.dataset.control);
            });
            return bad;
        })()""")
        c.equal("labels whose text runs out of their box or the window", outside, [])
    finally:
        app.close()


def test_screen_reader_view(site, c):
    """Names as on the desktop; toggle buttons, combo boxes, spin buttons, check boxes, a live amount."""
    app = App(site).open()
    try:
        c.equal("Tip3 a pressed toggle button", [app.js(app.element("Tip3", ".tagName")), app.attr("Tip3", "aria-pressed")],
                ["BUTTON", "true"])
        c.equal("Tip1 a toggle button, not pressed", app.attr("Tip1", "aria-pressed"), "false")
        c.equal("a flat button is no toggle", app.attr("minK2B", "aria-pressed"), None)
        combo = ".querySelector('input')"
        c.equal("K2_CB a combo box named by its label",
                [app.attr("K2_CB", "role", combo), app.attr("K2_CB", "aria-label", combo),
                 app.attr("K2_CB", "aria-expanded", combo)],
                ["combobox", "Територія переважного використання", "false"])
        c.equal("Pension a check box", [app.attr("Pension", "role"), app.attr("Pension", "aria-checked")],
                ["checkbox", "false"])
        c.equal("the past class's spinner a spin button", [app.attr("KlassUD", a) for a in
                ("role", "aria-valuenow", "aria-valuemin", "aria-valuemax", "aria-label")],
                ["spinbutton", "2", "-1", "13", "Клас на кінець страхування: стрілки"])
        c.equal("the claims field a spin button", [app.attr("VuplatuE", a) for a in
                ("role", "aria-valuenow", "aria-valuemin", "aria-valuemax")], ["spinbutton", "0", "0", "3"])
        c.equal("Tip1's key", app.attr("Tip1", "aria-keyshortcuts"), "Control+1")
        quote(app)
        region = "document.querySelector('.tk-announcer')"
        c.equal("the window's messages a polite live region",
                [app.js(region + ".getAttribute('aria-live')"), app.js(region + ".getAttribute('aria-atomic')")],
                ["polite", "true"])
        c.equal("the live region says the new amount due once it is computed",
                app.js(region + ".textContent.trim()"), "До сплати: 279,39")
        c.equal("EK2 a spin button with its range",
                [app.attr("EK2", a) for a in ("role", "aria-valuetext", "aria-valuenow")], ["spinbutton", "1,5", "0"])
        c.equal("the range buttons named with their caption",
                [app.attr("minK2B", "aria-label"), app.attr("maxK2B", "aria-label")], ["K2: мінімум 1,5", "K2: максимум 1,8"])
        app.click("Tip1")
        c.equal("latching moves the pressed state", [app.attr("Tip1", "aria-pressed"), app.attr("Tip3", "aria-pressed")],
                ["true", "false"])
        # The browser's own accessibility tree: a toggle button, pressed.
        tree = app.page.call("Accessibility.getFullAXTree")["nodes"]
        pressed = [n for n in tree if n.get("name", {}).get("value") == "I тип"]
        states = {p["name"]: p["value"].get("value") for n in pressed for p in n.get("properties", [])}
        c.equal("I тип pressed in the accessibility tree", states.get("pressed"), "true")
        lives = [n for n in tree if any(p["name"] == "live" and p["value"].get("value") == "polite"
                                        for p in n.get("properties", []))]
        c.true("a polite live region in the accessibility tree", lives)
    finally:
        app.close()


def test_phone(site, c):
    """At 360 x 800 the window fills the width, crisp, with no sideways scroll; taps click and pick."""
    app = App(site, mobile=True, width=360, height=800, scale=3).open()
    try:
        width = app.js("document.getElementById('tk-window').getBoundingClientRect().width")
        c.true("the window as wide as the screen (%s)" % width, 358 <= width <= 360)
        c.equal("no sideways scroll", app.js("document.documentElement.scrollWidth <= innerWidth"), True)
        c.equal("drawn at the device's pixels, not magnified", app.js("devicePixelRatio"), 3)
        app.click("Tip1")
        c.equal("a tap latches", app.attr("Tip1", "aria-pressed"), "true")
        app.click("Tip3")
        app.click("K2_CB", ".querySelector('input')")
        c.equal("a tap on a list opens its items", app.attr("K2_CB", "aria-expanded", ".querySelector('input')"), "true")
        c.equal("without the keyboard", app.js("document.activeElement.tagName"), "BODY")
        row = "document.getElementById('tk-popup-' + %s.dataset.tk + '-0')" % app.element("K2_CB")
        app.press_at(*app.centre(row))
        c.equal("a tap on an item picks it", [app.text("K2_CB"), app.text("EK2")], ["Зона 1     м. Київ", "1,5"])
        app.click("Tip2")
        app.close_boxes()
        app.click("K1A")
        c.equal("a tap on a check box ticks it", app.attr("K1A", "aria-checked"), "true")
        app.close_boxes()
    finally:
        app.close()


def test_keys_and_clipboard(site, c):
    """The window's keys, their browser alternative, and the quote and amount to the clipboard."""
    app = App(site).open()
    try:
        app.page.call("Browser.grantPermissions", origin=app.server.url().rstrip("/"),
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        quote(app)
        app.key("1", ["ctrl"])
        c.equal("Ctrl+1 latches type I", app.attr("Tip1", "aria-pressed"), "true")
        app.close_boxes()
        app.key("3", ["ctrl"])
        app.close_boxes()
        quote(app)
        app.key("PageUp", ["alt"])
        c.equal("Alt+PageUp: a shorter term", app.attr("SB11", "aria-pressed"), "true")
        app.key("PageDown", ["alt"])
        c.equal("Alt+PageDown: a longer term", app.attr("SB12", "aria-pressed"), "true")
        app.close_boxes()
        quote(app)
        app.js("document.activeElement && document.activeElement.blur()")
        app.key("c", ["ctrl", "shift"])
        copied = app.page.evaluate("navigator.clipboard.readText()", gesture=True)
        today = datetime.date.today().strftime("%d.%m.%Y")
        lines = copied.split("\n")
        c.equal("the quote's first line", lines[0], "Страхомір: розрахунок платежу ОСЦПВ, " + today)
        c.true("the quote's amount due", "До сплати: 279,39 грн." in lines)
        app.key("c", ["ctrl"])
        c.equal("Ctrl+C: the amount due", app.page.evaluate("navigator.clipboard.readText()", gesture=True), "279,39")
    finally:
        app.close()


def test_locale_separator(site, c):
    """The decimal separator is the browser's locale's."""
    for lang, want in (("uk-UA", "1,5"), ("en-US", "1.5")):
        app = App(site, lang=lang).open()
        try:
            app.pick("K2_CB", 0)
            app.close_boxes()
            c.equal("EK2 under %s" % lang, app.text("EK2"), want)
        finally:
            app.close()


def test_offline(site, c):
    """After one visit the app starts and computes with the server gone."""
    server = browser.Server(site)
    app = App(site, server=server).open()
    try:
        # The worker is active and every file it keeps is in its cache.
        kept = app.page.evaluate("""(async function() {
            await navigator.serviceWorker.ready;
            for (var i = 0; i < 400; i++) {
                var names = await caches.keys();
                for (var n of names) {
                    var keys = await (await caches.open(n)).keys();
                    if (keys.length) return keys.length;
                }
                await new Promise(function(r) { setTimeout(r, 50); });
            }
            return 0;
        })()""", timeout=30)
        c.equal("the files kept on the first visit", kept, 15)
        port = server.port
        server.stop()
        c.equal("the server is gone", _reachable(port), False)
        app.page.call("Page.reload", ignoreCache=False)
        app.wait("document.readyState === 'complete' && document.documentElement.classList.contains('tk-shown')",
                 timeout=20)
        c.equal("the window after the reload", app.text("Tip3"), "III тип")
        c.equal("no box", quote(app), [])
        c.equal("the amount due, offline", app.text("SumaBigL"), "279,39")
    finally:
        app.close()


def test_driver_leaves_nothing(site, c):
    """Nothing of a driver's run outlives it: not when it ends, nor when it is killed."""
    import signal
    import subprocess
    import tempfile
    driver = os.path.join(site, "strahomir-script-web")
    for killed in (False, True):
        tmp = tempfile.mkdtemp(prefix="strahomir-driver-test-")
        env = dict(os.environ, TMPDIR=tmp)
        script = b"date 2026-03-01\nstart\n" + b"click Tip1\nclick Tip3\n" * (2000 if killed else 1) + b"dump\n"
        run = subprocess.Popen([driver], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=env)
        if killed:
            run.stdin.write(script)
            run.stdin.close()
            deadline = time.monotonic() + 20
            while not _browsers_in(tmp) and time.monotonic() < deadline:
                time.sleep(0.05)
            c.true("a browser while the driver runs", _browsers_in(tmp))
            time.sleep(0.5)
            run.send_signal(signal.SIGKILL)
            run.wait()
        else:
            run.communicate(script, timeout=60)
            c.equal("the driver's status", run.returncode, 0)
        deadline = time.monotonic() + 5
        while _browsers_in(tmp) and time.monotonic() < deadline:
            time.sleep(0.05)
        c.equal("processes left after a run %s" % ("killed" if killed else "ended"), _browsers_in(tmp), [])


def _browsers_in(folder):
    """The processes whose command line names FOLDER (the browsers of a run)."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if folder.encode() in f.read():
                    found.append(int(pid))
        except OSError:
            pass
    return found


def _reachable(port):
    import socket
    try:
        socket.create_connection(("127.0.0.1", port), timeout=1).close()
        return True
    except OSError:
        return False


TESTS = [test_box_holds_window_and_handler, test_tab_order, test_captions_inside, test_screen_reader_view, test_phone, test_keys_and_clipboard,
         test_locale_separator, test_offline, test_driver_leaves_nothing]


def run(test, site):
    c = Checks()
    began = time.monotonic()
    try:
        test(site, c)
    except Exception:
        c.failures.extend(traceback.format_exc().strip().splitlines()[-3:])
    return test.__name__, c.failures, time.monotonic() - began


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", action="append")
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    tests = [t for t in TESTS if not args.only or t.__name__ in args.only]
    passed = failed = 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for name, failures, seconds in pool.map(lambda t: run(t, site), tests):
            if failures:
                failed += 1
                print("FAIL %s (%.1f s)" % (name, seconds))
                for f in failures:
                    print("  " + f)
            else:
                passed += 1
                print("PASS %s (%.1f s)" % (name, seconds))
            sys.stdout.flush()
    print("web page: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
