#!/usr/bin/python3
"""A browser driver (tests/support/browser.py's ENGINES) on a plain page of
its own: every method the browser tests use does what it says, and the
screen emulation (set_screen) gives the viewport, pixel ratio and touch
asked for, read back by the page. What fails here is the driver or the
browser build, not the drill's page.

  driver_test.py --engine ENGINE [--ratio R]

Prints one FAIL line for every check that fails, then "N passed, M failed".
"""

import argparse
import os
import sys
import tempfile

os.environ["LC_ALL"] = "C.UTF-8"
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser as web  # noqa: E402
from harness import Checks, drive  # noqa: E402

GREEN, RED = (192, 255, 192), (255, 0, 0)

PAGE = """<!doctype html>
<html lang="ja"><head><meta charset="utf-8"><title>plain</title>
<meta name="viewport" content="width=device-width, initial-scale=1">
<link rel="icon" href="data:,">
<style>
html, body { margin: 0; background: rgb(192, 255, 192); }
#Form1 { position: absolute; left: 100px; top: 50px; width: 287px; height: 420px; }
#Command1 { position: absolute; left: 200px; top: 80px; width: 81px; height: 33px; }
#Pad { position: absolute; left: 8px; top: 160px; width: 273px; height: 225px; background: rgb(255, 0, 0); }
</style></head>
<body><div id="Form1"><button id="Command1">出題</button><div id="Pad" tabindex="0"></div></div>
<script src="plain.js"></script></body></html>
"""

SCRIPT = """window.seen = [];
const where = e => e.target.id || e.target.nodeName;
for (const kind of ['mousedown', 'mouseup'])
    addEventListener(kind, e => seen.push([kind, where(e), e.button, Math.round(e.clientX), Math.round(e.clientY)]));
addEventListener('pointerdown', e => seen.push(['pointerdown', where(e), e.pointerType, e.button,
    Math.round(e.clientX), Math.round(e.clientY)]));
addEventListener('keydown', e => seen.push(['keydown', where(e), e.key]));
addEventListener('click', e => seen.push(['click', where(e), e.button]));
if (location.search === '?throw') setTimeout(() => { throw new Error('thrown on purpose'); });
document.documentElement.dataset.ready = '1';
"""

# Screens a learner's device may have: CSS width, height, pixel ratio, a
# touch screen's mobile browser or not.
SCREENS = [
    ("tablet", 1024, 768, 2, True),
    ("phone", 390, 844, 3, True),
    ("projector", 1920, 1080, 1, False),
    ("laptop", 1366, 768, 1.5, False),
    ("desktop at the started ratio", 1280, 720, None, False),
]


# What an engine's automation cannot emulate, for which set_screen raises
# ValueError: WebKit's ratio is fixed as MiniBrowser starts, and neither
# WebKitWebDriver nor Firefox ESR's WebDriver BiDi emulates a touch screen.
def emulable(engine, started_ratio, ratio, mobile):
    if engine == "webkit":
        return ratio == started_ratio and not mobile
    if engine == "firefox":
        return not mobile
    return True


# What an engine's driver is known to do otherwise, checked as it is (a
# driver mended shows here too): WebKitWebDriver delivers a touch action as a
# mouse's, and releases the right and middle buttons as the left, so that
# WebKit holds them down and sees later presses as chords.
QUIRKS = {"webkit": {"touch": "mouse", "releases other buttons": False}}


