#!/usr/bin/python3
"""ヌビラオ in headless Chromium while the pixel ratio changes (the page
zoomed, the window moved to another screen), emulated through DevTools: with
a question open and marks on it, and solved, the canvas gets a backing store
of the new size whose pixels equal the desktop's graph surface drawn afresh
at the new ratio.

  ratio_change_test.py --site DIR --reference PATH/TO/surface_pixels [--engine ENGINE]

ENGINE is what the page may rely on to learn of a change:
  chromium   all Chromium tells: the resolution query's change, a resize on
             zooming, the canvas's new size in device pixels;
  safari-15  as Safari before 16: no resolution query and no size in device
             pixels, only the resize on zooming (so zooming is all it tries);
  late-ratio the same, and the new devicePixelRatio given only from the next
             frame on, after the resize (as Chromium's emulated zoom can).
Under emulation Chromium gives the canvas's size in device pixels at its own
ratio, not the emulated one, so that way of learning of a change cannot be
tried here on its own.

Prints one FAIL line for every check that fails, then "N passed, M failed".
"""

import argparse
import os
import subprocess
import sys

os.environ["LC_ALL"] = "C.UTF-8"
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser as web  # noqa: E402
from browser import parse_equation  # noqa: E402
from harness import Checks, drive  # noqa: E402
from web_test import pixel_difference, window_scale  # noqa: E402

VIEWPORT = (800, 800)
# The browser's own ratio, which no step takes: Chromium does not emulate its
# own ratio fully (the layout stays at the emulated one), and its emulated
# ratios are the asked ones times its own, within a float's precision.
NATIVE_RATIO = 1.1
WAIT = 5  # seconds for the page to follow a change

# Run before the page's script: what an engine lacks is taken from Chromium.
NO_RESOLUTION_QUERY = """
    const realMatchMedia = window.matchMedia.bind(window);
    window.matchMedia = (query) => !/resolution/.test(query) ? realMatchMedia(query) : {
        media: query, matches: false, onchange: null,
        addEventListener() {}, removeEventListener() {}, addListener() {}, removeListener() {},
    };
"""
NO_DEVICE_PIXEL_BOX = """
    window.ResizeObserver = class extends window.ResizeObserver {
        observe(target, options) {
            if (options && options.box === 'device-pixel-content-box') {
                throw new TypeError("unknown box 'device-pixel-content-box'");
            }
            super.observe(target, options);
        }
    };
"""
LATE_RATIO = """
    const ratioGetter = (Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
                         Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio')).get;
    let ratioSeen = ratioGetter.call(window);
    Object.defineProperty(window, 'devicePixelRatio', {configurable: true, get: () => ratioSeen});
    const nextFrame = () => requestAnimationFrame(() => {
        ratioSeen = ratioGetter.call(window);
        nextFrame();
    });
    nextFrame();
"""
ENGINES = {
    "chromium": "",
    "safari-15": NO_RESOLUTION_QUERY + NO_DEVICE_PIXEL_BOX,
    "late-ratio": NO_RESOLUTION_QUERY + NO_DEVICE_PIXEL_BOX + LATE_RATIO,
}


def desktop_pixels(tool, ratio, *figures):
    """The desktop's graph surface drawn offscreen at exactly this ratio (a
    browser reports an emulated 0.67 as 0.6700000166893005), as (width,
    height, RGBA bytes)."""
    arguments = [repr(ratio)] + [str(f) for f in figures]
    output = subprocess.run([tool] + arguments, capture_output=True, timeout=60, check=True).stdout
    header, _, data = output.partition(b"\n")
    width, height = map(int, header.split())
    return width, height, data


