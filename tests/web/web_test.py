#!/usr/bin/python3
"""ヌビラオ in a real browser of any engine (Chromium, WebKit, Firefox), the
built folder served on 127.0.0.1 by this script, the learner's whole path
with real input events, and the canvas compared byte for byte with the
desktop's graph surface.

  web_test.py --site DIR --reference PATH/TO/surface_pixels --ratio 1|2 [--offline]
              [--engine chromium|webkit|firefox] [--nginx web/hosting/nginx.conf]
              [--slow-puts] [--slow-answers]

--slow-puts makes every put on the graph's canvas slow, as an engine that
copies its whole canvas for any rectangle put (Chromium before 115), once
the page is ready: the page then puts its rectangles through a copy.

--slow-answers (with --offline) makes the offline copy slow to answer the
icons the browser asks for last, as a busy device's is: they are made
large, in a copy of the folder.

Prints one FAIL line for every check that fails, then "N passed, M failed".
"""

import argparse
import base64
import hashlib
import itertools
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

os.environ["LC_ALL"] = "C.UTF-8"
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser as web  # noqa: E402
import control_texts  # noqa: E402
from browser import parse_equation  # noqa: E402
from harness import Checks, drive  # noqa: E402
from PIL import Image, ImageChops, ImageDraw  # noqa: E402

# The engines that run the program as plain JavaScript, and why; the others
# run its WebAssembly module. What such an engine's console says of the
# page's policy, which it reads without 'wasm-unsafe-eval'.
PLAIN = {
    "chromium-92": "it reads the page's policy without 'wasm-unsafe-eval'",
    "chromium-jitless": "without its JavaScript compilers it has no WebAssembly",
}
POLICY_NOT_KNOWN = "contains an invalid source: ''wasm-unsafe-eval''"

GREEN = (192, 255, 192)
RED = (255, 0, 0)
YELLOW = (255, 255, 0)
PALE = (255, 255, 128)
BLACK = (0, 0, 0)


class Desktop:
    """The desktop's graph surface, drawn offscreen by the reference tool at
    a ratio (the page's: the screen's times the window's scale)."""

    def __init__(self, tool, ratio=1):
        self.tool = tool
        self.ratio = ratio
        self.cache = {}

    def pixels(self, *figures):
        arguments = [repr(self.ratio)] + [str(f) for f in figures]
        key = tuple(arguments)
        if key not in self.cache:
            output = subprocess.run(
                [self.tool] + arguments, capture_output=True, timeout=60, check=True
            ).stdout
            header, _, data = output.partition(b"\n")
            width, height = map(int, header.split())
            self.cache[key] = (width, height, data)
        return self.cache[key]


