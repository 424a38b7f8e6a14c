#!/usr/bin/env python3
# SPDX-FileCopyrightText: The Strahomir authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where the browser build's start-up goes, from Chromium's own tracing.

    web-profile.py [--runs 9] [--top 0] [--untraced] [--lang uk-UA] [SITE ...]      (default build-web)

Loads each SITE's page as make bench-web does (a fresh navigation, the HTTP
cache and the service worker bypassed), by turns, tracing the page's main
thread over the DevTools protocol. For every run it takes the steps of the
start-up from the page's Module hooks (the script fetched, the WebAssembly
instantiated, the window built and shown, the frame after it) and, between
them, the time the main thread spent in each kind of work the trace names:
the WebAssembly's functions compiled on their first call, JavaScript
compiled, style, layout, paint, the parser, garbage collection. Medians over
the runs. With --top N it also lists the N longest first-call compilations
of the last run (function numbers; names when the WebAssembly has them, as
a build linked with --profiling-funcs does).

Tracing slows the page down; --untraced takes the steps alone, untraced.
--lang runs the browser in that locale (its decimal separator is the
program's; the page's first picture of the window is taken in uk-UA).

Nothing here is timed by the program itself: the hooks are the page's
Module object, set by this script before the page's own scripts run.
"""

import argparse
import collections
import os
import statistics
import sys
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "src", "driver", "web"))

import browser  # noqa: E402

# Marks in the page's timeline: the user timing marks land in the trace.
PROBE = """
window.__steps = {};
function __step(name) {
  if (name in window.__steps) return;
  window.__steps[name] = performance.now();
  performance.mark('strahomir:' + name);
}
var hooks = {
  preRun: [function() { __step('instantiated'); }],
  onWindowShown: function() {
    __step('shown');
    requestAnimationFrame(function() { requestAnimationFrame(function() { __step('frame'); }); });
  },
};
// The page's own Module object, if it makes one, gets the hooks too.
var own = null;
Object.defineProperty(window, 'Module', {configurable: true, get: function() { return own || hooks; },
                                         set: function(m) { own = Object.assign(m, hooks); }});
"""

CATEGORIES = ",".join(["devtools.timeline", "v8", "v8.wasm", "blink.user_timing", "disabled-by-default-v8.compile",
                       "disabled-by-default-devtools.timeline"])

# The trace's events, by the kind of work they are. Events nest: each kind
# counts its outermost events only.
KINDS = {
    "WebAssembly compiled at first call": ("wasm.CompileLazy",),
    "JavaScript compiled": ("V8.CompileCode", "V8.ParseFunction", "V8.CompileIgnition", "v8.compile",
                            "V8.CompileLazy"),
    "style": ("UpdateLayoutTree",),
    "layout": ("Layout",),
    "paint and its lifecycle": ("PrePaint", "Paint", "Layerize", "Commit"),
    "parser": ("ParseHTML",),
    "garbage collection": ("MinorGC", "MajorGC", "V8.GC_SCAVENGER", "BlinkGC.AtomicPhase"),
}

STEPS = ["instantiated", "shown", "frame"]


def trace_run(page, url, traced=True):
    page.navigate("about:blank", ready="true")
    if traced:
        page.call("Tracing.start", categories=CATEGORIES, transferMode="ReportEvents")
    page.navigate(url, ready="window.__steps && window.__steps.frame > 0")
    steps = page.evaluate("window.__steps")
    resources = page.evaluate("""(function() {
        var r = {};
        performance.getEntriesByType('resource').forEach(function(e) {
          var n = e.name.split('/').pop();
          if (n === 'strahomir.js' || n === 'strahomir.wasm') r[n] = e.responseEnd;
        });
        return r;
    })()""")
    events = []
    if not traced:
        return steps, resources, events
    page.call("Tracing.end")
    deadline = time.monotonic() + 30
    while True:
        message = page._read_message(deadline)
        if message.get("method") == "Tracing.dataCollected":
            events += message["params"]["value"]
        elif message.get("method") == "Tracing.tracingComplete":
            break
    return steps, resources, events


def spans(events):
    """The main thread's marks (microseconds) and its complete events."""
    marks = {e["name"].split(":", 1)[1]: e["ts"] for e in events if e.get("name", "").startswith("strahomir:")}
    main = next(((e["pid"], e["tid"]) for e in events if e.get("name") == "strahomir:instantiated"), None)
    work = [e for e in events if (e.get("pid"), e.get("tid")) == main and e.get("ph") == "X"]
    return marks, work