class RatioSession:
    def __init__(self, checks, server, reference, engine):
        self.c = checks
        self.server = server
        self.reference = reference
        self.engine = engine
        self.b = web.Browser(ratio=NATIVE_RATIO, size=VIEWPORT)
        self.ratio = NATIVE_RATIO

    def close(self):
        self.b.close()

    def emulate(self, ratio, how="screen", size=VIEWPORT):
        """The window's pixel ratio becomes `ratio`: by a move to a screen of
        that ratio (the viewport keeps its size in CSS pixels) or by zooming
        (the window keeps its device pixels, so the viewport's CSS size
        changes and a resize follows). Then the browser shows a frame, which
        headless Chromium renders only when asked."""
        if how == "zoom":
            size = (round(size[0] / ratio), round(size[1] / ratio))
        self.b.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": size[0], "height": size[1], "deviceScaleFactor": ratio, "mobile": False},
        )
        self.b.screenshot()
        self.ratio = ratio

    def canvas_ratio(self):
        """The ratio the graph must be drawn at now: the screen's times the
        window's scale, which fills the viewport."""
        ratio = self.b.js("return devicePixelRatio")
        self.scale = window_scale(self.b.viewport())
        return ratio * self.scale

    def canvas_resizes(self):
        return self.b.js("return window.canvasResizes")

    def check_follows(self, ratio, how, state, *figures):
        """Changes the ratio and waits until the canvas equals the desktop's surface."""
        before = self.ratio
        if self.engine != "chromium":
            how = "zoom"  # such an engine tells of a move to another screen in no way
        resizes = self.canvas_resizes()
        self.emulate(ratio, how)
        shown = self.b.js("return devicePixelRatio")
        step = f"{self.engine}: {before:g} → {ratio:g} by {how}, {state}"
        self.c.check(f"{step}: the page's ratio", abs(shown - ratio) < 1e-6, f"devicePixelRatio is {shown}")
        expected = desktop_pixels(self.reference, self.canvas_ratio(), *figures)
        size = list(expected[:2])
        try:
            self.b.wait_until(
                lambda d: self.b.js("const c = document.getElementById('Picture1'); return [c.width, c.height];") == size,
                f"the canvas at ratio {ratio:g}",
                timeout=WAIT,
            )
        except Exception:
            pass  # the comparison names what is wrong
        difference = pixel_difference(expected, self.b.canvas_pixels())
        self.c.check(f"{step}: canvas equals the desktop's surface drawn at {ratio:g}", difference is None, difference or "")
        made = self.canvas_resizes() - resizes
        # Where the new ratio comes a frame after the resize, the drawing made
        # for the resize's new scale is made again at that ratio.
        most = 2 if self.engine == "late-ratio" else 1
        self.c.check(f"{step}: the drawing is made at most {most} times", made <= most,
                     f"the canvas was resized {made} times")

    def check_surface(self, name, *figures):
        """The canvas now equals the desktop's surface at the page's ratio."""
        expected = desktop_pixels(self.reference, self.canvas_ratio(), *figures)
        difference = pixel_difference(expected, self.b.canvas_pixels())
        self.c.check(f"{self.engine}: {name}: canvas equals the desktop's surface", difference is None, difference or "")

    def mark_shown(self, x, y):
        px, py = web.lattice_pixel(x, y)
        r = self.canvas_ratio()
        pixel = self.b.canvas_pixel(int((px - web.SURFACE_LEFT) * r), int((py - web.SURFACE_TOP) * r))
        return pixel == (255, 0, 0)

    def lattice(self, x, y):
        """The CSS point within #Form1 where the lattice point (x, y) is pressed."""
        return web.lattice_press(x, y, self.scale)

    def press(self, x, y, what):
        self.canvas_ratio()
        self.b.press(*self.lattice(x, y))
        try:
            self.b.wait_until(lambda d: self.mark_shown(x, y), f"a mark on ({x}, {y})", timeout=WAIT)
        except Exception:
            self.c.require(f"{what}: a press on ({x}, {y}) marks it", False, "no red mark there")

    def run(self):
        b, c = self.b, self.c
        if ENGINES[self.engine]:
            b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": ENGINES[self.engine]})
        # The page starts under emulation: Chromium's first emulated ratio
        # may reach the page only after the resize that comes with it.
        self.emulate(1)
        b.open(self.server.origin + "/")
        # Every new backing store of the canvas, to count the redrawings.
        b.js(
            """window.canvasResizes = 0;
               new MutationObserver(() => canvasResizes++).observe(
                   document.getElementById('Picture1'), {attributeFilter: ['width']});"""
        )
        b.driver.find_element("id", "Command1").click()
        b.wait_until(lambda d: b.text("Label1") == "第1問", "第1問")
        question = parse_equation(b.text("Label2"))
        c.require("第1問: equation text", question is not None, repr(b.text("Label2")))
        a, intercept = question
        on_line = [(x, a * x + intercept) for x in range(-10, 11) if -10 <= a * x + intercept <= 10]
        c.require("第1問: two points of the line on the grid", len(on_line) >= 2, str(on_line))
        # A line with only two lattice points on the grid (y = -8x - 3) is
        # solved by pressing one of them again.
        first, second, third = on_line[0], on_line[-1], on_line[len(on_line) // 2]

        # The surface's own coordinates: y grows downwards.
        def mark(point):
            return ("mark", point[0], -point[1])

        self.check_surface("a question at the first ratio", "grid")
        self.press(*first, "第1問")
        self.press(*second, "第1問")
        marks = ("grid", *mark(first), *mark(second))
        # Down from a 125 % screen to 100 %, browser zoom out and back, a
        # finer screen: every change with two marks on the question. Among
        # the zooms, those after which Chromium tells of the new ratio only
        # later, with no event (1 → 0.9, 2 → 1, 1 → 1.5).
        steps = ((1.25, "screen"), (1, "screen"), (0.9, "zoom"), (1, "zoom"), (0.5, "zoom"), (0.67, "zoom"),
                 (1, "zoom"), (2, "screen"), (1, "zoom"), (1.5, "zoom"), (0.9, "zoom"))
        for ratio, how in steps:
            self.check_follows(ratio, how, "a question with two marks", *marks)

        # A resize that keeps the ratio and the window's scale (the viewport
        # narrower, the window still as high as it) leaves the drawing alone.
        resizes = self.canvas_resizes()
        self.emulate(self.ratio, "zoom", (700, VIEWPORT[1]))
        b.js("return new Promise(r => requestAnimationFrame(() => setTimeout(r, 50)))")
        c.equal("a resize at the same ratio makes no new drawing", 0, self.canvas_resizes() - resizes)
        self.emulate(self.ratio, "zoom")

        # Solved at 0.9, the answer follows the changes; a press after solving
        # draws it again, on the canvas of the current ratio.
        self.press(*third, "第1問")
        b.wait_until(lambda d: b.visible("Command1"), "the ask button to return")
        answer = ("grid", "answer", a, intercept)
        for ratio, how in ((1.5, "screen"), (1, "zoom"), (3, "screen")):
            self.check_follows(ratio, how, "solved", *answer)
        b.press(*self.lattice(*first))
        b.js("return new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)))")
        self.check_surface("solved at 3, pressed again", *answer)

        errors = b.console_errors()
        c.check("no console error", not errors, " | ".join(errors[:3]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reference", required=True)
    parser.add_argument("--engine", choices=sorted(ENGINES), default="chromium")
    arguments = web.site_arguments(parser)

    checks = Checks()
    server = web.SiteServer(arguments.site)
    return drive(checks, server,
                 lambda: RatioSession(checks, server, arguments.reference, arguments.engine))

if __name__ == "__main__":
    sys.exit(main())
