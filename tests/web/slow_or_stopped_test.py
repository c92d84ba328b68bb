#!/usr/bin/python3
"""ヌビラオ's page when its program is slow to come or stops, in a real
browser (Chromium or Firefox): a school's network that stalls a download
after its first bytes or crawls through it, and a program that aborts after
it started (its memory cannot grow at a projector's ratio).

  slow_or_stopped_test.py --site DIR --engine chromium|firefox

While the program has not come after a while, the window says it is still
loading and offers a reload, without taking the focus, and goes on waiting:
once the program comes, it starts, carries out the press of 出題 made
meanwhile and the message goes. A program that stops says so in the window,
keeps the question in sight, and takes no more presses.

Each case gets a copy of the built folder, changed as the case says, served
on 127.0.0.1 at an origin of its own by a server that holds back or slows
the file. Prints one FAIL line for every check that fails, then
"N passed, M failed".
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser as web  # noqa: E402
import harness  # noqa: E402
from browser import parse_equation  # noqa: E402
from harness import Checks  # noqa: E402
from loading_test import MARKUP_NOT_THIS_VERSIONS, without_wasm_in_policy  # noqa: E402
from within_window import check_within_window  # noqa: E402

SLOW = "読み込みに時間がかかっています。このまま待つか、ページを再読み込みしてください。"
STOPPED = "止まってしまいました。ページを再読み込みしてください。直らないときは先生に知らせてください。"
PATIENCE = 10  # seconds the page waits for its program before it says so
FIRST_BYTES = 4096

# Run before the page's script: the module's memory cannot grow, as on a
# device short of memory; the program runs until it needs more.
MEMORY_CANNOT_GROW = """
    WebAssembly.Memory.prototype.grow = function () {
        throw new RangeError('WebAssembly.Memory.grow(): Maximum memory size exceeded');
    };
