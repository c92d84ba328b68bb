#!/usr/bin/python3
"""ヌビラオ on the screens a school has: a tablet both ways, a phone, a laptop
at 125 % and a classroom projector, in a real browser of any engine. On each
the window fills one side of the screen and lies wholly on it; the graph has
one canvas pixel on each device pixel and holds the desktop's drawing at the
screen's ratio times the window's scale; presses by touch and by mouse,
placed by that scale, solve the question; a rotation with a question open
draws it again exactly. In Chromium (today's and the old builds, whose
automation speaks the DevTools protocol) also a pinch-zoom, which the graph
follows to stay crisp; Firefox's and WebKit's automation cannot pinch.

  screens_test.py --site DIR --reference PATH/TO/surface_pixels --engine ENGINE [--ratio R]

The screens come from the engine's automation: Chromium's device emulation
(the old builds' too), at the ratio the browser starts with, Firefox's
viewport (no touch screen emulated, touches sent all the same), and in WebKit
the window's size, at the ratio MiniBrowser started with (--ratio, whole
numbers only) and with the mouse only: its screens are those of that ratio.

Prints one FAIL line for every check that fails, then "N passed, M failed".
"""

import argparse
import itertools
import os
import sys

os.environ["LC_ALL"] = "C.UTF-8"
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser as web  # noqa: E402
import harness  # noqa: E402
from browser import parse_equation  # noqa: E402
from harness import Checks, drive  # noqa: E402
from PIL import Image, ImageChops  # noqa: E402
from web_test import Desktop, PageSession  # noqa: E402

# name, viewport in CSS pixels, device pixel ratio, touch screen
SCREENS = [
    ("a 10-inch tablet, landscape", (1180, 820), 2, True),
    ("the tablet turned to portrait", (820, 1180), 2, True),
    ("a phone", (390, 844), 3, True),
    ("a laptop at 125 %", (1536, 864), 1.25, False),
    ("a 1080p projector", (1920, 1080), 1, False),
]
WINDOW = (800, 800)  # the browser's window before any screen is set