def pixel_difference(expected, actual):
    """None when the two images are equal, else what differs, in a few words."""
    (ew, eh, edata), (aw, ah, adata) = expected, actual
    if (ew, eh) != (aw, ah):
        return f"canvas is {aw}×{ah}, the desktop's surface {ew}×{eh}"
    if edata == adata:
        return None
    wrong = wrong_pixels(expected, actual)
    first = wrong[0]
    x, y = (first // 4) % ew, (first // 4) // ew
    return (
        f"{len(wrong)} of {ew * eh} pixels differ, first at ({x}, {y}): "
        f"desktop {tuple(edata[first:first + 4])}, canvas {tuple(adata[first:first + 4])}"
    )


def wrong_pixels(expected, actual):
    """The byte offsets of the pixels where two images of one size differ."""
    edata, adata = expected[2], actual[2]
    return [i for i in range(0, len(edata), 4) if edata[i : i + 4] != adata[i : i + 4]]


def first_difference(expected, actual):
    """The first pixel (x, y) where two images of one size differ."""
    first = wrong_pixels(expected, actual)[0]
    return (first // 4) % expected[0], (first // 4) // expected[0]


def window_scale(viewport):
    """The window's scale on a viewport of (width, height) CSS pixels: the
    largest at which all of it is on the screen."""
    return min(viewport[0] / web.FORM_SIZE[0], viewport[1] / web.FORM_SIZE[1])


# Keeps what the page last put on the graph's canvas from: the drawing in
# the program's memory. Where the canvas is wrong, whether the drawing was
# right tells the program's fault from the engine's.
PUT_RECORDER = """
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        if (this.canvas.id === 'Picture1') {
            window.drawingPut = args[0];
        }
        return put.apply(this, args);
    };
"""


# An engine that copies its whole canvas for any rectangle put on it, as
# Chromium before 115 does (taking 6 to 20 ms at a 4K projector's scale).
SLOW_PUTS = """
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        if (this.canvas.id === 'Picture1') {
            for (const end = performance.now() + 12; performance.now() < end;) {}
        }
        return put.apply(this, args);
    };
"""


class PageSession:
    """One browser at one pixel ratio, on the served page. The window fills
    the viewport at `scale` CSS pixels a pixel of its own, and the graph is
    drawn at `r` device pixels a pixel of its own."""

    def __init__(self, checks, server, desktop, engine, ratio):
        self.c = checks
        self.server = server
        self.desktop = desktop
        self.engine = engine
        self.ratio = ratio
        self.scale = 1
        self.zoom = 1  # a pinch-zoom's, where a test makes one
        self.r = ratio
        self.slow_puts = False  # the engine made to copy its canvas for each put
        self.b = web.start(engine, ratio=ratio)

    def close(self):
        self.b.close()

    def viewport(self):
        return self.b.viewport()

    def measure(self):
        """The window's scale and the graph's ratio, from the viewport as it is now."""
        self.scale = window_scale(self.viewport())
        self.r = self.ratio * self.scale * self.zoom
        self.desktop.ratio = self.r

    def lattice(self, x, y):
        """The CSS point within #Form1 where the lattice point (x, y) is pressed."""
        return web.lattice_press(x, y, self.scale)

    # --- States of the window

    def check_layout(self, state, shown):
        b, c, s = self.b, self.c, self.scale
        left, top = b.form_origin()
        width, height = self.viewport()
        form = b.js("const r = document.getElementById('Form1').getBoundingClientRect(); return [r.width, r.height];")
        expected = [v * s for v in web.FORM_SIZE]
        # Within a device pixel: the window may move by less than one so that
        # the graph starts on one.
        slack = 1 / self.ratio + 0.02
        c.check(f"{state}: #Form1 size, {s:.4g} times its own", all(abs(e - v) <= slack for e, v in zip(expected, form)),
                f"expected {[round(v, 2) for v in expected]}, got {[round(v, 2) for v in form]}")
        c.check(f"{state}: #Form1 fills the viewport's width or height",
                abs(form[0] - width) <= slack or abs(form[1] - height) <= slack,
                f"{form[0]:.2f}×{form[1]:.2f} in a viewport of {width}×{height}")
        c.check(
            f"{state}: #Form1 centred and wholly on the screen",
            abs(left - (width - form[0]) / 2) <= 1 and abs(top - (height - form[1]) / 2) <= 1
            and left >= -slack and top >= -slack and left + form[0] <= width + slack and top + form[1] <= height + slack,
            f"at ({left}, {top}) in a viewport of {width}×{height}",
        )
        for element_id, expected in web.BOXES.items():
            box = b.box(element_id)
            if box is None:
                c.check(f"{state}: #{element_id} exists", False)
                continue
            c.equal(f"{state}: #{element_id} shown", element_id in shown, b.visible(element_id))
            if element_id in shown:
                # A box may end on the nearest device pixel.
                scaled = [v * s for v in expected]
                c.check(
                    f"{state}: #{element_id} box",
                    all(abs(e - v) <= slack for e, v in zip(scaled, box)),
                    f"expected {[round(v, 2) for v in scaled]}, got {[round(v, 2) for v in box]}",
                )

    def check_screen(self, state, shown):
        """On a screenshot: nothing but the shown controls on the pale green;
        the labels' colours; the pictures drawn."""
        b, c, r = self.b, self.c, self.r
        image = b.screenshot()
        left, top = b.page_point(0, 0)  # in the viewport, also within a frame
        # A window placed at half a device pixel is drawn on the next one.
        ox, oy = math.floor(left * self.ratio + 0.5), math.floor(top * self.ratio + 0.5)

        def at(x, y):  # the window's own point, as a device pixel's colour
            return image.getpixel((ox + int(x * r), oy + int(y * r)))

        # The window with the shown controls painted over: all of it green.
        # Shown controls may carry a focus ring just outside their box.
        fw, fh = web.FORM_SIZE
        window = image.crop((ox, oy, min(ox + round(fw * r), image.width), min(oy + round(fh * r), image.height)))
        painter = ImageDraw.Draw(window)
        for element_id in shown:
            x, y, w, h = web.BOXES[element_id]
            ring = 3 * self.ratio  # CSS pixels, whatever the scale
            painter.rectangle((x * r - ring, y * r - ring, (x + w) * r + ring - 1, (y + h) * r + ring - 1), fill=GREEN)
        stray = ImageChops.difference(window, Image.new("RGB", window.size, GREEN)).convert("L")
        stray = stray.point(lambda v: 255 if v else 0)
        where = ""
        if stray.getbbox():
            x1, y1, x2, y2 = stray.getbbox()
            inside = [
                i for i, (x, y, w, h) in web.BOXES.items() if x * r <= x1 < (x + w) * r and y * r <= y1 < (y + h) * r
            ]
            where = (
                f"{stray.histogram()[255]} device pixels within ({x1}, {y1})–({x2}, {y2}), "
                f"in {inside or 'the background'}"
            )
        c.check(f"{state}: only {sorted(shown)} on the pale green", not where, where)

        for element_id, colour in (("Label1", RED), ("Label2", YELLOW)):
            if element_id in shown:
                x, y, w, h = web.BOXES[element_id]
                corners = [at(x + 1, y + 1), at(x + w - 2, y + 1), at(x + 1, y + h - 2), at(x + w - 2, y + h - 2)]
                c.equal(f"{state}: #{element_id} background", [colour] * 4, corners)
        for element_id in ("Image1", "Image2"):
            x, y, w, h = web.BOXES[element_id]
            colours = {at(x + i, y + j) for i in range(0, w - 3, 3) for j in range(0, h, 3)}
            c.check(f"{state}: #{element_id} picture drawn", colours - {GREEN}, "only the background seen")
        if "Command1" in shown:
            x, y, w, h = web.BOXES["Command1"]
            c.check(f"{state}: #Command1 drawn", at(x + w // 2, y + 2) != GREEN)
        if "Picture1" in shown:
            # The canvas reaches the screen pixel for pixel, no smoothing, no
            # scaling, wherever within a device pixel the browser snapped it.
            width, height, data = b.canvas_pixels()
            canvas = Image.frombytes("RGBA", (width, height), data).convert("RGB")
            differ = []
            for dx, dy in itertools.product((0, -1, 1), repeat=2):
                x, y = ox + round(web.SURFACE_LEFT * r) + dx, oy + round(web.SURFACE_TOP * r) + dy
                screen = image.crop((x, y, x + width, y + height))
                diff = ImageChops.difference(screen, canvas).convert("L").point(lambda v: 255 if v else 0)
                differ.append(diff.histogram()[255])
            c.check(
                f"{state}: the screen shows the canvas pixel for pixel",
                min(differ) == 0,
                f"at best {min(differ)} of {width * height} pixels differ",
            )

    def check_state(self, state, shown, focused):
        self.check_layout(state, shown)
        self.check_screen(state, shown)
        self.c.equal(f"{state}: focus", focused, self.b.focused_id())

    def open_page(self, path="/"):
        """Opens the page, recording what it puts on the graph's canvas from."""
        self.b.open(self.server.origin + path)
        self.b.js(PUT_RECORDER)

    def check_surface(self, name, *figures):
        self.check_one_to_one(name)
        expected = self.desktop.pixels(*figures)
        # The pixels themselves are read only to say what differs.
        if self.b.canvas_equals(expected):
            self.c.check(f"{name}: canvas equals the desktop's surface", True)
            return
        actual = self.b.canvas_pixels()
        difference = pixel_difference(expected, actual)
        if difference and expected[:2] == actual[:2]:
            difference += "; " + self.drawing_at(*first_difference(expected, actual))
        self.c.check(f"{name}: canvas equals the desktop's surface", difference is None, difference or "")

    def drawing_at(self, x, y):
        """In a few words, the pixel (x, y) of the drawing last put on the canvas."""
        pixel = self.b.js(
            """const d = window.drawingPut;
               if (!d) return 'nothing put';
               if (d.data.length === 0) return 'its memory since moved';
               const c = document.getElementById('Picture1');
               if (d.width !== c.width || d.height !== c.height) return `${d.width}×${d.height}`;
               const i = (arguments[1] * d.width + arguments[0]) * 4;
               return Array.from(d.data.subarray(i, i + 4));""", x, y)
        if isinstance(pixel, str):
            return f"the drawing put last: {pixel}"
        return f"the drawing put last has {tuple(pixel)} there"

    def check_one_to_one(self, name):
        """The canvas has one pixel on each device pixel: its backing store is
        its box's size in device pixels."""
        width, height, box = self.b.js(
            "const c = document.getElementById('Picture1'); const r = c.getBoundingClientRect();"
            "return [c.width, c.height, [r.width, r.height]];")
        device = [v * self.ratio * self.zoom for v in box]
        # Within the precision of the engine's layout (a 64th of a CSS
        # pixel in Chromium, a 60th in Firefox).
        slack = self.ratio * self.zoom / 60
        self.c.check(f"{name}: one canvas pixel on each device pixel",
                     abs(width - device[0]) < slack and abs(height - device[1]) < slack,
                     f"canvas {width}×{height} in a box of {device[0]:.2f}×{device[1]:.2f} device pixels")

    def ask(self, how, number):
        """Poses the next question by click, Space or Enter; returns (a, b)."""
        b, c = self.b, self.c
        if how == "click":
            b.click("Command1")
        else:
            b.key(how)
        wanted = f"第{number}問"
        try:
            b.wait_until(lambda d: b.text("Label1") == wanted, f"{wanted} after {how}")
        except Exception:
            c.require(f"ask by {how}", False, f"#Label1 is {b.text('Label1')!r}, not {wanted!r}")
        equation = b.text("Label2")
        question = parse_equation(equation)
        c.require(f"ask by {how}: equation text", question is not None, repr(equation))
        self.check_state(f"{wanted} open", {"Image1", "Label1", "Label2", "Picture1", "Image2"}, "Picture1")
        self.check_surface(f"{wanted} open", "grid")
        return question

    def check_keys_do_not_skip(self, number):
        b, c = self.b, self.c
        before = (b.text("Label1"), b.text("Label2"), b.canvas_pixels())
        for key in ("Space", "Enter"):
            b.key(key)
            b.next_frame()
            after = (b.text("Label1"), b.text("Label2"), b.canvas_pixels())
            c.check(
                f"第{number}問 open: {key} changes nothing",
                after == before,
                f"now {after[0]!r} {after[1]!r}" + ("" if after[2] == before[2] else ", the canvas changed"),
            )
        c.check(f"第{number}問 open: the ask button stays hidden", not b.visible("Command1"))
        # Gone from sight at once, it leaves screen readers once the graph's
        # focus has been told.
        hidden = self.eventually(lambda: b.js("return document.getElementById('Command1').hidden"),
                                 "the ask button hidden from screen readers")
        c.check(f"第{number}問 open: the ask button hidden from screen readers too", hidden,
                "it still has no hidden attribute after 5 s")

    def mark_shown(self, x, y):
        """Whether the canvas shows a red mark on the lattice point (x, y)."""
        px, py = web.lattice_pixel(x, y)
        r = self.r
        return self.b.canvas_pixel(int((px - web.SURFACE_LEFT) * r), int((py - web.SURFACE_TOP) * r)) == RED

    def eventually(self, condition, what, timeout=5):
        """Whether condition() comes to hold within `timeout` seconds."""
        try:
            self.b.wait_until(lambda d: condition(), what, timeout=timeout)
            return True
        except Exception:
            return False

    def wait_mark(self, x, y):
        return self.eventually(lambda: self.mark_shown(x, y), f"a mark on ({x}, {y})")

    def wait_solved(self, name):
        try:
            self.b.wait_until(lambda d: self.b.visible("Command1"), "the ask button to return", timeout=5)
        except Exception:
            self.c.require(f"{name}: solved", False, "the ask button did not return")

    def check_control_texts(self):
        """What a screen reader learns of the page and its controls: the
        window's own names and descriptions."""
        b, c = self.b, self.c
        c.equal("title: the window's name", control_texts.name("Form1"), b.title())
        c.equal("the page's description: the window's", control_texts.description("Form1"),
                b.js("return document.querySelector('meta[name=description]')?.content"))
        told = b.js(
            """const text = id => document.getElementById(id)?.textContent;
               const told = {};
               for (const id of ['Image1', 'Command1', 'Picture1', 'Image2']) {
                   const e = document.getElementById(id);
                   told[id] = {name: e?.getAttribute('alt') ?? e?.getAttribute('aria-label') ?? e?.textContent,
                               description: text(e?.getAttribute('aria-describedby'))};
               }
               return told;"""
        )
        for control in ("Image1", "Command1", "Picture1", "Image2"):
            c.equal(f"{control} named as in the window", control_texts.name(control), told[control]["name"])
        for control in ("Command1", "Picture1"):
            c.equal(f"{control} described as in the window", control_texts.description(control),
                    told[control]["description"])

    # --- The learner's path

    def run(self):
        b, c = self.b, self.c
        self.open_page()
        self.measure()
        if self.slow_puts:
            b.js(SLOW_PUTS)
        b.js(
            """window.contextMenus = [];
               addEventListener('contextmenu', e => contextMenus.push(e.defaultPrevented));
               window.announced = [];
               const live = document.getElementById('Announce');
               if (live) new MutationObserver(() => announced.push(live.textContent))
                   .observe(live, {childList: true, characterData: true, subtree: true});"""
        )
        c.equal("#Announce is a polite live region", "polite", b.js("return document.getElementById('Announce')?.getAttribute('aria-live')"))
        self.check_control_texts()
        c.equal("language", "ja", b.js("return document.documentElement.lang"))
        # The scripts come once each: fetched ahead (a preload) for the
        # script elements that run them, which a mismatch would download again.
        scripts = b.js("return Array.from(document.scripts, (s) => s.getAttribute('src'))")
        c.check("the page runs its scripts and the program's", "nubirao.js" in scripts and len(scripts) > 1,
                f"scripts {scripts}")
        for script in scripts:
            fetched = b.js(
                "return performance.getEntriesByType('resource')"
                ".filter(e => new URL(e.name).pathname.endsWith('/' + arguments[0])).map(e => e.initiatorType)",
                script,
            )
            c.check(f"{script} fetched once", len(fetched) == 1, f"fetched by {fetched}")
        self.check_state("waiting", {"Image1", "Command1", "Image2"}, "Command1")

        # 第1問: asked by click; the intercept found on the column x = 0.
        heard = len(self.announced())
        a, intercept = self.ask("click", 1)
        named = b.js("return document.getElementById('Picture1').getAttribute('aria-label')")
        c.check("第1問 names the focused graph", named is not None and named.startswith("第1問 "), f"named {named!r}")
        heard = len(self.announced())
        self.check_crisp_grid()
        self.check_keys_do_not_skip(1)
        for y in range(10, -11, -1):
            b.press(*self.lattice(0, y))
        b.next_frame()
        marked = [y for y in range(10, -11, -1) if self.mark_shown(0, y)]
        c.require("第1問: one mark on the column x = 0, at the intercept", marked == [intercept], f"marks at y = {marked}, intercept {intercept}")
        self.check_surface("第1問 with one mark", "grid", "mark", 0, -intercept)
        said = self.announced()[heard:]
        c.equal("of 21 presses, only the accepted one is announced", 1, len(said))
        heard = len(self.announced())
        c.check("第1問: still open after one accepted press", not b.visible("Command1"))

        # The second press with the right button, the third by touch, each on
        # another point of the line where there is one.
        on_line = [(x, a * x + intercept) for x in range(-10, 11) if -10 <= a * x + intercept <= 10 and x != 0]
        second = on_line[0] if on_line else (0, intercept)
        third = on_line[-1] if len(on_line) > 1 else (0, intercept)
        if hasattr(b, "mouse_button"):
            # Held down, the press is marked at once and told on its release:
            # a screen reader drops what a live region says as it learns of
            # a press, which a busy desktop may tell it late.
            b.mouse_button("mousePressed", *self.lattice(*second), button="right")
            c.check(f"第1問: a right-button press held on {second} marks it", self.wait_mark(*second))
            c.equal("第1問: nothing announced while the press is held", [], self.announced()[heard:])
            b.mouse_button("mouseReleased", *self.lattice(*second), button="right")
        else:
            b.press(*self.lattice(*second), button="right")
            c.check(f"第1問: a right-button press on {second} marks it", self.wait_mark(*second))
        c.check("第1問: still open after two accepted presses", not b.visible("Command1"))
        said = self.announced()[heard:]
        c.equal("the second accepted press is announced", 1, len(said))
        heard = len(self.announced())
        menus = b.js("return contextMenus")
        c.check(
            "the right button's context menu is held back on the surface",
            len(menus) >= 1 and all(menus),
            f"contextmenu events, default prevented: {menus}" if menus else "no contextmenu event arrived",
        )
        # A touch on the lattice point beside the third, off the line, is not
        # taken; one on the third solves the question, which shows it landed
        # on a point of the line (after solving, every column is marked).
        beside = (third[0], third[1] + 1 if third[1] < 10 else third[1] - 1)
        before = b.canvas_pixels()
        b.touch(*self.lattice(*beside))
        b.next_frame()
        c.check(f"第1問: a touch on {beside}, off the line, changes nothing",
                b.canvas_pixels() == before and not b.visible("Command1"))
        b.touch(*self.lattice(*third))
        self.wait_solved(f"第1問 by a touch on {third}")
        self.check_state("第1問 solved", set(web.BOXES), "Command1")
        solved = b.js("return document.getElementById('Command1Description').textContent")
        c.check("solving is told by the focused ask button", solved.startswith("正解 3/3 "), f"described {solved!r}")
        self.check_surface("第1問 solved: the answer", "grid", "answer", a, intercept)
        c.equal("第1問 solved: the page did not scroll or zoom", [0, 0, 1], b.js("return [scrollX, scrollY, visualViewport.scale]"))
        c.equal("第1問 solved: no text selected", "", b.js("return getSelection().toString()"))
        b.press(*self.lattice(10, 10))
        b.press(*self.lattice(0, intercept))
        b.next_frame()
        self.check_surface("第1問 solved, pressed again", "grid", "answer", a, intercept)
        c.check("第1問 solved, pressed again: the ask button stays", b.visible("Command1"))

        # 第2問 by Space, solved with three presses on the intercept, one of
        # them with the middle button; 第3問 by Enter.
        a, intercept = self.ask("Space", 2)
        self.check_keys_do_not_skip(2)
        for button in ("left", "middle", "left"):
            b.press(*self.lattice(0, intercept), button=button)
        self.wait_solved("第2問")
        self.check_surface("第2問 solved: the answer", "grid", "answer", a, intercept)
        c.equal("第2問 solved: focus", "Command1", b.focused_id())
        self.ask("Enter", 3)
        if self.slow_puts:
            c.equal("rectangles put through a copy after slow puts", "through a copy",
                    b.js("return document.documentElement.dataset.puts"))

        self.check_requests_and_console()

    def announced(self):
        return self.b.js("return window.announced")

    def check_crisp_grid(self):
        """The grid is black on the pale yellow, every line whole device pixels
        wide: 1, 2 and 3 pixels times the ratio."""
        b, c, r = self.b, self.c, self.r
        width, height, data = b.canvas_pixels()
        colours = {tuple(data[i : i + 3]) for i in range(0, len(data), 4)}
        c.equal(f"ratio {r:g}: grid colours", {BLACK, PALE}, colours)

        def runs(values):
            widths, run = [], 0
            for black in values + [False]:
                if black:
                    run += 1
                elif run:
                    widths.append(run)
                    run = 0
            return widths

        expected = [math.floor(w * r + 0.5) for w in [1] * 5 + [2] + [1] * 4 + [3] + [1] * 4 + [2] + [1] * 5]
        # A row and a column between the lattice lines at 2 and 3.
        _, row_y = web.lattice_pixel(0, 2)
        column_x, _ = web.lattice_pixel(2, 0)
        row = int((row_y - web.SURFACE_TOP - 5) * r)
        column = int((column_x - web.SURFACE_LEFT + 6) * r)
        across = runs([data[(row * width + x) * 4 : (row * width + x) * 4 + 3] == bytes(3) for x in range(width)])
        down = runs([data[(y * width + column) * 4 : (y * width + column) * 4 + 3] == bytes(3) for y in range(height)])
        # The lines at -10 lie on the canvas's left and top edges, which cut
        # off what of them lies beyond: at least half of each is seen.
        for name, widths in (("vertical", across), ("horizontal", down)):
            c.check(f"ratio {r:g}: widths of the {name} lines in device pixels",
                    widths[1:] == expected[1:] and widths[:1] and (expected[0] + 1) // 2 <= widths[0] <= expected[0],
                    f"expected {expected} (the first cut by the edge), got {widths}")

    def check_requests_and_console(self):
        """No request leaves the origin and the console has no error, as far
        as the engine's automation tells (said once where it does not)."""
        c, engine = self.c, self.b.engine
        plain = self.b.js("return performance.getEntriesByType('resource')"
                          ".some(e => new URL(e.name).pathname.endsWith('/nubirao-plain.js'))")
        if self.engine in PLAIN:
            c.check("the program runs as plain JavaScript", plain,
                    f"nubirao-plain.js not fetched, though {PLAIN[self.engine]}")
        else:
            c.check("the program runs as WebAssembly", not plain, "nubirao-plain.js was fetched")
        urls = self.b.requests(self.server.origin)
        if urls is None:
            print(f"NOTE: {engine}'s automation shows no requests: not checked")
        else:
            # The program's script is one: what the automation reports is not
            # only what the page knows of itself (its own address).
            c.check("the requests are seen", any(u.endswith("/nubirao.js") for u in urls),
                    f"nubirao.js not among {urls[:5]}")
            foreign = [u for u in urls if not (u.startswith(self.server.origin + "/") or u.startswith(("data:", "blob:")))]
            c.check("no request leaves the page's origin", not foreign, ", ".join(foreign[:3]))
        errors = self.b.console_errors()
        if errors is None:
            print(f"NOTE: {engine}'s automation shows no console: not checked")
        else:
            if self.engine in PLAIN:
                errors = [e for e in errors if POLICY_NOT_KNOWN not in e]
            c.check("no console error", not errors, " | ".join(errors[:3]))

    # --- Offline

    def run_offline(self):
        b, c = self.b, self.c
        self.open_page()
        self.measure()
        try:
            b.js("return navigator.serviceWorker.ready.then(() => true)")
        except Exception:
            c.require("the service worker is installed", False, "navigator.serviceWorker.ready never resolved")
        # The worker takes (claims) the page it was installed from, whose
        # files came from the network before the worker was there: when it
        # is left for the offline load, none of the copy's answers is on its
        # way. Reloaded online, the page would be left while the copy may
        # still be answering its last requests (the icons, which the browser
        # asks for last); the browser drops them, and Firefox tells of each
        # in the console as an interception that failed.
        c.require("the service worker takes the page it was installed from",
                  self.eventually(lambda: b.js("return !!navigator.serviceWorker.controller"),
                                  "the worker to control the page", timeout=web.WAIT),
                  f"no controller {web.WAIT} s after the worker was ready")

        self.server.offline = True
        try:
            b.reload()
            b.wait_ready()
        except Exception as error:
            c.require("offline: the page loads", False, str(error).splitlines()[0])
        c.check(
            "offline: the pictures load",
            b.js("return ['Image1', 'Image2'].every(i => document.getElementById(i).naturalWidth > 0)"),
        )
        self.ask("click", 1)
        self.check_requests_and_console()


# The icons the browsers ask for of their own accord, after the page's own
# files, and what makes each take the copy a while to answer.
LATE_ICONS = ("icon.png", "icon-192.png")
ICON_PADDING = 32 * 1024 * 1024  # bytes


def with_slow_answers(site, folder):
    """A copy of the built folder at `folder` whose late icons are large:
    each image whole, zeros after its end; the worker given their hashes."""
    shutil.copytree(site, folder)
    path = os.path.join(folder, "sw.js")
    with open(path, encoding="utf-8") as file:
        worker = file.read()
    for name in LATE_ICONS:
        with open(os.path.join(folder, name), "ab") as file:
            file.write(bytes(ICON_PADDING))
        with open(os.path.join(folder, name), "rb") as file:
            integrity = "sha256-" + base64.b64encode(hashlib.sha256(file.read()).digest()).decode()
        worker, found = re.subn(rf"'{re.escape(name)}': 'sha256-[^']+'", f"'{name}': '{integrity}'", worker)
        assert found == 1, f"{name} is not in the worker's files"
    with open(path, "w", encoding="utf-8") as file:
        file.write(worker)
    return folder


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reference", required=True)
    parser.add_argument("--engine", choices=sorted(web.ENGINES), default="chromium")
    parser.add_argument("--ratio", type=float, default=1)
    parser.add_argument("--offline", action="store_true")
    parser.add_argument("--slow-puts", action="store_true", help="every put on the graph's canvas slow")
    parser.add_argument("--slow-answers", action="store_true", help="the offline copy slow to answer the late icons")
    parser.add_argument("--nginx", metavar="SNIPPET", help="served by nginx at /nubirao/, with this configuration")
    arguments = web.site_arguments(parser)

    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="nubirao-web-") as work:
        site = arguments.site
        if arguments.slow_answers:
            site = with_slow_answers(site, os.path.join(work, "site"))
        if arguments.nginx:
            import servers

            server = servers.start("nginx", site, arguments.nginx)
        else:
            server = web.SiteServer(site)

        def session():
            page = PageSession(checks, server, Desktop(arguments.reference, arguments.ratio), arguments.engine,
                               arguments.ratio)
            page.slow_puts = arguments.slow_puts
            return page

        return drive(checks, server, session,
                     lambda session: session.run_offline() if arguments.offline else session.run())

if __name__ == "__main__":
    sys.exit(main())