"""


class Case:
    def __init__(self, c, engine, site, work, name):
        self.c = c
        self.name = name
        self.folder = os.path.join(work, name.replace(" ", "_").replace(",", ""))
        shutil.copytree(site, self.folder)
        self.engine = engine
        self.server = None
        # Chromium's driver must not wait for a page's load that may never come.
        more = {"page_load_strategy": "none"} if engine == "chromium" else {}
        self.b = web.start(engine, **more)
        self.started = None

    def serve(self, **options):
        self.server = web.SiteServer(self.folder, **options)

    def close(self):
        try:
            self.b.close()
        finally:
            if self.server:
                self.server.close()

    def check(self, what, ok, detail=""):
        return self.c.check(f"{self.name}: {what}", ok, detail)

    def require(self, what, ok, detail=""):
        return self.c.require(f"{self.name}: {what}", ok, detail)

    def waited(self, condition, what, timeout):
        try:
            self.b.wait_until(lambda _: condition(), what, timeout=timeout)
            return True
        except harness.Timeout:
            return False

    # --- Loading

    def go_and_ask(self):
        """Opens the page without waiting for its load, and presses 出題
        while the program is not there."""
        self.started = time.monotonic()
        self.b.go(self.server.origin + "/")
        self.require("the program is not there at first", self.b.js("return document.documentElement.dataset.ready") == "0",
                     "it was ready already: the server did not hold it back")
        self.b.click("Command1")
        self.check("no message at first", not self.b.visible("SlowMessage") and not self.b.visible("FailureMessage"))

    def check_slow_message(self):
        """The window says it is still loading, in a status, with a reload
        button, keeping 出題 and the focus where they were."""
        b = self.b
        shown = self.waited(lambda: b.visible("SlowMessage"), "the message that the program is slow",
                            PATIENCE + 5 - (time.monotonic() - self.started))
        self.require(f"within {PATIENCE + 5} s the window says it is still loading", shown,
                     f"no message; ready={b.js('return document.documentElement.dataset.ready')}")
        self.check("the message says it is loading and what to do", SLOW in b.text("SlowMessage"),
                   repr(b.text("SlowMessage")))
        self.check("it is not the message of a page that cannot start", not b.visible("FailureMessage"))
        self.c.equal(f"{self.name}: the message is in a status", "status",
                     b.js("return document.getElementById('SlowMessage').closest('[role]')?.getAttribute('role')"))
        self.check("a reload is offered", b.visible("SlowReload"))
        self.check("出題 is still there", b.visible("Command1"))
        self.c.equal(f"{self.name}: the focus stays on 出題", "Command1", b.focused_id())
        check_within_window(self.c, b, "SlowMessage", self.name)

    def check_program_comes(self, why, allowed=()):
        """Once the program has come it starts, carries out the press made
        while it loaded, and the message goes. The console has no error but
        those `allowed` (parts of their texts) allow."""
        b = self.b
        try:
            b.wait_ready()
        except harness.Timeout as timeout:
            self.require(f"the program starts once {why}", False, str(timeout))
        posed = self.waited(lambda: b.text("Label1") == "第1問", "第1問", 5)
        self.check("the press of 出題 made while it loaded poses 第1問", posed, f"#Label1 is {b.text('Label1')!r}")
        self.check("the message goes", not b.visible("SlowMessage"))
        self.check("the question is open", b.visible("Picture1") and not b.visible("Command1"))
        errors = [e for e in b.console_errors() or [] if not any(text in e for text in allowed)]
        self.check("no console error", not errors, " | ".join(errors[:3]))


def stalled_then_released(case):
    """nubirao.js stalls after its first bytes; later the rest comes."""
    case.serve(stalls={"/nubirao.js": FIRST_BYTES})
    case.go_and_ask()
    case.check_slow_message()
    case.server.release()
    case.check_program_comes("the rest of nubirao.js has come")


def crawling(case):
    """nubirao.js comes, but slowly, over longer than the page waits."""
    case.serve(crawls={"/nubirao.js": PATIENCE + 4})
    case.go_and_ask()
    case.check_slow_message()
    case.check_program_comes("nubirao.js has crawled in")


def plain_stalled(case):
    """WebAssembly refused, and the plain program's file stalls: the message
    offers a reload, which loads the page again."""
    without_wasm_in_policy(case.folder)
    case.serve(stalls={"/nubirao-plain.js": FIRST_BYTES})
    case.go_and_ask()
    case.check_slow_message()
    b = case.b
    b.js("window.beforeReload = true")
    b.click("SlowReload")
    reloaded = case.waited(lambda: b.js("return !window.beforeReload && document.documentElement.dataset.ready !== undefined"),
                           "the page loaded again", 10)
    case.check("the reload button loads the page again", reloaded)
    case.server.release()
    case.started = time.monotonic()
    b.click("Command1")
    # The folder's index.html is not the built one: no offline copy is made;
    # and Firefox tells of the WebAssembly its policy refused.
    case.check_program_comes("the plain program has come",
                             allowed=MARKUP_NOT_THIS_VERSIONS + ("blocked WebAssembly",))
    case.check("the program runs as plain JavaScript",
               b.js("return performance.getEntriesByType('resource')"
                    ".some(e => new URL(e.name).pathname.endsWith('/nubirao-plain.js'))"))


def stops_after_start(case):
    """A question open with one mark; then the page moves to a projector's
    screen, and the program's memory cannot grow for the larger graph: it
    aborts."""
    b = case.b
    b.on_new_document(MEMORY_CANNOT_GROW)
    case.serve()
    b.open(case.server.origin + "/")
    b.click("Command1")
    case.require("第1問 posed", case.waited(lambda: b.text("Label1") == "第1問", "第1問", 5), repr(b.text("Label1")))
    equation = b.text("Label2")
    question = parse_equation(equation)
    case.require("an equation", question is not None, repr(equation))
    scale = min(v / f for v, f in zip(b.viewport(), web.FORM_SIZE))
    on_line = web.lattice_press(0, question[1], scale)
    b.press(*on_line)
    b.next_frame()
    b.console_errors()  # none so far, checked by the other tests
    # A screen of another size and ratio, which the page learns of in every
    # engine (a resize): the graph would be 2808 × 2315 device pixels.
    b.set_screen(1920, 1080, 4)
    b.next_frame()
    stopped = case.waited(lambda: b.visible("StoppedMessage"), "the message that the program stopped", 10)
    errors = b.console_errors()
    case.require("the window says the program stopped", stopped,
                 f"ready={b.js('return document.documentElement.dataset.ready')}, "
                 f"console: {' | '.join((errors or [])[:2])}")
    case.check("the message says what to do", STOPPED in b.text("StoppedMessage"), repr(b.text("StoppedMessage")))
    case.c.equal(f"{case.name}: the message is in an alert", "alert",
                 b.js("return document.getElementById('StoppedMessage').closest('[role]')?.getAttribute('role')"))
    case.c.equal(f"{case.name}: the reload button has the focus", "StoppedReload", b.focused_id())
    case.check("the question stays in sight",
               b.visible("Label1") and b.text("Label1") == "第1問" and b.visible("Label2") and b.text("Label2") == equation,
               f"#Label1 {b.text('Label1')!r}, #Label2 {b.text('Label2')!r}")
    message = b.box("StoppedMessage")
    for label in ("Label1", "Label2"):
        box = b.box(label)
        case.check(f"the message leaves #{label} uncovered", message[1] >= box[1] + box[3] - 0.5,
                   f"message {message}, #{label} {box}")
    check_within_window(case.c, b, "StoppedMessage", case.name)
    case.check("no ask button that does nothing", not b.visible("Command1"))
    case.c.equal(f"{case.name}: the page tells it stopped", "stopped", b.js("return document.documentElement.dataset.ready"))
    if errors is not None:
        case.check("the console names the stop", any("ヌビラオ stopped" in e for e in errors), " | ".join(errors[:3]) or "no error")
    # The graph takes no more presses: a press on it where it shows beside
    # the message, which on this screen lies over most of it (on a point of
    # the line, which would be marked, where there is one), leaves the
    # window as the stop left it, and none fails in the console.
    a, intercept = question
    line = [(x, a * x + intercept) for x in range(-10, 11) if -10 <= a * x + intercept <= 10]
    lattice = [(x, y) for y in range(-10, 11) for x in range(-10, 11)]
    pressed = press_on_graph(b, line + lattice)
    case.require("the graph shows beside the message", pressed is not None, "the message covers all of it")
    before = window_as_shown(b)
    b.press(*pressed)
    b.next_frame()
    after = window_as_shown(b)
    errors = b.console_errors()
    changed = [f"{what} {was!r} → {now!r}" if what != "the canvas" else "the canvas"
               for what, was, now in zip(SHOWN, before, after) if was != now]
    case.check("a press after the stop changes nothing", not changed and not errors,
               "; ".join(changed + (errors or [])[:3]))


def press_on_graph(b, points):
    """Where the first of the lattice points `points` that the graph shows
    (not under a message) is pressed, on the screen as it is now; None
    where none is."""
    scale = min(v / f for v, f in zip(b.viewport(), web.FORM_SIZE))
    for point in points:
        press = web.lattice_press(*point, scale)
        if b.js("return document.elementFromPoint(...arguments)?.id", *b.page_point(*press)) == "Picture1":
            return press
    return None


# What the window shows, as window_as_shown() gives it.
SHOWN = ("the canvas", "#Label1", "#Label2", "the messages shown", "the focus")


def window_as_shown(b):
    """What the window shows: the canvas (its size and a digest of its
    pixels), the labels (text, if shown), the messages shown and the focus."""
    canvas = b.js("""const c = document.getElementById('Picture1');
                     const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
                     return crypto.subtle.digest('SHA-256', pixels).then((digest) =>
                         [c.width, c.height, Array.from(new Uint8Array(digest))]);""")
    labels = [b.text(label) if b.visible(label) else None for label in ("Label1", "Label2")]
    messages = [m for m in ("FailureMessage", "SlowMessage", "StoppedMessage") if b.visible(m)]
    return (canvas, *labels, messages, b.focused_id())


CASES = [
    ("nubirao.js stalls after its first 4 kB, then comes", stalled_then_released),
    ("nubirao.js crawls in over 14 s", crawling),
    ("WebAssembly refused, nubirao-plain.js stalls", plain_stalled),
    ("the program aborts, its memory unable to grow", stops_after_start),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", choices=("chromium", "firefox"), default="chromium")
    arguments = web.site_arguments(parser)

    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="nubirao-slow-") as work:
        for name, run in CASES:
            case = None
            try:
                with harness.case(checks, f"{name}: the case ran to its end"):
                    case = Case(checks, arguments.engine, arguments.site, work, name)
                    run(case)
            finally:
                if case:
                    case.close()
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