class ScreensSession(PageSession):
    def __init__(self, checks, server, desktop, engine, ratio):
        super().__init__(checks, server, desktop, engine, ratio)
        self.engine = engine
        # WebKitWebDriver's windows keep the ratio they started with, and
        # it sends a touch as a mouse press: it is pressed with the mouse.
        self.fixed_ratio = engine == "webkit"
        self.started_at = ratio

    def screens(self):
        if self.fixed_ratio:
            return [(n, size, r, False) for n, size, r, _ in SCREENS if r == self.ratio]
        return SCREENS

    def on_screen(self, name, size, ratio, touch):
        """The screen emulated; the browser started anew at its ratio where
        it had another: an emulated ratio other than the browser's own is
        drawn, but Chromium's screenshots of it are not the page's pixels."""
        if ratio != self.started_at:
            self.b.close()
            self.b = web.start(self.engine, ratio=ratio, size=size)
            self.started_at = ratio
        # A mobile browser's screen where the automation emulates one; the
        # touches are sent all the same.
        self.b.set_screen(size[0], size[1], ratio, mobile=touch and self.engine.startswith("chromium"))
        self.ratio = ratio
        if self.b.js("return document.readyState") == "complete":
            self.b.next_frame()

    def check_fills(self, name):
        """The window fills one side of the viewport, the other centred."""
        self.measure()
        viewport = self.viewport()
        self.check_layout(f"{name}, {viewport[0]}×{viewport[1]} at {self.ratio:g}", {"Image1", "Command1", "Image2"})

    def follow_screen(self, name, size, ratio, touch):
        """The screen set with no question open; returns once the page has
        sized its graph for it, which it draws at the screen's ratio."""
        self.on_screen(name, size, ratio, touch)
        self.measure()
        width, height, _ = self.desktop.pixels("grid")
        sized = "const c = document.getElementById('Picture1'); return [c.width, c.height];"
        try:
            self.b.wait_until(lambda d: d.js(sized) == [width, height], f"the graph sized for {name}")
        except harness.Timeout:
            self.c.require(f"{name}, before any question: the graph sized for the screen", False,
                           f"canvas {'×'.join(map(str, self.b.js(sized)))}, the desktop's surface {width}×{height}")

    def wait_surface(self, name, *figures):
        """The canvas comes to equal the desktop's drawing at the ratio of
        now, which the page draws anew after a new screen or a pinch: it is
        read as a digest until then, the pixels only to say what differs."""
        self.measure()
        expected = self.desktop.pixels(*figures)
        try:
            self.b.wait_until(lambda d: self.b.canvas_equals(expected), f"the graph at {self.r:.4g}")
        except harness.Timeout:
            pass  # the comparison names what differs
        self.check_surface(name, *figures)

    def press(self, point, touch):
        if touch:
            self.b.touch(*self.lattice(*point))
        else:
            self.b.press(*self.lattice(*point))

    def pose(self, name, touch):
        b, c = self.b, self.c
        number = b.text("Label1") or "第0問"
        wanted = f"第{int(number[1:-1]) + 1}問"
        x, y, w, h = web.BOXES["Command1"]
        point = ((x + w / 2) * self.scale, (y + h / 2) * self.scale)
        b.touch(*point) if touch else b.press(*point)
        try:
            b.wait_until(lambda d: b.text("Label1") == wanted, f"{wanted} on {name}")
        except Exception:
            c.require(f"{name}: 出題 pressed by {'touch' if touch else 'mouse'} at its scaled place", False,
                      f"#Label1 is {b.text('Label1')!r}")
        question = parse_equation(b.text("Label2"))
        c.require(f"{name}: equation text", question is not None, repr(b.text("Label2")))
        self.wait_surface(f"{name}: {wanted} open", "grid")
        self.check_screen(f"{name}: {wanted} open", {"Image1", "Label1", "Label2", "Picture1", "Image2"})
        return question

    def points_of(self, a, b):
        """Three lattice points of the line on the grid: the first, the
        middle and the last (the first again where there are only two)."""
        on_line = [(x, a * x + b) for x in range(-10, 11) if -10 <= a * x + b <= 10]
        if len(on_line) < 3:
            return [on_line[0], on_line[-1], on_line[0]]
        return [on_line[0], on_line[len(on_line) // 2], on_line[-1]]

    def solve(self, name, question, points, touches):
        """Presses the points, by touch or mouse as `touches` says, checking
        each mark before the question is solved; then the answer."""
        b, c = self.b, self.c
        for point, touch in zip(points, touches):
            self.press(point, touch)
        try:
            b.wait_until(lambda d: b.visible("Command1"), f"{name}: solved")
        except Exception:
            c.require(f"{name}: presses by {touches} solve the question", False, "the ask button did not return")
        self.wait_surface(f"{name}: solved, the answer", "grid", "answer", *question)

    def run(self):
        b, c = self.b, self.c
        screens = self.screens()
        c.require(f"{self.engine}: screens to try", screens, f"none at ratio {self.ratio:g}")
        rotated = None
        for name, size, ratio, touch in screens:
            self.on_screen(name, size, ratio, touch)
            b = self.b
            if rotated is None:
                self.open_page()
                self.check_fills(name)
                if name.startswith("a 10-inch tablet"):
                    # Turned both ways before the first question, as a tablet
                    # in hand is (or as a browser's bars change the viewport
                    # while the page opens): the question opens on the blank
                    # graph of the ratio of now.
                    turned = next(screen for screen in screens if screen[0].startswith("the tablet turned"))
                    self.follow_screen(*turned)
                    self.follow_screen(name, size, ratio, touch)
                question = self.pose(name, touch)
                points = self.points_of(*question)
                if name.startswith("a 10-inch tablet"):
                    # One mark, then the tablet is turned with the question open.
                    self.press(points[0], touch)
                    self.wait_surface(f"{name}: one mark", "grid", "mark", points[0][0], -points[0][1])
                    rotated = (question, points)
                    continue
                self.solve(name, question, points, (touch, False, touch))
            else:
                question, points = rotated
                rotated = None
                self.measure()
                viewport = self.viewport()
                self.check_layout(f"{name}, {viewport[0]}×{viewport[1]}", {"Image1", "Label1", "Label2", "Picture1", "Image2"})
                self.wait_surface(f"{name}: the question drawn again", "grid", "mark", points[0][0], -points[0][1])
                self.solve(name, question, points[1:], (False, touch))
            if self.engine.startswith("chromium") and touch and not self.fixed_ratio:
                self.check_pinch(name, question)
        self.check_requests_and_console()

    def check_pinch(self, name, question):
        """A pinch-zoom to twice the size: the graph is drawn at twice the
        ratio, still one canvas pixel on each device pixel, and back. On the
        tablet also a pinch to 1.5 that then pans, moving the view over the
        page by half a device pixel: the canvas still lies on device pixels."""
        b = self.b
        for zoom in (2, 1):
            b.pinch(zoom)
            self.zoom = zoom
            self.wait_surface(f"{name}, pinched to {zoom}", "grid", "answer", *question)
        if self.ratio == 2:
            b.pinch(1.5)
            b.pan(7, 11)
            self.zoom = 1.5
            self.wait_surface(f"{name}, pinched to 1.5 and panned", "grid", "answer", *question)
            self.check_panned_screen(f"{name}, pinched to 1.5 and panned")
            b.pinch(1)
            self.zoom = 1

    def check_panned_screen(self, name):
        """The screen shows the canvas pixel for pixel where the view lies
        over the page, its box's outermost device pixels aside: at a box
        edge off a device pixel (a third of one, which the layout's 64ths
        of a CSS pixel cannot give) the engine may blend that row. A canvas
        off device pixels would blur every line of the grid."""
        b, c = self.b, self.c
        view = """const r = document.getElementById('Picture1').getBoundingClientRect(), v = visualViewport;
                  return [r.left, r.top, v.offsetLeft, v.offsetTop, v.scale];"""
        # The wheel's turn may reach the view over several frames: the view
        # is read, and the screen taken, once it has moved and stays still
        # two frames running.
        seen = [None]

        def settled(_):
            before = seen[0]
            b.next_frame()
            b.next_frame()
            seen[0] = b.js(view)
            return seen[0] == before and (seen[0][2] or seen[0][3])

        try:
            b.wait_until(settled, f"{name}: the view moved by the pan and still")
        except Exception:
            c.require(f"{name}: the view moved by the pan and still", False, f"the view is at {seen[0]}")
        left, top, offset_left, offset_top, zoom = seen[0]
        device = self.ratio * zoom
        halves = [abs(v * device - round(v * device)) for v in (offset_left, offset_top)]
        c.require(f"{name}: the view lies off whole device pixels of the page", max(halves) > 0.1,
                  f"the view's offset is ({offset_left}, {offset_top}) CSS pixels at {device:g} device pixels each")
        image = b.screenshot()
        width, height, data = b.canvas_pixels()
        canvas = Image.frombytes("RGBA", (width, height), data).convert("RGB")
        x, y = round((left - offset_left) * device), round((top - offset_top) * device)
        differ = []
        for dx, dy in itertools.product((0, -1, 1), repeat=2):
            sx, sy = x + dx, y + dy
            # The canvas's inside that the view shows, and where it is on the screen.
            inside = (max(1, -sx), max(1, -sy), min(width - 1, image.width - sx), min(height - 1, image.height - sy))
            shown = image.crop((sx + inside[0], sy + inside[1], sx + inside[2], sy + inside[3]))
            diff = ImageChops.difference(shown, canvas.crop(inside)).convert("L").point(lambda v: 255 if v else 0)
            differ.append((diff.histogram()[255], (inside[2] - inside[0]) * (inside[3] - inside[1])))
        c.check(f"{name}: the screen shows the canvas pixel for pixel", min(differ)[0] == 0,
                "at best {} of {} pixels differ".format(*min(differ)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reference", required=True)
    parser.add_argument("--engine", choices=sorted(web.ENGINES), default="chromium")
    parser.add_argument("--ratio", type=float, default=1, help="the ratio WebKit starts with")
    arguments = web.site_arguments(parser)

    checks = Checks()
    server = web.SiteServer(arguments.site)
    return drive(checks, server,
                 lambda: ScreensSession(checks, server, Desktop(arguments.reference), arguments.engine, arguments.ratio))


if __name__ == "__main__":
    sys.exit(main())
