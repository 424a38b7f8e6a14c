#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""make run-web: serves the browser build on 127.0.0.1 and prints its address.

    web-serve.py [--port N] [FOLDER]      (default: port 8680, else a free one; build-web)

Open the address in a browser; the app can then be installed from the
browser's menu, and after that first visit it runs with no connection.
Ctrl+C stops the server.
"""

import argparse
import os
import sys
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "src", "driver", "web"))

import browser  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=8680)
    parser.add_argument("folder", nargs="?", default=os.path.join(root, "build-web"))
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit("web-serve: no web app in %s: run make web first" % args.folder)
    try:
        server = browser.Server(args.folder, args.port)
    except OSError:
        server = browser.Server(args.folder, 0)
    print("Страхомір: %s" % server.url(), flush=True)
    try:
        while True:
            time.sleep(3600)
    except KeyboardInterrupt:
        server.stop()


if __name__ == "__main__":
    main()