def kind_times(work, begin, end):
    """Milliseconds of each kind of work between BEGIN and END, outermost events only."""
    of_kind = {name: kind for kind, names in KINDS.items() for name in names}
    times = collections.Counter()
    counts = collections.Counter()
    open_until = {}
    for e in sorted(work, key=lambda e: (e["ts"], -e.get("dur", 0))):
        kind = of_kind.get(e["name"])
        if not kind or not begin <= e["ts"] < end:
            continue
        if e["ts"] < open_until.get(kind, 0):
            continue
        open_until[kind] = e["ts"] + e.get("dur", 0)
        times[kind] += e.get("dur", 0) / 1000
        counts[kind] += 1
    return times, counts


def names_of(wasm):
    """Function numbers to names from the WebAssembly's name section, if it has one."""
    data = open(wasm, "rb").read()

    def leb(i):
        n = shift = 0
        while True:
            b = data[i]
            i += 1
            n |= (b & 0x7F) << shift
            shift += 7
            if b < 0x80:
                return n, i

    names, i = {}, 8
    while i < len(data):
        section = data[i]
        size, i = leb(i + 1)
        end = i + size
        if section == 0:
            length, j = leb(i)
            if data[j:j + length] == b"name":
                j += length
                while j < end:
                    sub = data[j]
                    sub_size, j = leb(j + 1)
                    if sub == 1:
                        count, k = leb(j)
                        for _ in range(count):
                            index, k = leb(k)
                            length, k = leb(k)
                            names[index] = data[k:k + length].decode(errors="replace")
                            k += length
                    j += sub_size
        i = end
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--top", type=int, default=0)
    parser.add_argument("--untraced", action="store_true")
    parser.add_argument("--lang")
    parser.add_argument("sites", nargs="*", default=[os.path.join(root, "build-web")])
    args = parser.parse_args()
    servers = [browser.Server(site) for site in args.sites]
    page = browser.Browser(extra_args=["--lang=" + args.lang] if args.lang else [])
    results = {site: collections.defaultdict(list) for site in args.sites}
    last = {}
    try:
        if args.lang:
            page.call("Emulation.setLocaleOverride", locale=args.lang)
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.call("Network.setBypassServiceWorker", bypass=True)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        for run in range(args.runs + 1):
            for site, server in zip(args.sites, servers):
                steps, resources, events = trace_run(page, server.url("index.html"), not args.untraced)
                if run == 0:  # the browser and the server warm up
                    continue
                r = results[site]
                r["script fetched"].append(resources.get("strahomir.js", 0))
                r["WebAssembly fetched"].append(resources.get("strahomir.wasm", 0))
                for s in STEPS:
                    r[s].append(steps[s])
                if args.untraced:
                    continue
                marks, work = spans(events)
                bounds = [("before the WebAssembly is instantiated", 0, marks["instantiated"]),
                          ("building the window (main)", marks["instantiated"], marks["shown"]),
                          ("the frame after", marks["shown"], marks["frame"])]
                for label, begin, end in bounds:
                    times, counts = kind_times(work, begin, end)
                    for kind in KINDS:
                        r[(label, kind)].append(times[kind])
                        r[(label, kind, "n")].append(counts[kind])
                last[site] = (marks, work)
    finally:
        page.close()
        for server in servers:
            server.stop()

    def median(values):
        return statistics.median(values) if values else 0

    for site in args.sites:
        r = results[site]
        print("%s, %d runs, medians:" % (site, args.runs))
        print("  steps (ms since navigation):")
        for s in ["script fetched", "WebAssembly fetched"] + STEPS:
            print("    %-36s %7.1f" % (s, median(r[s])))
        print("    %-36s %7.1f" % ("building the window", median([b - a for a, b in zip(r["instantiated"], r["shown"])])))
        print("    %-36s %7.1f" % ("the frame after", median([b - a for a, b in zip(r["shown"], r["frame"])])))
        for label in [] if args.untraced else ["before the WebAssembly is instantiated", "building the window (main)",
                                               "the frame after"]:
            print("  %s, main thread (traced, so slower):" % label)
            for kind in KINDS:
                t = median(r[(label, kind)])
                if t >= 0.05:
                    print("    %-36s %7.1f ms  %5d events" % (kind, t, median(r[(label, kind, "n")])))
        if args.top and site in last:
            marks, work = last[site]
            names = names_of(os.path.join(site, "strahomir.wasm"))
            lazy = [e for e in work if e["name"] == "wasm.CompileLazy" and marks["instantiated"] <= e["ts"] < marks["shown"]]
            print("  the %d longest first-call compilations of the last run:" % args.top)
            for e in sorted(lazy, key=lambda e: -e.get("dur", 0))[:args.top]:
                index = e.get("args", {}).get("func_index")
                print("    %6.2f ms  %s" % (e["dur"] / 1000, names.get(index, "function %s" % index)[:100]))
        print()
    return 0


if __name__ == "__main__":
    sys.exit(main())
