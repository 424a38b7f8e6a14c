# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""The app's page in a headless Chromium, worked as a person works it.

Every action is the browser's own trusted input (the DevTools Input domain);
the page is only read, never made to act: controls are found by the name
the web backend gives each element (data-control).
"""

import json
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "src", "driver", "web"))

import browser  # noqa: E402


class App:
    def __init__(self, site, lang="uk-UA", mobile=False, width=760, height=720, scale=1, server=None):
        self.own_server = server is None
        self.server = server or browser.Server(site)
        extra = ["--lang=" + lang]
        self.page = browser.Browser(width=width, height=height, mobile=mobile, scale=scale, extra_args=extra)
        self.page.call("Emulation.setLocaleOverride", locale=lang)
        self.mobile = mobile

    def open(self, path="index.html"):
        self.page.navigate(self.server.url(path), ready="document.documentElement.classList.contains('tk-shown')")
        return self

    def close(self):
        self.page.close()
        if self.own_server:
            self.server.stop()

    # -- reading -----------------------------------------------------------

    def js(self, expression):
        return self.page.evaluate(expression)

    def element(self, name, part=""):
        return "document.querySelector('[data-control=%s]')%s" % (json.dumps(name), part)

    def attr(self, name, attribute, part=""):
        return self.js("%s.getAttribute(%s)" % (self.element(name, part), json.dumps(attribute)))

    def text(self, name):
        """What the control shows: a label's or button's caption, a field's value."""
        return self.js("(function(e){ var i = e.querySelector('input') || (e.tagName === 'INPUT' ? e : null);"
                       " return i ? i.value : e.querySelector('span').textContent; })(%s)" % self.element(name))

    def focused(self):
        """The name of the control that holds the keyboard focus, or None."""
        return self.js("(function(e){ e = e && e.closest('[data-control]'); return e ? e.dataset.control : null; })"
                       "(document.activeElement)")

    def box(self):
        """The open box's title and text, or None."""
        return self.js("(function(b){ return b ? [b.querySelector('.tk-box-title').textContent,"
                       " b.querySelector('.tk-box-text').textContent] : null; })(document.getElementById('tk-box'))")

    def centre(self, selector):
        r = self.js("(function(e){ var r = e.getBoundingClientRect();"
                    " return [r.left + r.width / 2, r.top + r.height / 2]; })(%s)" % selector)
        return r[0], r[1]

    # -- acting ------------------------------------------------------------

    def press_at(self, x, y, button="left"):
        if self.mobile:
            self.page.tap(x, y)
        else:
            self.page.click(x, y, button)

    def click(self, name, part=""):
        self.press_at(*self.centre(self.element(name, part)))

    def pick(self, name, index):
        self.click(name, ".querySelector('.tk-list-arrow')")
        row = "document.getElementById('tk-popup-' + %s.dataset.tk + '-%d')" % (self.element(name), index)
        self.js("%s.scrollIntoView({block: 'nearest'})" % row)
        self.press_at(*self.centre(row))

    def close_box(self):
        self.press_at(*self.centre("document.getElementById('tk-box-ok')"))

    def close_boxes(self):
        seen = []
        while True:
            b = self.box()
            if not b:
                return seen
            seen.append(b)
            self.close_box()

    def key(self, name, modifiers=()):
        self.page.key(name, modifiers)

    def wait(self, expression, timeout=10):
        deadline = time.monotonic() + timeout
        while not self.js(expression):
            if time.monotonic() > deadline:
                raise AssertionError("still not so after %d s: %s" % (timeout, expression))
            time.sleep(0.02)


class Checks:
    """Collects the failed checks of one test."""

    def __init__(self):
        self.failures = []

    def equal(self, what, got, want):
        if got != want:
            self.failures.append("%s: %r, want %r" % (what, got, want))

    def true(self, what, value):
        if not value:
            self.failures.append(what)
