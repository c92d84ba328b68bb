#!/usr/bin/python3
"""Figures of the browser version in headless Chromium, served on 127.0.0.1:
the bytes the page loads, the time from navigation to its first paint, and
the time from an input event to the finished canvas.

  web_bench.py --site DIR [--ratio 1|2] [--loads 5] [--questions 100]

The server sends the two headers that isolate the page, so that
performance.now() counts in microseconds rather than tenths of milliseconds.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

os.environ["LC_ALL"] = "C.UTF-8"
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
import browser as web  # noqa: E402
from browser import parse_equation  # noqa: E402
from chromium import CHROMIUM  # noqa: E402

ISOLATED = (
    ("Cross-Origin-Opener-Policy", "same-origin"),
    ("Cross-Origin-Embedder-Policy", "require-corp"),
)

# Notes when the page says it is ready, before any script of the page runs.
READY_PROBE = """
new MutationObserver((_, observer) => {
    if (document.documentElement && document.documentElement.dataset.ready === '1') {
        window.readyAt = performance.now();
        observer.disconnect();
    }
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-ready']});
"""

LOAD_FIGURES = """
const done = arguments[0];
const paints = () => Object.fromEntries(performance.getEntriesByType('paint').map(e => [e.name, e.startTime]));
const wait = () => {
    const p = paints();
    if (p['first-contentful-paint'] === undefined || document.readyState !== 'complete') {
        requestAnimationFrame(wait);
        return;
    }
    const navigation = performance.getEntriesByType('navigation')[0];
    const files = [[location.pathname, navigation.decodedBodySize]].concat(
        performance.getEntriesByType('resource').map(e => [new URL(e.name).pathname, e.decodedBodySize]));
    done({
        firstPaint: p['first-paint'], firstContentfulPaint: p['first-contentful-paint'],
        ready: window.readyAt, domContentLoaded: navigation.domContentLoadedEventEnd,
        load: navigation.loadEventEnd, files: files,
        controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
        isolated: self.crossOriginIsolated,
    });
};
wait();
"""

# Real input events (the DevTools protocol's mouse events) timed in the page:
# a listener on the window before the page's own (capturing) and one after it
# (bubbling). The page draws into the canvas within its handler, so the second
# sees the finished canvas; whether it does is checked once, on a mark.
INPUT_PROBE = """
window.inputTimes = [];
window.markAt = null;
window.markSeenAtEnd = null;
const targets = {click: 'Command1', pointerdown: 'Picture1'};
for (const type of Object.keys(targets)) {
    let start = 0;
    addEventListener(type, () => { start = performance.now(); }, true);
    addEventListener(type, (e) => {
        const end = performance.now();
        if (e.target.id !== targets[type]) return;
        inputTimes.push([end - start, end - e.timeStamp]);
        if (markAt) {
            const d = e.target.getContext('2d').getImageData(markAt[0], markAt[1], 1, 1).data;
            markSeenAtEnd = d[0] === 255 && d[1] === 0 && d[2] === 0;
            markAt = null;
        }
    });
}
"""

# What the learner does for each question, in order.
STEPS = ("ask", "miss", "mark", "mark", "answer", "again")


def median(values):
    return statistics.median(values) if values else float("nan")


# The browser's floor: a page of the window's size and colour with one text.
BARE_PAGE = """<!DOCTYPE html><html lang="ja"><meta charset="utf-8"><title>bare</title>
<style>html{background:#c0ffc0}body{margin:0;min-height:100vh;display:grid;place-items:center}
main{width:287px;height:420px;background:#c0ffc0;font-size:24px}</style><main>出題</main></html>
"""


def load_once(server, ratio, warm_reloads, worker=True):
    """A first visit in a fresh browser, then reloads (served by the worker)."""
    b = web.Browser(ratio=ratio)
    try:
        # The browser has shown a page of the origin before (a missing one):
        # what is measured is the page, not the browser's own start.
        b.driver.get(server.origin + "/warm-up")
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": READY_PROBE})
        b.driver.get(server.origin + "/")
        cold = b.driver.execute_async_script(LOAD_FIGURES)
        if worker:
            b.driver.execute_async_script(
                "const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true));"
            )
        warm = []
        for _ in range(warm_reloads):
            b.driver.refresh()
            warm.append(b.driver.execute_async_script(LOAD_FIGURES))
        return cold, warm
    finally:
        b.close()


def input_figures(server, ratio, questions):
    """Times of each kind of step, as (handler, from the event's time stamp)."""
    b = web.Browser(ratio=ratio)
    try:
        b.open(server.origin + "/")
        b.js(INPUT_PROBE)
        button = web.BOXES["Command1"]
        for question in range(questions):
            b.press(button[0] + button[2] / 2, button[1] + button[3] / 2)
            _, intercept = parse_equation(b.text("Label2"))
            b.press(*web.lattice_pixel(0, intercept - 1 if intercept > -10 else 1))
            if question == 0:
                x, y = web.lattice_pixel(0, intercept)
                b.js("markAt = arguments[0]", [(x - web.SURFACE_LEFT) * ratio, (y - web.SURFACE_TOP) * ratio])
            for _ in range(4):
                b.press(*web.lattice_pixel(0, intercept))
        times = {step: [] for step in STEPS}
        for i, figures in enumerate(b.js("return inputTimes")):
            times[STEPS[i % len(STEPS)]].append(figures)
        return times, b.js("return markSeenAtEnd")
    finally:
        b.close()


def row(name, values, unit="ms"):
    values = sorted(values)
    if not values:
        return f"  {name:<52} {'—':>9}"
    p90 = values[min(len(values) - 1, int(len(values) * 0.9))]
    return f"  {name:<52} {median(values):9.3f} {p90:9.3f} {values[-1]:9.3f} {len(values):6d}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--ratio", type=int, default=1)
    parser.add_argument("--loads", type=int, default=5)
    parser.add_argument("--questions", type=int, default=100)
    arguments = parser.parse_args()
    if not os.path.isfile(os.path.join(arguments.site, "index.html")):
        sys.exit(f"no browser build at {arguments.site} (build it: cmake --preset web && cmake --build --preset web)")

    version = subprocess.run([CHROMIUM, "--version"], capture_output=True, text=True).stdout.strip()
    print(f"== {version}, headless, device pixel ratio {arguments.ratio}")

    # Loading: every first visit in a fresh browser and profile.
    colds, warms, served = [], [], []
    for _ in range(arguments.loads):
        server = web.SiteServer(arguments.site, headers=ISOLATED)
        try:
            cold, warm = load_once(server, arguments.ratio, warm_reloads=2)
            colds.append(cold)
            warms.extend(warm)
            served.append(sum(size for _, size in server.served))
        finally:
            server.close()

    bare_colds, bare_warms = [], []
    with tempfile.TemporaryDirectory() as bare:
        with open(os.path.join(bare, "index.html"), "w", encoding="utf-8") as page:
            page.write(BARE_PAGE)
        for _ in range(arguments.loads):
            server = web.SiteServer(bare, headers=ISOLATED)
            try:
                cold, warm = load_once(server, arguments.ratio, warm_reloads=2, worker=False)
                bare_colds.append(cold)
                bare_warms.extend(warm)
            finally:
                server.close()

    files = colds[0]["files"]
    page_bytes = sum(size for _, size in files)
    print(f"Bytes the page loads on a first visit: {page_bytes / 1000:.1f} kB "
          f"(goal at most 150 kB), uncompressed:")
    for name, size in sorted(files, key=lambda f: -f[1]):
        print(f"  {name:<52} {size / 1000:9.1f} kB")
    print(f"Bytes served on a first visit with the worker's offline copy: {median(served) / 1000:.1f} kB")
    print(f"Page isolated (microsecond timers): {colds[0]['isolated']}")

    print(f"\nLoading (ms from navigation)                            {'median':>9} {'p90':>9} {'max':>9} {'n':>6}")
    for key, name in (
        ("firstPaint", "first paint"),
        ("firstContentfulPaint", "first contentful paint"),
        ("domContentLoaded", "DOM content loaded"),
        ("ready", "ready (module loaded, data-ready)"),
        ("load", "load event end"),
    ):
        print(row(f"{name}, first visit", [c[key] for c in colds if c[key] is not None]))
        print(row(f"{name}, again (worker's copy)", [w[key] for w in warms if w[key] is not None]))
        if key in ("firstPaint", "firstContentfulPaint"):
            print(row(f"{name}, bare page, first visit", [c[key] for c in bare_colds]))
            print(row(f"{name}, bare page, again", [w[key] for w in bare_warms]))
    print(f"  reloads controlled by the worker: {sum(w['controlled'] for w in warms)} of {len(warms)}")

    server = web.SiteServer(arguments.site, headers=ISOLATED)
    try:
        times, finished = input_figures(server, arguments.ratio, arguments.questions)
    finally:
        server.close()
    print(f"\nInput to finished canvas (ms), real mouse events      {'median':>9} {'p90':>9} {'max':>9} {'n':>6}")
    for step, name in (
        ("ask", "ask (click): clear, grid, texts"),
        ("miss", "press off the line"),
        ("mark", "press on the line: a mark"),
        ("answer", "third press: the answer"),
        ("again", "press after solving: the answer again"),
    ):
        print(row(f"{name}, handler", [t[0] for t in times[step]]))
        print(row(f"{name}, from the event's time stamp", [t[1] for t in times[step]]))
    print(f"  the mark is on the canvas when the handler returns: {finished}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
