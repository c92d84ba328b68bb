#!/usr/bin/python3
"""Figures of the browser version, served on 127.0.0.1, in one engine:

- loading, side by side in one browser: the bare page (a copy of the page's
  own HTML without its scripts and its module, from the same server) and the
  page, visited in turn, each visit with nothing cached and no service worker:
  the bare page's first paint, the page's first paint and the moment it is
  ready to pose a question, and their ratio;
- reloads served by the service worker's offline copy;
- the time an input event's handlers take, and from the event to the end
  of them.

  web_bench.py --site DIR [--engine chromium] [--ratio 1|2] [--screen 3840x2160]
               [--visits 15] [--questions 100] [--server nginx|python] [--input-only]
               [--throttle 4] [--first-asks 5]

--screen sets the viewport in CSS pixels (by the engine's screen emulation,
or the window's size in WebKit), which the window fills: a 4K projector's
3840x2160 at ratio 1 draws the graph at about 5 device pixels a pixel.
--throttle slows the page's processor that many times (Chromium's
DevTools Emulation.setCPUThrottlingRate, as Lighthouse's mobile profile
does at 4), as on the budget devices schools hand out.

The input figures' first question is asked as the page becomes ready (the
press sent as the page's data-ready turns 1); --first-asks N visits the
page N times more, nothing cached, asking the first question at ready, and
N times 3 s after it, once the page has been idle.

Every figure comes from the page's own timeline (Performance API: paint
timing, the navigation and resources, the page's "nubirao-ready" mark) or
from performance.now() in listeners on the page, so any engine gives it;
what an engine's automation cannot give is reported as such. The server
sends the two headers that isolate the page, so that performance.now()
counts in microseconds rather than tenths of milliseconds, and, for the
side-by-side visits, Cache-Control: no-store with no sw.js, so that every
visit fetches every file and no worker steps in. Those visits are served by
nginx with the hosting configuration (web/hosting/nginx.conf), as a school
serves the page, where nginx is installed; Python's http.server, which the
other parts use, serves one file at a time per thread under the GIL and
holds back a page of several files more than a bare one.
"""

import argparse
import math
import os
import re
import shutil
import statistics
import sys
import tempfile
import time
import urllib.parse

os.environ["LC_ALL"] = "C.UTF-8"
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "support"))
import browser as web  # noqa: E402
import servers  # noqa: E402
from browser import parse_equation  # noqa: E402

HOSTING = os.path.join(HERE, "..", "web", "hosting", "nginx.conf")
# The program's stand-in: the page's calls of each step, nothing drawn.
STAND_IN = "stand_in_program.js"
PLAIN_PROGRAM = "nubirao-plain.js"

ISOLATED = (
    ("Cross-Origin-Opener-Policy", "same-origin"),
    ("Cross-Origin-Embedder-Policy", "require-corp"),
)
UNCACHED = ISOLATED + (("Cache-Control", "no-store"),)

# What the page's timeline says once it has loaded and painted (null before).
LOAD_FIGURES = """
if (document.readyState !== 'complete') return null;
const paint = Object.fromEntries(performance.getEntriesByType('paint').map(e => [e.name, e.startTime]));
const ready = performance.getEntriesByName('nubirao-ready')[0];
const wantReady = arguments[0];
// Paint entries come a frame after the load; engines without paint timing give none.
const paints = (PerformanceObserver.supportedEntryTypes || []).includes('paint');
if (paints && paint['first-contentful-paint'] === undefined && paint['first-paint'] === undefined) return null;
if (wantReady && !ready && document.documentElement.dataset.ready !== '1') return null;
const navigation = performance.getEntriesByType('navigation')[0];
const resources = performance.getEntriesByType('resource').map(e => ({
    path: new URL(e.name).pathname, start: e.startTime, end: e.responseEnd,
    bytes: e.decodedBodySize, initiator: e.initiatorType}));
return {
    path: location.pathname,
    paint: paint['first-contentful-paint'] ?? paint['first-paint'] ?? null,
    paintKind: paint['first-contentful-paint'] !== undefined ? 'first contentful paint'
             : paint['first-paint'] !== undefined ? 'first paint' : null,
    ready: ready ? ready.startTime : null,
    readyFlag: document.documentElement.dataset.ready === '1',
    domContentLoaded: navigation ? navigation.domContentLoadedEventEnd : null,
    responseEnd: navigation ? navigation.responseEnd : null,
    pageBytes: navigation ? navigation.decodedBodySize : null,
    resources: resources,
    controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
    isolated: self.crossOriginIsolated === true,
};
"""

