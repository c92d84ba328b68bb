#!/usr/bin/python3
"""Figures of the browser version in headless Chromium, served on 127.0.0.1:
the bytes the page loads, the time from navigation to its first paint, and
the time from an input event to the finished canvas.

  web_bench.py --site DIR [--ratio 1|2] [--loads 5] [--questions 300]

The server sends the two headers that isolate the page, so that
performance.now() counts in microseconds rather than tenths of milliseconds.
"""

import argparse
import os
import statistics
import subprocess
import sys

os.environ["LC_ALL"] = "C.UTF-8"
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser as web  # noqa: E402
from web_test import parse_equation  # noqa: E402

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

# Questions asked and presses made by events dispatched in the page; each
# figure is the time from the dispatch to the handler's return, by which the
# canvas has its new pixels (checked on the first press of each kind).
SYNTHETIC_INPUT = """
const questions = arguments[0];
const ask = document.getElementById('Command1');
const surface = document.getElementById('Picture1');
const label2 = document.getElementById('Label2');
const ratio = window.devicePixelRatio;
const times = {ask: [], miss: [], mark: [], answer: [], again: []};
const px = (x) => Math.floor((x + 10) * 2730 / 201), py = (y) => Math.floor((10 - y) * 2250 / 201);
const red = (x, y) => {
    const d = surface.getContext('2d').getImageData(px(x) * ratio, py(y) * ratio, 1, 1).data;
    return d[0] === 255 && d[1] === 0 && d[2] === 0;
};
const press = (x, y) => {
    const r = surface.getBoundingClientRect();
    const event = new PointerEvent('pointerdown', {
        bubbles: true, cancelable: true, pointerType: 'mouse', isPrimary: true, button: 0, buttons: 1,
        clientX: r.left + px(x) + 0.5, clientY: r.top + py(y) + 0.5});
    const start = performance.now();
    surface.dispatchEvent(event);
    return performance.now() - start;
};
let synchronous = true;
for (let i = 0; i < questions; ++i) {
    let start = performance.now();
    ask.click();
    times.ask.push(performance.now() - start);
    const m = /^y=(?: (-?\\d+)|(-?))x (?:([+-]\\d+))?$/.exec(label2.textContent);
    const a = m[1] !== undefined ? Number(m[1]) : (m[2] === '-' ? -1 : 1), b = Number(m[3] || 0);
    times.miss.push(press(0, b + 1));
    times.mark.push(press(0, b));
    if (i === 0) synchronous = synchronous && red(0, b);
    times.mark.push(press(0, b));
    times.answer.push(press(0, b));
    if (i === 0) synchronous = synchronous && !ask.hidden && red(-10, -10 * a + b) === (Math.abs(-10 * a + b) <= 10);
    times.again.push(press(0, b));
}
return {times, synchronous};
"""

# The time from a real input event's time stamp (when the browser took it)
# to the end of the page's handling of it, noted after the page's own handler.
REAL_INPUT_PROBE = """
window.inputTimes = {click: [], pointerdown: []};
const targets = {click: 'Command1', pointerdown: 'Picture1'};
for (const type of ['click', 'pointerdown']) {
    addEventListener(type, e => {
        if (e.target.id === targets[type]) inputTimes[type].push(performance.now() - e.timeStamp);
    });
}
"""


def median(values):
    return statistics.median(values) if values else float("nan")


def load_once(server, ratio, warm_reloads):
    """A first visit in a fresh browser, then reloads served by the worker."""
    b = web.Browser(ratio=ratio)
    try:
        # The browser has shown a page of the origin before (a missing one):
        # what is measured is the page, not the browser's own start.
        b.driver.get(server.origin + "/warm-up")
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": READY_PROBE})
        b.driver.get(server.origin + "/")
        cold = b.driver.execute_async_script(LOAD_FIGURES)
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
    b = web.Browser(ratio=ratio)
    try:
        b.open(server.origin + "/")
        synthetic = b.driver.execute_script(SYNTHETIC_INPUT, questions)
        b.driver.refresh()
        b.wait_ready()
        b.js(REAL_INPUT_PROBE)
        button = web.BOXES["Command1"]
        for _ in range(max(1, questions // 6)):
            b.press(button[0] + button[2] / 2, button[1] + button[3] / 2)
            _, intercept = parse_equation(b.text("Label2"))
            b.press(*web.lattice_pixel(0, intercept + 1))
            for _ in range(4):
                b.press(*web.lattice_pixel(0, intercept))
        real = b.js("return inputTimes")
        return synthetic, real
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
    parser.add_argument("--questions", type=int, default=300)
    arguments = parser.parse_args()
    if not os.path.isfile(os.path.join(arguments.site, "index.html")):
        sys.exit(f"no browser build at {arguments.site} (build it: cmake --preset web && cmake --build --preset web)")

    version = subprocess.run([web.CHROMIUM, "--version"], capture_output=True, text=True).stdout.strip()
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
    print(f"  reloads controlled by the worker: {sum(w['controlled'] for w in warms)} of {len(warms)}")

    server = web.SiteServer(arguments.site, headers=ISOLATED)
    try:
        synthetic, real = input_figures(server, arguments.ratio, arguments.questions)
    finally:
        server.close()
    times = synthetic["times"]
    print(f"\nInput to finished canvas (ms)                           {'median':>9} {'p90':>9} {'max':>9} {'n':>6}")
    print(row("ask: dispatched click (clear, grid, texts)", times["ask"]))
    print(row("press off the line", times["miss"]))
    print(row("press on the line: a mark", times["mark"]))
    print(row("third press: the answer", times["answer"]))
    print(row("press after solving: the answer again", times["again"]))
    print(f"  canvas finished when the handler returns: {synthetic['synchronous']}")
    print(row("ask: real click, from the event's time stamp", real["click"]))
    print(row("press: real mouse, from the event's time stamp", real["pointerdown"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
