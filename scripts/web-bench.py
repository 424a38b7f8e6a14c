#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""make bench-web: the browser build's start-up and the bytes of a first visit.

    web-bench.py [--runs 21] [--lang LOCALE] [SITE]        (default build-web)

Start-up: from navigation to the first frame painted with the window in it
(the page's markup carries the window as it opens, so that is the frame of
the page's markup), and, for the app, to the first frame of the program's
own window, which takes input,
for the app's page and for a static page holding the same elements (the
window's markup as the app builds it, with the same stylesheet and no
script), in alternating runs in one browser, the HTTP cache and the service
worker bypassed so that every run loads everything from the server on
127.0.0.1. Medians and their ratio; the goal is at most 1.5.

Each --lang runs the browser in that locale, in turn; by default its own
(en-US here), then uk-UA. The page's first picture of the window is taken in
uk-UA, whose decimal comma the program then writes too, so that it takes the
picture over whole; elsewhere it writes its number texts anew.

Bytes: every file the first visit fetches (the page, the service worker and
what it keeps, the manifest's icons), each gzipped at level 9 as a server
would send it; the goal is at most 300 KB.
"""

import argparse
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "src", "driver", "web"))

import browser  # noqa: E402

# Marks the first frame in which the window stands on the page: the frame
# after the one whose callback first finds it shown has been painted.
PAINT_PROBE = """
(function() {
  function look() {
    var form = document.querySelector('#tk-window .tk-form');
    if (form && !form.hidden && form.offsetWidth > 0 && !window.__painted) {
      requestAnimationFrame(function() { window.__painted = performance.now(); });
    }
    if (document.documentElement.classList.contains('tk-shown') && !window.__ready) {
      requestAnimationFrame(function() { window.__ready = performance.now(); });
    }
    // The app's page goes on until its program's window is up; the page
    // is known only once it has been read to the end.
    var app = document.readyState === 'loading' || document.querySelector('script[src="strahomir.js"]');
    if (!window.__painted || (app && !window.__ready)) requestAnimationFrame(look);
  }
  requestAnimationFrame(look);
})();
"""


def static_page(page, server, site):
    """The window's markup as the app builds it, on a page with no script."""
    page.navigate(server.url("index.html"), ready="document.documentElement.classList.contains('tk-shown')")
    markup = page.evaluate("document.getElementById('tk-window').outerHTML")
    count = page.evaluate("document.querySelectorAll('#tk-window *').length")
    html = ("<!DOCTYPE html>\n<html lang=\"uk\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>Страхомір</title>\n<link rel=\"stylesheet\" href=\"strahomir.css\">\n</head>\n<body>\n"
            "%s\n</body>\n</html>\n" % markup)
    with open(os.path.join(site, "static.html"), "w", encoding="utf-8") as f:
        f.write(html)
    return count


def start_up(page, url, ready="window.__painted > 0"):
    page.navigate("about:blank", ready="true")
    page.navigate(url, ready=ready)
    return page.evaluate("[window.__painted, window.__ready || 0]")


def first_visit_bytes(site):
    """Every file a first visit fetches, and each one's gzipped size."""
    page = browser.Browser()
    server = browser.Server(site)
    try:
        page.call("Network.enable")
        page.navigate(server.url("index.html"), ready="document.documentElement.classList.contains('tk-shown')")
        page.evaluate("navigator.serviceWorker.ready.then(function() { return caches.keys(); })"
                      ".then(function(k) { return caches.open(k[0]); }).then(function(c) { return c.keys(); })"
                      ".then(function(r) { return r.length; })", timeout=30)
        time.sleep(0.5)
        page.call("Runtime.evaluate", expression="1")
        urls = set()
        for event in page.events:
            if event.get("method") == "Network.requestWillBeSent":
                urls.add(event["params"]["request"]["url"])
        # The service worker's own fetches go past the page's network log.
        with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
            sw = f.read()
        kept = sw.split("var FILES = [", 1)[1].split("];", 1)[0]
        files = {"sw.js"} | {name.strip().strip("'") for name in kept.split(",")}
        for url in urls:
            if url.startswith(server.url()):
                files.add(url[len(server.url()):].split("?")[0])
        sizes = {}
        for name in sorted(files):
            path = os.path.join(site, name if name not in ("", "./") else "index.html")
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    data = f.read()
                # A server sends a PNG as it is: it packs no further.
                packed = len(gzip.compress(data, 9))
                if name.endswith(".png"):
                    packed = min(packed, len(data))
                sizes["index.html" if name in ("", "./") else name] = (len(data), packed)
        return sizes
    finally:
        page.close()
        server.stop()


def start_ups(site, runs, lang):
    """The start-up medians in the browser's LANG (None: its own): the app's
    first frame, its program's window, the static page's first frame."""
    server = browser.Server(site)
    page = browser.Browser(extra_args=["--lang=" + lang] if lang else [])
    try:
        if lang:
            page.call("Emulation.setLocaleOverride", locale=lang)
        elements = static_page(page, server, site)
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.call("Network.setBypassServiceWorker", bypass=True)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=PAINT_PROBE)
        app, ready, static = [], [], []
        live = "window.__painted > 0 && window.__ready > 0"
        for _ in range(2):  # warm the browser and the server up
            start_up(page, server.url("index.html"), live)
            start_up(page, server.url("static.html"))
        for _ in range(runs):
            painted, shown = start_up(page, server.url("index.html"), live)
            app.append(painted)
            ready.append(shown)
            static.append(start_up(page, server.url("static.html"))[0])
    finally:
        page.close()
        server.stop()
    a, s = statistics.median(app), statistics.median(static)
    print("web start-up, navigation to the first frame with the window, %d runs each, alternating, in %s:" %
          (runs, lang or "the browser's own locale"))
    print("  app page     median %7.1f ms  (min %.1f, max %.1f)" % (a, min(app), max(app)))
    print("  static page  median %7.1f ms  (min %.1f, max %.1f)  %d elements in the window" %
          (s, min(static), max(static), elements))
    print("  ratio %.2f (goal <= 1.5)" % (a / s))
    r = statistics.median(ready)
    print("  the program's own window, taking input: median %.1f ms, %.2f x the static page" % (r, r / s))
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--lang", action="append")
    parser.add_argument("site", nargs="?", default=os.path.join(root, "build-web"))
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("web-bench: no web app in %s: run make web first" % args.site)

    work = tempfile.mkdtemp(prefix="strahomir-bench-web-")
    site = os.path.join(work, "site")
    shutil.copytree(args.site, site, ignore=shutil.ignore_patterns("CMakeFiles", "*.o", "*.a", "Testing", "tests",
                                                                     "src", "packaging"))
    for lang in args.lang or [None, "uk-UA"]:
        start_ups(site, args.runs, lang)

    sizes = first_visit_bytes(site)
    shutil.rmtree(work, ignore_errors=True)
    print("first visit, every file fetched, gzipped -9 (a PNG as it is):")
    total = 0
    for name, (raw, packed) in sizes.items():
        print("  %-28s %9d bytes %8d gzipped" % (name, raw, packed))
        total += packed
    print("  %-28s %9s       %8d gzipped = %.1f KB (goal <= 300 KB)" % ("all", "", total, total / 1000))
    return 0


if __name__ == "__main__":
    sys.exit(main())