# Real input events timed in the page: a listener on the window before the
# page's own (capturing) and one after it (bubbling). The page draws into the
# canvas within its handler, so the second sees the finished canvas; whether
# it does is checked once, on a mark.
INPUT_PROBE = """
window.inputTimes = [];
window.readyAt = null;
window.markAt = null;
window.markSeenAtEnd = null;
const targets = {click: 'Command1', pointerdown: 'Picture1'};
for (const type of Object.keys(targets)) {
    let start = 0;
    addEventListener(type, () => { start = performance.now(); }, true);
    addEventListener(type, (e) => {
        const end = performance.now();
        if (e.target.id !== targets[type]) return;
        const ready = performance.getEntriesByName('nubirao-ready')[0];
        inputTimes.push([end - start, end - e.timeStamp, ready ? e.timeStamp - ready.startTime : null]);
        if (markAt) {
            const d = e.target.getContext('2d').getImageData(markAt[0], markAt[1], 1, 1).data;
            markSeenAtEnd = d[0] === 255 && d[1] === 0 && d[2] === 0;
            markAt = null;
        }
    });
}
"""

# Resolves as the page becomes ready (data-ready turns 1), with the time.
AT_READY = """
const root = document.documentElement;
return new Promise((resolve) => {
    const ready = () => root.dataset.ready === '1';
    if (ready()) {
        resolve(performance.now());
        return;
    }
    new MutationObserver((_, observer) => {
        if (ready()) {
            observer.disconnect();
            resolve(performance.now());
        }
    }).observe(root, {attributes: true, attributeFilter: ['data-ready']});
});
"""

# A fixed piece of work timed in the page: how fast its processor runs
# (throttled or not, and whatever else the machine runs).
CPU_PROBE = """
const start = performance.now();
let x = 0;
for (let i = 0; i < 2e6; ++i) x = (x * 31 + i) % 1000003;
return [performance.now() - start, x];
"""

# What the learner does for each question, in order.
STEPS = ("ask", "miss", "mark", "mark", "answer", "again")


class NotMeasurable(Exception):
    """What this engine's automation cannot give."""


def median(values):
    return statistics.median(values) if values else float("nan")


def bare_copy(html):
    """The page's HTML without what starts the program: its scripts, the
    hints that fetch them ahead, and the comment on them."""
    html = re.sub(r"<script\b[^>]*>\s*</script>\n?", "", html)
    html = re.sub(r"<!--.*?-->\n?", "", html, flags=re.S)
    return re.sub(r"<link\b[^>]*\bhref=\"[^\"]*\.js\"[^>]*>\n?", "", html)


def make_folder(site, folder, worker):
    """The built site, with bare.html and stand-in.html (the page with a
    stand-in for its program) beside index.html; without sw.js unless the
    worker is wanted."""
    shutil.copytree(site, folder)
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as page:
        html = page.read()
    bare = bare_copy(html)
    if "<script" in bare or ".js" in bare:
        sys.exit("bench: the bare copy of index.html still loads the program")
    with open(os.path.join(folder, "bare.html"), "w", encoding="utf-8") as page:
        page.write(bare)
    if html.count('src="nubirao.js"') != 1:
        sys.exit("bench: index.html no longer loads nubirao.js once; the stand-in page cannot replace it")
    with open(os.path.join(folder, "stand-in.html"), "w", encoding="utf-8") as page:
        page.write(html.replace('"nubirao.js"', f'"{STAND_IN}"'))
    # Written by the browser build beside the site, with the drill's texts.
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(site)), "bench", STAND_IN), folder)
    if not worker:
        os.remove(os.path.join(folder, "sw.js"))


def navigate(b, url):
    """Opens url without waiting for the page to be ready (the bare page never is)."""
    b.navigate(url)


def loaded(b, url, want_ready):
    """The page's figures once it has loaded (and, if wanted, is ready)."""
    path = urllib.parse.urlsplit(url).path
    def figures(_=None):
        try:
            result = b.js(LOAD_FIGURES, want_ready)
        except Exception:
            return None  # still navigating
        return result if result and result["path"] == path else None

    b.wait_until(figures, f"{path} to load" + (" and be ready" if want_ready else ""))
    return figures()


def clear_caches(b):
    """Nothing is kept between visits: the server forbids storing; Chromium's
    cache is also emptied where its automation allows it."""
    driver = getattr(b, "driver", None)
    if driver is not None and hasattr(driver, "execute_cdp_cmd"):
        driver.execute_cdp_cmd("Network.clearBrowserCache", {})


