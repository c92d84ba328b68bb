#!/usr/bin/python3
"""ヌビラオ's one rule for the window's scale and the boxes of its controls,
in a real browser (Chromium or Firefox): the same screen gives the same
pixels however the page came to it, opened on that screen or zoomed to it
with a question open; every control lies on whole device pixels, the
graph's canvas has one pixel on each of its device pixels, and its edges are
the equation's.

  scale_rule_test.py --site DIR --reference PATH/TO/surface_pixels --engine chromium|firefox

The screens are emulated by the engine's automation (CSS viewport and
device pixel ratio), among them ratios at which the graph's width in device
pixels falls half-way between two (1.75 on a viewport 760 high), and a
zoom to 90 %. In Chromium also a pinch-zoom. Prints one FAIL line for every
check that fails, then "N passed, M failed".
"""

import argparse
import os
import sys

os.environ["LC_ALL"] = "C.UTF-8"
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser as web  # noqa: E402
import harness  # noqa: E402
from harness import Checks  # noqa: E402
from web_test import Desktop, pixel_difference, window_scale  # noqa: E402

# name, viewport in CSS pixels, device pixel ratio
SCREENS = [
    ("zoomed to 90 %", (889, 778), 0.9),
    ("a laptop at 125 %", (1536, 864), 1.25),
    ("1.75, the graph 864.5 device pixels wide", (1352, 760), 1.75),
    ("1.5, the graph 702.5 device pixels wide", (1200, 720), 1.5),
    ("a tablet, portrait", (820, 1180), 2),
]
START = ((800, 700), 1)  # where a zoomed page starts
CONTROLS = ("Image1", "Label1", "Label2", "Picture1", "Image2")
# Within the precision of the engine's layout, in device pixels.
PRECISION = 0.05

LAYOUT = """
    const ratio = devicePixelRatio * (window.visualViewport ? visualViewport.scale : 1);
    const boxes = {};
    for (const id of arguments[0]) {
        const r = document.getElementById(id).getBoundingClientRect();
        boxes[id] = [r.left, r.top, r.right, r.bottom].map((v) => v * ratio);
    }
    const c = document.getElementById('Picture1');
    return [ratio, boxes, [c.width, c.height]];
"""


class Page:
    """The page in a browser of its own, on a screen, with 第1問 posed."""

    def __init__(self, engine, size, ratio):
        self.b = web.start(engine, ratio=ratio, size=size)

    def close(self):
        self.b.close()

    def open(self, origin):
        self.b.open(origin + "/")
        self.b.click("Command1")
        self.b.wait_until(lambda _: self.b.text("Label1") == "第1問", "第1問")

    def state(self):
        """The device ratio, each control's box in device pixels of the
        viewport (left, top, right, bottom), the canvas's size and pixels."""
        self.b.next_frame()
        ratio, boxes, canvas = self.b.js(LAYOUT, CONTROLS)
        return ratio, boxes, tuple(canvas), self.b.canvas_pixels()


def check_rule(c, name, state, desktop, scale, zoom=1):
    """Every control on whole device pixels; the canvas one to one, its
    edges the equation's, and its pixels the desktop's drawing. A pinch-zoom
    of `zoom` scales the layout's precision with it."""
    ratio, boxes, canvas, pixels = state
    precision = PRECISION * zoom
    off = {i: [round(v, 3) for v in box] for i, box in boxes.items()
           if any(abs(v - round(v)) > precision for v in box)}
    c.check(f"{name}: every control on whole device pixels", not off, f"{off}")
    left, top, right, bottom = boxes["Picture1"]
    c.check(f"{name}: one canvas pixel on each device pixel",
            abs(right - left - canvas[0]) < precision and abs(bottom - top - canvas[1]) < precision,
            f"canvas {canvas[0]}×{canvas[1]} in a box of {right - left:.2f}×{bottom - top:.2f} device pixels")
    label = boxes["Label2"]
    c.check(f"{name}: the graph's left and right edges are the equation's",
            abs(label[0] - left) < precision and abs(label[2] - right) < precision,
            f"graph {left:.2f}–{right:.2f}, equation {label[0]:.2f}–{label[2]:.2f}")
    desktop.ratio = ratio * scale
    difference = pixel_difference(desktop.pixels("grid"), pixels)
    c.check(f"{name}: the canvas holds the desktop's grid at {ratio * scale:.4g}", difference is None, difference or "")


def same(c, name, fresh, zoomed):
    """The zoomed page's state is the fresh page's."""
    ratio, boxes, canvas, pixels = fresh
    z_ratio, z_boxes, z_canvas, z_pixels = zoomed
    c.equal(f"{name}: the device ratio, zoomed as opened", ratio, z_ratio)
    moved = {i: ([round(v, 2) for v in boxes[i]], [round(v, 2) for v in z_boxes[i]]) for i in boxes
             if any(abs(a - b) > PRECISION for a, b in zip(boxes[i], z_boxes[i]))}
    c.check(f"{name}: every control where it is on the page opened so", not moved,
            "; ".join(f"#{i} {a} opened, {b} zoomed" for i, (a, b) in moved.items()))
    c.equal(f"{name}: the canvas's size, zoomed as opened", canvas, z_canvas)
    c.check(f"{name}: the canvas's pixels, zoomed as opened", pixels == z_pixels,
            pixel_difference(pixels, z_pixels) or "")


def run_screen(c, engine, origin, desktop, name, size, ratio):
    # Both browsers start alike and are given the screen the same way, by
    # emulation (a browser started at another ratio has another viewport).
    fresh = Page(engine, *START)
    try:
        fresh.b.set_screen(*size, ratio)
        fresh.open(origin)
        opened = fresh.state()
        scale = window_scale(fresh.b.viewport())
    finally:
        fresh.close()
    check_rule(c, f"{name}, opened", opened, desktop, scale)

    zoomed = Page(engine, *START)
    try:
        zoomed.b.set_screen(*START[0], START[1])
        zoomed.open(origin)
        zoomed.b.set_screen(*size, ratio)
        try:
            zoomed.b.wait_until(lambda _: zoomed.state()[2] == opened[2], "the canvas to follow", timeout=5)
        except harness.Timeout:
            pass  # the comparison says what differs
        now = zoomed.state()
        same(c, f"{name}, zoomed from {START[0][0]}×{START[0][1]} at {START[1]:g}", opened, now)
        if engine == "chromium":
            # A pinch-zoom to twice the size: still on whole device pixels.
            zoomed.b.pinch(2)
            desktop.ratio = opened[0] * scale * 2
            drawn = desktop.pixels("grid")[:2]
            try:
                zoomed.b.wait_until(lambda _: zoomed.state()[2] == drawn, "the canvas to follow the pinch", timeout=5)
            except harness.Timeout:
                pass  # the checks say what differs
            check_rule(c, f"{name}, pinched to 2", zoomed.state(), desktop, scale, zoom=2)
    finally:
        zoomed.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reference", required=True)
    parser.add_argument("--engine", choices=("chromium", "firefox"), default="chromium")
    arguments = web.site_arguments(parser)

    checks = Checks()
    server = web.SiteServer(arguments.site)
    desktop = Desktop(arguments.reference)
    try:
        for name, size, ratio in SCREENS:
            with harness.case(checks, f"{name}: ran to its end"):
                run_screen(checks, arguments.engine, server.origin, desktop, name, size, ratio)
    finally:
        server.close()
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
