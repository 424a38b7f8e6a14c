#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Renders the browser build in headless Chromium for the README.

    web-screenshot.py [SITE]      (default build-web)

docs/screenshot-web.png: a desktop browser's viewport with a whole quote;
docs/screenshot-web-phone.png: the same quote on a 360 x 800 phone screen
(at two device pixels a CSS pixel). Every choice is made by real input.
"""

import os
import sys

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "web"))

from page import App  # noqa: E402

QUOTE = [("K1_CB", 2), ("K2_CB", 0), ("K3_CB", 1), ("K4_CB", 3), ("K5_CB", 0), ("K6_CB", 0)]


def shoot(site, out, **screen):
    app = App(site, **screen).open()
    try:
        for name, index in QUOTE:
            app.pick(name, index)
        app.close_boxes()
        app.js("document.activeElement && document.activeElement.blur(); window.scrollTo(0, 0)")
        app.page.screenshot(out)
    finally:
        app.close()
    print("wrote", out)


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build-web"))
    docs = os.path.join(root, "docs")
    shoot(site, os.path.join(docs, "screenshot-web.png"), width=760, height=700)
    shoot(site, os.path.join(docs, "screenshot-web-phone.png"), mobile=True, width=360, height=800, scale=2)


if __name__ == "__main__":
    main()