def uncached_server(folder, work, choice):
    """nginx with the hosting configuration, nothing stored, where it is
    installed (as a school serves the page); else the tests' own server."""
    if choice == "nginx":
        snippet = os.path.join(work, "bench.conf")
        with open(HOSTING, encoding="utf-8") as hosting, open(snippet, "w", encoding="utf-8") as out:
            out.write(hosting.read())
            for name, value in UNCACHED:
                out.write(f'add_header {name} "{value}" always;\n')
        try:
            return servers.Nginx(folder, snippet), "nginx with web/hosting/nginx.conf"
        except servers.Missing as missing:
            print(f"  ({missing}: served by Python's http.server instead)")
    return web.SiteServer(folder, headers=UNCACHED), "Python's http.server"


def throttle(b, rate):
    """The page's processor slowed `rate` times, by Chromium's DevTools."""
    if rate == 1:
        return
    driver = getattr(b, "driver", None)
    if driver is None or not hasattr(driver, "execute_cdp_cmd"):
        raise NotMeasurable("this engine's automation cannot slow its processor")
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})


def open_browser(engine, ratio, screen, rate=1, **options):
    """A browser of the engine at the ratio, its viewport `screen` CSS pixels
    where given, its processor slowed `rate` times; `options` go to its
    driver where it takes them (a Selenium driver's page_load_strategy)."""
    try:
        b = web.start(engine, ratio=ratio, **options)
    except TypeError:  # a driver without those options
        b = web.start(engine, ratio=ratio)
    try:
        if screen:
            b.set_screen(screen[0], screen[1], ratio)
        throttle(b, rate)
    except BaseException:
        b.close()
        raise
    return b


def probe_early(b, probe):
    """Has the browser run `probe` in every document before the page's own
    scripts, where its automation allows it; whether it does."""
    return bool(getattr(b, "on_new_document", lambda _: False)(probe))


def go_until_ready(b, url, probe, early):
    """Opens url and returns as the page becomes ready, with `probe` run in
    it by then (before the page's scripts where `early`), and a Presser."""
    b.go(url)
    presser = Presser(b)
    b.js(AT_READY)
    if not early:
        b.js(probe)
    return presser


def side_by_side(engine, site, ratio, visits, server_choice, screen=None):
    """Bare page and page in turn in one browser: (bare visits, page visits)."""
    with tempfile.TemporaryDirectory(prefix="nubirao-bench-") as work:
        folder = os.path.join(work, "site")
        make_folder(site, folder, worker=False)
        server, served_by = uncached_server(folder, work, server_choice)
        print(f"  served by {served_by}")
        b = open_browser(engine, ratio, screen)
        try:
            # The browser has shown a page of the origin before (a missing
            # one): what is measured is the page, not the browser's own start.
            navigate(b, server.origin + "/warm-up")
            bare, page = [], []
            for _ in range(visits):
                for path, results, want_ready in (("/bare.html", bare, False), ("/", page, True)):
                    clear_caches(b)
                    navigate(b, server.origin + path)
                    results.append(loaded(b, server.origin + path, want_ready))
            return bare, page
        finally:
            b.close()
            server.close()


def worker_reloads(engine, site, ratio, reloads):
    """The page reloaded from the service worker's copy."""
    with tempfile.TemporaryDirectory(prefix="nubirao-bench-") as work:
        folder = os.path.join(work, "site")
        make_folder(site, folder, worker=True)
        server = web.SiteServer(folder, headers=ISOLATED)
        b = web.start(engine, ratio=ratio)
        try:
            navigate(b, server.origin + "/")
            loaded(b, server.origin + "/", True)
            # The worker takes the page it installs from (clients.claim).
            b.wait_until(lambda _=None: b.js("return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"),
                         "the service worker to control the page", timeout=30)
            results = []
            for _ in range(reloads + 1):
                navigate(b, server.origin + "/")
                results.append(loaded(b, server.origin + "/", True))
            results = [r for r in results if r["controlled"]]
            served = sum(size for _, size in server.served)
            return results[-reloads:], served
        finally:
            b.close()
            server.close()