class DriverSession:
    def __init__(self, checks, server, engine, ratio):
        self.c, self.server, self.engine, self.ratio = checks, server, engine, ratio
        self.b = web.start(engine, ratio=ratio, size=(800, 600))

    def close(self):
        self.b.close()

    def seen(self):
        return self.b.js("return window.seen.splice(0)")

    def run(self):
        b, c, origin = self.b, self.c, self.server.origin
        b.open(origin + "/")
        c.require("the plain page opens", b.title() == "plain", f"title {b.title()!r}")
        c.equal("viewport as started", [800, 600, self.ratio], b.js("return [innerWidth, innerHeight, devicePixelRatio]"))

        if hasattr(b, "on_new_document"):
            b.on_new_document("window.early = document.scripts.length;")
            b.reload()
            b.wait_ready()
            c.equal("on_new_document runs before the page's scripts", 0, b.js("return window.early"))
        else:
            print(f"NOTE: {self.engine}'s driver runs no script on a new document: not checked")

        self.seen()
        b.click("Command1")
        c.equal("click", [["click", "Command1", 0]], [e[:3] for e in self.seen() if e[0] == "click"])

        x, y = 100, 200  # within #Pad
        px, py = (round(v) for v in b.page_point(x, y))
        # The page acts on pointerdown: its button, and a finger's as a touch.
        touch_as = QUIRKS.get(self.engine, {}).get("touch", "touch")
        if touch_as != "touch":
            print(f"NOTE: {self.engine}'s driver taps as a {touch_as}, not a finger")
        b.touch(x, y)
        b.next_frame()
        c.equal("touch", [["pointerdown", "Pad", touch_as, 0, px, py]], [e for e in self.seen() if e[0] == "pointerdown"])

        # A press with each button, then a left press: in WebKit a button
        # held down as far as the page knows turns the later ones to chords.
        releases = QUIRKS.get(self.engine, {}).get("releases other buttons", True)
        if not releases:
            print(f"NOTE: {self.engine}'s driver releases the right and middle buttons as the left: they may stay down for the page")
        held = False
        for button, number in (("left", 0), ("right", 2), ("middle", 1), ("left", 0)):
            b.press(x, y, button)
            b.next_frame()
            got = [e for e in self.seen() if e[0] in ("pointerdown", "mousedown")]
            alone = [["pointerdown", "Pad", "mouse", number, px, py], ["mousedown", "Pad", number, px, py]]
            # WebKitGTK 2.50 (Debian 12) keeps the button down, later versions
            # (Debian 13) not always: either is the driver's known way.
            allowed = [alone[1:], alone] if held else [alone]
            c.check(f"press with the {button} button" + (" (a chord, another held)" if held else ""),
                    got in allowed, f"expected {' or '.join(map(repr, allowed))}, got {got!r}")
            held = held or (button != "left" and not releases)

        b.js("document.getElementById('Pad').focus()")
        self.seen()
        for name, key in (("Space", " "), ("Enter", "Enter")):
            b.key(name)
            b.next_frame()
            c.equal(f"key {name}", [["keydown", "Pad", key]], [e for e in self.seen() if e[0] == "keydown"])

        self.check_screenshot("as started", 800, 600, self.ratio)

        urls = b.requests(origin)
        if urls is None:
            print(f"NOTE: {self.engine}'s driver shows no requests: not checked")
        else:
            c.check("requests: the page's script", origin + "/plain.js" in urls, ", ".join(urls[:5]))
        errors = b.console_errors()
        if errors is None:
            print(f"NOTE: {self.engine}'s driver shows no console: not checked")
        else:
            c.equal("no console error on the plain page", [], errors)
            b.open(origin + "/?throw")
            b.next_frame()
            errors = b.wait_until(lambda _: b.console_errors(), "the console error")
            c.check("console error: an uncaught error", any("thrown on purpose" in e for e in errors), " | ".join(errors))

        for name, width, height, ratio, mobile in SCREENS:
            self.check_screen(name, width, height, ratio or self.ratio, mobile)

    def check_screenshot(self, name, width, height, ratio):
        b, c = self.b, self.c
        image = b.screenshot()
        c.equal(f"{name}: screenshot's size in device pixels", (round(width * ratio), round(height * ratio)), image.size)
        left, top = b.page_point(100, 200)
        c.equal(f"{name}: screenshot shows the pad", RED, image.getpixel((int(left * ratio), int(top * ratio))))
        c.equal(f"{name}: screenshot shows the page", GREEN, image.getpixel((int(5 * ratio), int(5 * ratio))))

    def check_screen(self, name, width, height, ratio, mobile):
        b, c = self.b, self.c
        engine_can = emulable(self.engine, self.ratio, ratio, mobile)
        try:
            b.set_screen(width, height, ratio, mobile)
        except ValueError as error:
            c.check(f"{name}: set_screen refuses only what the engine cannot do", not engine_can, str(error))
            return
        c.check(f"{name}: set_screen does what {self.engine} cannot", engine_can)
        b.open(self.server.origin + "/")
        c.equal(
            f"{name}: innerWidth, innerHeight, devicePixelRatio",
            [width, height, ratio],
            b.js("return [innerWidth, innerHeight, devicePixelRatio]"),
        )
        touch = b.js("return [navigator.maxTouchPoints > 0, matchMedia('(pointer: coarse)').matches]")
        c.equal(f"{name}: touch screen (maxTouchPoints, a coarse pointer)", [mobile, mobile], touch)
        self.check_screenshot(name, width, height, ratio)
        # Input lands where it is aimed on the emulated screen.
        px, py = (round(v) for v in b.page_point(100, 200))
        b.press(100, 200)
        if mobile:
            b.touch(100, 200)
        b.next_frame()
        touch_as = QUIRKS.get(self.engine, {}).get("touch", "touch")
        expected = [["pointerdown", "Pad", "mouse", 0, px, py]] + ([["pointerdown", "Pad", touch_as, 0, px, py]] if mobile else [])
        c.equal(f"{name}: a press" + (" and a touch" if mobile else ""), expected, [e for e in self.seen() if e[0] == "pointerdown"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", choices=sorted(web.ENGINES), default="chromium")
    parser.add_argument("--ratio", type=float, default=1)
    arguments = parser.parse_args()
    checks = Checks()
    with tempfile.TemporaryDirectory() as folder:
        for name, text in (("index.html", PAGE), ("plain.js", SCRIPT)):
            with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                file.write(text)
        server = web.SiteServer(folder)
        return drive(checks, server, lambda: DriverSession(checks, server, arguments.engine, arguments.ratio))


if __name__ == "__main__":
    sys.exit(main())
