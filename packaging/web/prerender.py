#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Puts the window, as the program opens it, into the page's markup.

    prerender.py SITE

Runs SITE's page in headless Chromium, takes the markup of the window once
the program has shown it, and writes it into SITE/index.html in place of the
marker <!-- window -->: the browser then paints the window with the page,
before the WebAssembly has loaded, and the program's own window takes its
place as soon as it is built. The copy takes no input and is hidden from
screen readers; nothing of it is ever read by the program.
"""

import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "src", "driver", "web"))

import browser  # noqa: E402

MARKER = "<!-- window -->"


def main():
    site = sys.argv[1]
    index = os.path.join(site, "index.html")
    with open(index, encoding="utf-8") as f:
        html = f.read()
    if MARKER not in html:
        return 0
    server = browser.Server(site)
    page = browser.Browser(extra_args=["--lang=uk-UA"])
    try:
        page.call("Emulation.setLocaleOverride", locale="uk-UA")
        page.call("Network.setBypassServiceWorker", bypass=True)
        page.navigate(server.url("index.html"), ready="document.documentElement.classList.contains('tk-shown')")
        markup = page.evaluate("""(function() {
            var form = document.querySelector('#tk-window .tk-form').cloneNode(true);
            form.querySelectorAll('.tk-popup').forEach(function(p) { p.remove(); });
            form.querySelectorAll('*').forEach(function(e) {
                ['id', 'tabindex', 'title', 'data-tk', 'data-control', 'role', 'aria-label', 'aria-pressed',
                 'aria-checked', 'aria-live', 'aria-atomic', 'aria-controls', 'aria-expanded', 'aria-autocomplete',
                 'aria-keyshortcuts', 'aria-valuenow', 'aria-valuemin', 'aria-valuemax', 'aria-valuetext',
                 'aria-hidden', 'aria-disabled'].forEach(function(a) { e.removeAttribute(a); });
                if (e.tagName === 'INPUT') e.setAttribute('value', e.value);
            });
            form.querySelectorAll('.tk-unseen').forEach(function(u) { u.remove(); });
            form.removeAttribute('role');
            form.removeAttribute('aria-label');
            form.style.transform = '';
            form.classList.add('tk-first');
            form.setAttribute('aria-hidden', 'true');
            form.setAttribute('inert', '');
            return form.outerHTML;
        })()""")
    finally:
        page.close()
        server.stop()
    markup = re.sub(r"\s+style=\"\"", "", markup)
    with open(index, "w", encoding="utf-8") as f:
        f.write(html.replace(MARKER, markup))
    return 0


if __name__ == "__main__":
    sys.exit(main())