def input_figures(engine, site, ratio, questions, screen=None, stand_in=False, rate=1):
    """Times of each kind of step, as (handler, from the event's time stamp,
    the press's time after the page became ready), and the ratio the graph
    is drawn at; of the page with the program's stand-in where asked."""
    with tempfile.TemporaryDirectory(prefix="nubirao-bench-") as work:
        folder = os.path.join(work, "site")
        make_folder(site, folder, worker=False)
        if stand_in:
            # Engines without WebAssembly fetch the plain program by its
            # name instead: there too the stand-in.
            shutil.copy(os.path.join(folder, STAND_IN), os.path.join(folder, PLAIN_PROGRAM))
        server = web.SiteServer(folder, headers=ISOLATED)
        try:
            return timed_steps(engine, server.origin + ("/stand-in.html" if stand_in else "/"),
                               ratio, questions, screen, stand_in, rate)
        finally:
            server.close()


class Presser:
    """Presses on the window, which fills the viewport (its points scaled),
    each press once the frame of the one before is shown, as a learner's
    come: not timed beside the engine's drawing of the last. Made as the
    page's script has laid the window out: its place is read then, once, so
    that a press at ready is sent without a round trip to the page first."""

    def __init__(self, b):
        self.b = b
        width, height = b.viewport()
        self.scale = min(width / web.FORM_SIZE[0], height / web.FORM_SIZE[1])
        origin = type(b).form_origin(b)
        b.form_origin = lambda: origin

    def press(self, point):
        self.b.press(point[0] * self.scale, point[1] * self.scale)
        self.b.next_frame()

    def ask(self):
        button = web.BOXES["Command1"]
        self.press((button[0] + button[2] / 2, button[1] + button[3] / 2))


def timed_steps(engine, url, ratio, questions, screen, stand_in, rate):
    """input_figures on the page at url, the first question asked as the
    page becomes ready."""
    b = open_browser(engine, ratio, screen, rate, page_load_strategy="none")
    try:
        presser = go_until_ready(b, url, INPUT_PROBE, probe_early(b, INPUT_PROBE))
        for question in range(questions):
            presser.ask()
            _, intercept = parse_equation(b.text("Label2"))
            presser.press(web.lattice_pixel(0, intercept - 1 if intercept > -10 else 1))
            if question == 0:
                x, y = web.lattice_pixel(0, intercept)
                r = ratio * presser.scale
                b.js("markAt = arguments[0]", [int((x - web.SURFACE_LEFT) * r), int((y - web.SURFACE_TOP) * r)])
            for _ in range(4):
                presser.press(web.lattice_pixel(0, intercept))
        if bool(b.js("return self.nubiraoStandIn === true")) != stand_in:
            raise NotMeasurable(f"the page at {url} runs {'the program' if stand_in else 'the stand-in'}")
        recorded = b.js("return inputTimes")
        if len(recorded) != questions * len(STEPS):
            raise NotMeasurable(f"{len(recorded)} input events timed of {questions * len(STEPS)} sent")
        times = {step: [] for step in STEPS}
        for i, figures in enumerate(recorded):
            times[STEPS[i % len(STEPS)]].append(figures)
        loop = median([b.js(CPU_PROBE)[0] for _ in range(3)])
        return times, b.js("return markSeenAtEnd"), ratio * presser.scale, loop
    finally:
        b.close()


def first_asks(engine, site, ratio, screen, rate, visits, delay):
    """The first question's ask in `visits` visits, nothing cached, pressed
    as the page becomes ready or `delay` seconds after it: a list of
    (handler, from the event's time stamp, the press after ready)."""
    with tempfile.TemporaryDirectory(prefix="nubirao-bench-") as work:
        folder = os.path.join(work, "site")
        make_folder(site, folder, worker=False)
        server = web.SiteServer(folder, headers=UNCACHED)
        b = open_browser(engine, ratio, screen, rate, page_load_strategy="none")
        try:
            early = probe_early(b, INPUT_PROBE)
            results = []
            for _ in range(visits):
                clear_caches(b)
                # A new address each visit: go() waits for its document.
                presser = go_until_ready(b, f"{server.origin}/?visit={len(results)}", INPUT_PROBE, early)
                if delay:
                    time.sleep(delay)
                presser.ask()
                recorded = b.js("return inputTimes")
                if len(recorded) != 1:
                    raise NotMeasurable(f"{len(recorded)} input events timed of 1 sent")
                results.append(recorded[0])
            return results
        finally:
            b.close()
            server.close()


HEADER = f"{'median':>9} {'p90':>9} {'p99':>9} {'min':>9} {'max':>9} {'n':>5}"


def percentile(values, share):
    """The value below which `share` of the sorted values lie (nearest rank)."""
    return values[min(len(values) - 1, max(0, math.ceil(len(values) * share) - 1))]


