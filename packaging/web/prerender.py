#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Puts the window, as the program opens it, into the page's markup.

    prerender.py SITE

Runs SITE's page in headless Chromium, takes the markup the program wrote its
window with once it has shown it, and writes it into SITE/index.html in place
of the marker <!-- window -->: the browser then paints the window with the
page, before the WebAssembly has loaded. The copy takes no input and is
hidden from screen readers until the program has started, which then takes
it over as its window, already laid out by the browser: every control whose
markup it writes as the copy has it (the digest of each control's markup is
kept with the copy), and its own element in place of any other.
"""

import os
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
            var form = TK.form, style = form.getAttribute('style').replace(/transform:[^;]*;?/, '').trim();
            return '<div class="tk-form tk-first" style="' + TK.html(style) + '" data-markup="' +
                TK.markupParts.map(TK.hash).join(' ') + '" aria-hidden="true" inert>' + TK.markupParts.join('') +
                '</div>';
        })()""")
    finally:
        page.close()
        server.stop()
    with open(index, "w", encoding="utf-8") as f:
        f.write(html.replace(MARKER, markup))
    return 0


if __name__ == "__main__":
    sys.exit(main())