def row(name, values):
    values = sorted(v for v in values if v is not None)
    if not values:
        return f"  {name:<60} not measurable in this engine's automation: no figure on the page's timeline"
    return (f"  {name:<60} {median(values):9.2f} {percentile(values, 0.9):9.2f} {percentile(values, 0.99):9.2f} "
            f"{values[0]:9.2f} {values[-1]:9.2f} {len(values):5d}")


def fetches(visit, name):
    return [r for r in visit["resources"] if r["path"].endswith(name)]


def report_loading(bare, page):
    kinds = {v["paintKind"] for v in bare + page} - {None}
    paint = " / ".join(sorted(kinds)) or "paint"
    print(f"\nLoading, ms from navigation start ({len(page)} visits each, in turn, nothing cached)   {HEADER}")
    print(row(f"bare page ({paint})", [v["paint"] for v in bare]))
    print(row(f"page ({paint})", [v["paint"] for v in page]))
    print(row("page: DOM content loaded (scripts run)", [v["domContentLoaded"] for v in page]))
    print(row("page: nubirao.js (loader and module) fetched", [(fetches(v, "/nubirao.js") or [{}])[0].get("end") for v in page]))
    print(row("page: ready to pose a question (nubirao-ready)", [v["ready"] for v in page]))
    bare_paint = median([v["paint"] for v in bare if v["paint"] is not None])
    ready = median([v["ready"] for v in page if v["ready"] is not None])
    if bare_paint == bare_paint and ready == ready:  # neither is NaN
        # Within one frame at 60 Hz of the bare page's paint, or 1.10 times
        # it, whichever is later.
        goal = max(bare_paint + 16.7, 1.10 * bare_paint)
        print(f"  ready / bare page's paint (medians): {ready / bare_paint:.2f}, "
              f"ready {ready - bare_paint:+.1f} ms after it; goal: ready by {goal:.1f} ms "
              f"(one frame or 1.10 times, whichever is later): {'met' if ready <= goal else 'NOT met'}")
    else:
        print("  ready / bare page's paint: not measurable in this engine's automation: a figure is missing")
    # Per visit: the page against the bare page visited just before it.
    pairs = [p["ready"] / b["paint"] for b, p in zip(bare, page) if p["ready"] and b["paint"]]
    if pairs:
        pairs.sort()
        print(f"  the same per pair of visits: median {median(pairs):.2f}, min {pairs[0]:.2f}, max {pairs[-1]:.2f}")
    twice = [len(fetches(v, "/nubirao.js")) for v in page]
    print(f"  nubirao.js fetched once per visit: {all(n == 1 for n in twice)} (fetches: {sorted(set(twice))})")
    print(f"  visits controlled by a service worker: {sum(v['controlled'] for v in bare + page)} of {len(bare + page)}")
    print(f"  page isolated (microsecond timers): {all(v['isolated'] for v in page)}")
    first = page[0]
    files = [(first["path"], first["pageBytes"])] + [(r["path"], r["bytes"]) for r in first["resources"]]
    total = sum(size or 0 for _, size in files)
    print(f"\nBytes the page loads on a first visit: {total / 1000:.1f} kB (goal at most 150 kB), uncompressed:")
    for name, size in sorted(files, key=lambda f: -(f[1] or 0)):
        print(f"  {name:<60} {(size or 0) / 1000:9.1f} kB")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site")
    parser.add_argument("--engine", default="chromium", choices=sorted(web.ENGINES))
    parser.add_argument("--list-engines", action="store_true", help="print the engines and stop")
    parser.add_argument("--ratio", type=float, default=1)
    parser.add_argument("--screen", help="the viewport, WIDTHxHEIGHT CSS pixels")
    parser.add_argument("--visits", type=int, default=15)
    parser.add_argument("--server", choices=("nginx", "python"), default="nginx",
                        help="the server of the side-by-side visits (nginx falls back to python where missing)")
    parser.add_argument("--questions", type=int, default=100)
    parser.add_argument("--input-only", action="store_true",
                        help="only the input events' figures: no loading, no reloads")
    parser.add_argument("--throttle", type=float, default=1,
                        help="the page's processor slowed this many times (Chromium's DevTools)")
    parser.add_argument("--first-asks", type=int, default=0,
                        help="visits timing the first question alone, at ready and 3 s later")
    arguments = parser.parse_args()
    if arguments.list_engines:
        print(" ".join(web.ENGINES))
        return 0
    if not arguments.site or not os.path.isfile(os.path.join(arguments.site, "index.html")):
        sys.exit(f"no browser build at {arguments.site} (build it: cmake --workflow --preset web)")
    engine, ratio = arguments.engine, arguments.ratio
    screen = tuple(int(v) for v in arguments.screen.split("x")) if arguments.screen else None
    rate = arguments.throttle
    print(f"== {engine}, device pixel ratio {ratio:g}" + (f", viewport {screen[0]}×{screen[1]}" if screen else "")
          + (f", processor {rate:g}× slower" if rate != 1 else ""))

    if not arguments.input_only:
        try:
            bare, page = side_by_side(engine, arguments.site, ratio, arguments.visits, arguments.server, screen)
            report_loading(bare, page)
        except Exception as error:
            print(f"  loading: not measurable in this engine's automation: {str(error).splitlines()[0]}")

        print(f"\nReloads from the service worker's copy, ms from navigation start              {HEADER}")
        try:
            reloads, served = worker_reloads(engine, arguments.site, ratio, 5)
            print(row("page (paint)", [v["paint"] for v in reloads]))
            print(row("page: ready to pose a question", [v["ready"] for v in reloads]))
            print(f"  bytes served on a first visit with the worker's offline copy: {served / 1000:.1f} kB")
        except Exception as error:
            print(f"  not measurable in this engine's automation: {str(error).splitlines()[0]}")

    print(f"\nInput event to the end of its handlers, ms ({arguments.questions} questions)            {HEADER}")
    # Timings move with what else the machine runs: its load, before and after.
    load_before = os.getloadavg()[0]
    try:
        times, finished, drawn_at, loop = input_figures(engine, arguments.site, ratio, arguments.questions, screen,
                                                  rate=rate)
    except Exception as error:
        print(f"  not measurable in this engine's automation: {str(error).splitlines()[0]}")
        return 0
    print(f"  the graph drawn at {drawn_at:.3f} device pixels a pixel of the window; "
          f"load average {load_before:.2f} before, {os.getloadavg()[0]:.2f} after; "
          f"a fixed loop in the page (2e6 steps) {loop:.1f} ms")
    first = times["ask"][0]
    print(row("first ask, pressed at ready, handlers", [first[0]]))
    print(f"    (pressed {first[2]:.1f} ms after the page became ready)" if first[2] is not None else
          "    (the page's ready mark not on its timeline)")
    for step, name in (
        ("ask", "ask (click): clear, grid, texts, controls"),
        ("miss", "press off the line"),
        ("mark", "press on the line: a mark"),
        ("answer", "third press: the answer, button back"),
        ("again", "press after solving: the answer again"),
    ):
        print(row(f"{name}, handlers", [t[0] for t in times[step]]))
        print(row(f"{name}, from the event's time stamp", [t[1] for t in times[step]]))
    presses = [t[0] for step in STEPS if step != "ask" for t in times[step]]
    print(row("every press on the graph, handlers", presses))
    print(f"  the mark is on the canvas when the handler returns: {finished}")

    if arguments.first_asks:
        print(f"\nThe first question alone, {arguments.first_asks} visits each, nothing cached, ms   {HEADER}")
        for delay, name in ((0, "pressed at ready"), (3, "pressed 3 s after ready")):
            try:
                asks = first_asks(engine, arguments.site, ratio, screen, rate, arguments.first_asks, delay)
            except Exception as error:
                print(f"  {name}: not measurable in this engine's automation: {str(error).splitlines()[0]}")
                continue
            print(row(f"first ask, {name}, handlers", [a[0] for a in asks]))
            print(row(f"  the press after ready", [a[2] for a in asks]))
        print(f"  load average {os.getloadavg()[0]:.2f} after")

    # The same steps with the program replaced by a stand-in that makes the
    # same calls to the page and draws nothing: the browser's own share.
    print(f"\nThe same, the page with a stand-in for its program (no drawing), ms       {HEADER}")
    try:
        reference, _, _, _ = input_figures(engine, arguments.site, ratio, arguments.questions, screen, stand_in=True,
                                        rate=rate)
    except Exception as error:
        print(f"  not measurable in this engine's automation: {str(error).splitlines()[0]}")
        return 0
    for step, name in (
        ("ask", "ask: texts, focus to the graph, button hidden"),
        ("mark", "press on the line: the spoken progress"),
        ("answer", "third press: button shown and focused"),
    ):
        print(row(f"{name}, handlers", [t[0] for t in reference[step]]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
