#!/usr/bin/python3
"""What a screen reader learns of the running program, over AT-SPI.

Reads the window's accessible tree, poses a question through the ask button's
action, answers it with real presses on the X server (xdotool), and checks the
events a screen reader needs: the focus moves to the graph surface with the
question as its name, each accepted press changes its name and value, and the
focus comes back to the ask button when the question is solved. With
--orca-log, also checks what the Orca screen reader said, from its debug log.

    a11y_check.py [--orca-log FILE]

Every failure is one line naming the check, then "N passed, N failed"; the
exit status is 1 when any check failed.
"""

import re
import subprocess
import sys
import time

import os

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from harness import Checks  # noqa: E402
import control_texts  # noqa: E402
from window_geometry import lattice_pixel  # noqa: E402

WINDOW_NAME = control_texts.name("Form1")

# The ask button as Orca says it: its role is "push button" up to Orca 46,
# "button" later.
ASK_BUTTON_SAID = ("出題 push button.", "出題 button.")

# The drill's spoken words (drill/SpokenTexts.h), which the desktop and the
# page both say: the graph's description while a question is open, and the
# ask button's once it is solved.
SPOKEN_TASK = "直線上の格子点を3つ押してください"
SPOKEN_SOLVED = "正解 3/3 グラフが描けました 次の問題を出します"


def spoken_progress(points, question):
    """What is said after the accepted press `points` of `question`."""
    if points < 3:
        return "%dつ目の点 正解 %d/3 %s" % (points, points, question)
    return "正解 3/3 グラフが描けました %s" % question


checks = Checks()
fail = checks.fail
check = checks.equal


class Abort(Exception):
    """A check the rest cannot do without."""


def pump(seconds, until=lambda: False):
    """Runs the event loop until `until` holds or the time is up."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        if until():
            return True
        time.sleep(0.02)
    return until()


def states(obj):
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def text_of(obj):
    try:
        return obj.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def find_application():
    found = []

    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.name == "nubirao" and app.childCount > 0:
                found.append(app)
                return True
        return False

    if not pump(20, look):
        raise Abort("program on the AT-SPI bus: no application 'nubirao' within 20 s")
    return found[0]


class Events:
    """The events a screen reader listens to, as they come."""

    TYPES = [
        "object:state-changed:focused",
        "object:property-change:accessible-name",
        "object:property-change:accessible-value",
        "object:value-changed",
    ]

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.on_event, *self.TYPES)

    def on_event(self, event):
        source = event.source
        try:
            role = source.getRole()
            name = source.name
            value = None
            if "value" in event.type:
                value = source.queryValue().currentValue
        except Exception:  # a dying object tells nothing more
            return
        self.seen.append((event.type, role, name, event.detail1, value))

    def since(self, mark):
        return self.seen[mark:]

    def wait_for(self, mark, seconds, wanted):
        found = []

        def look():
            for e in self.seen[mark:]:
                if wanted(e):
                    found.append(e)
                    return True
            return False

        pump(seconds, look)
        return found[0] if found else None


def focus_on(event, role):
    return event[0].endswith("focused") and event[3] == 1 and event[1] == role


def focus_events(seen):
    return [(role_name(e[1]), e[2]) for e in seen if e[0].endswith("focused") and e[3] == 1]


def window_id():
    out = subprocess.run(
        ["xdotool", "search", "--name", WINDOW_NAME],
        capture_output=True, text=True, timeout=10).stdout.split()
    if not out:
        raise Abort("X window: no window named %s" % WINDOW_NAME)
    return out[0]


def press(window, x, y):
    """Clicks the surface's pixel of the lattice point (x, y)."""
    px, py = lattice_pixel(x, y)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(px), str(py), "click", "1"],
                   check=True, timeout=10)


def line_of(equation):
    """Slope and intercept of an equation as the program writes it."""
    m = re.fullmatch(r"y=\s*(-?)(\d*)x\s*(?:([+-])\s*(\d+))?\s*", equation)
    if not m:
        raise Abort("equation text: cannot read %r" % equation)
    a = int(m.group(2) or "1") * (-1 if m.group(1) else 1)
    b = int(m.group(4)) * (-1 if m.group(3) == "-" else 1) if m.group(4) else 0
    return a, b


class Orca:
    """What Orca says, from its debug log, heard in order. Without a log,
    hears nothing and checks nothing."""

    def __init__(self, path):
        self.path = path
        self.position = 0  # in the lines said so far

    def said(self):
        with open(self.path, encoding="utf-8", errors="replace") as log:
            return re.findall(r"SPEECH OUTPUT: '(.*?)'", log.read())

    def hears(self, wanted, seconds=15, unless=()):
        """Waits until Orca says `wanted` after what was heard before; Orca
        reads names when it handles an event, so the next step waits.
        `wanted` may be a tuple of the ways Orca's releases say the same;
        a way is a line or a test of a line.
        If Orca says one of `unless` first, it has gone on to what that
        tells, and `wanted` is not asked for."""
        if not self.path:
            return
        ways = wanted if isinstance(wanted, tuple) else (wanted,)
        found = []

        def matches(line, way):
            return way(line) if callable(way) else line == way

        def look():
            said = self.said()
            for i in range(self.position, len(said)):
                if any(matches(said[i], way) for way in ways):
                    found.append(i + 1)
                    return True
                if any(matches(said[i], way) for way in unless):
                    found.append(i)
                    return True
            return False

        if pump(seconds, look):
            self.position = found[0]
        else:
            fail("Orca's speech", "expected %r within %d s after %r, heard %r" % (
                wanted, seconds, self.said()[:self.position][-1:], self.said()[self.position:]))


def role_name(role):
    """A role as this test names it. AT-SPI's own names differ between its
    releases (a push button is "push button" in 2.46 and "button" in 2.56),
    so roles are compared as AT-SPI's numbers, never by these names."""
    return ROLE_NAMES.get(role, str(role))


ROLE_NAMES = {
    pyatspi.ROLE_FRAME: "frame",
    pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_CANVAS: "canvas",
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_IMAGE: "image",
}


def find(controls, role, check_name):
    matching = [c for c in controls if c.getRole() == role]
    if not matching:
        raise Abort("%s: no control with role %s, only %s" % (
            check_name, role_name(role), [(role_name(c.getRole()), c.name) for c in controls]))
    return matching


def run(orca_log):
    orca = Orca(orca_log)
    app = find_application()
    frames = children(app)
    if not check("window role", ["frame"], [role_name(f.getRole()) for f in frames]):
        raise Abort("window: no frame")
    frame = frames[0]
    check("window name", WINDOW_NAME, frame.name)

    controls = children(frame)
    button = find(controls, pyatspi.ROLE_PUSH_BUTTON, "ask button")[0]
    surface = find(controls, pyatspi.ROLE_CANVAS, "graph surface")[0]
    labels = find(controls, pyatspi.ROLE_LABEL, "text labels")
    check("ask button name", control_texts.name("Command1"), button.name)
    check("ask button description", control_texts.description("Command1"), button.description)
    check("graph surface name", control_texts.name("Picture1"), surface.name)
    check("graph surface description", control_texts.description("Picture1"), surface.description)
    check("ask button shown and focusable", {"showing", "focusable"},
          states(button) & {"showing", "focusable"})
    check("graph surface hidden before the first question", False, "showing" in states(surface))
    check("number of text labels", 2, len(labels))
    for label in labels:
        check("label offers its text", "", text_of(label))
    images = [c for c in controls if c.getRole() == pyatspi.ROLE_IMAGE]
    check("pictures are images with names", [True, True], [bool(i.name) for i in images])

    events = Events()
    window = window_id()
    # With no window manager, the window gets the keyboard from xdotool.
    subprocess.run(["xdotool", "windowfocus", window], check=True, timeout=10)
    if not pump(10, lambda: "focused" in states(button)):
        raise Abort("ask button focused when the window is active: not within 10 s")
    pump(0.5)  # the events of the window's activation, before the question's
    orca.hears(("%s frame." % WINDOW_NAME, "%s frame" % WINDOW_NAME))

    # --- Posing a question through the button's action.
    mark = len(events.seen)
    action = button.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    index = next((i for i, n in enumerate(names) if n in ("press", "click")), None)
    if index is None:
        raise Abort("ask button action: no press or click among %s" % names)
    action.doAction(index)
    if not events.wait_for(mark, 10, lambda e: focus_on(e, pyatspi.ROLE_CANVAS)):
        raise Abort("focus after asking: no focus event for the graph surface within 10 s,"
                    " only %s" % focus_events(events.since(mark)))

    number, equation = (text_of(label) for label in labels)
    check("question number label", "第1問", number)
    question = "%s %s" % (number, equation.strip())
    check("question is the focused surface's name", question, surface.name)
    check("focused surface states", {"showing", "focusable", "focused"},
          states(surface) & {"showing", "focusable", "focused"})
    check("surface tells what to do", SPOKEN_TASK, surface.description)
    check("ask button gone while the question is open", False, "showing" in states(button))
    check("surface value before any press", 0, surface.queryValue().currentValue)
    for label in labels:
        check("label shown with its text", True, "showing" in states(label))
    orca.hears("%s canvas." % question)
    orca.hears(SPOKEN_TASK + ".")

    # The hidden ask button cannot skip the question, not even by its action.
    mark = len(events.seen)
    try:
        action.doAction(index)
    except Exception:  # refusing is as good as doing nothing
        pass
    pump(0.5)
    check("question after the hidden button's action", "第1問", text_of(labels[0]))
    check("events after the hidden button's action", [], events.since(mark))

    # --- Answering, as the learner reads the question: the column x = 0 is
    # pressed from the top down to the intercept. The presses above it are
    # off the line and change nothing; the one on it is counted, and two
    # more on the line solve the question.
    a, b = line_of(equation)
    mark = len(events.seen)
    for y in range(10, b, -1):
        press(window, 0, y)
    pump(0.5)
    check("events after %d presses off the line" % (10 - b), [], events.since(mark))
    check("surface name after presses off the line", question, surface.name)
    others = [(x, a * x + b) for x in range(-10, 11) if x != 0 and -10 <= a * x + b <= 10]
    on_line = [(0, b)] + (others + [(0, b), (0, b)])[:2]

    # The solving press changes the surface's name and value quietly: the
    # ask button, which takes the focus at once, tells it.
    for hits in range(1, 4):
        mark = len(events.seen)
        press(window, *on_line[hits - 1])
        if hits < 3:
            value = events.wait_for(mark, 10, lambda e: "value" in e[0] and e[4] == hits)
            if not value:
                fail("value event for press %d" % hits, "none with value %d within 10 s" % hits)
                continue
        else:
            events.wait_for(mark, 10, lambda e: focus_on(e, pyatspi.ROLE_PUSH_BUTTON))
        named = [e for e in events.since(mark) if e[0].endswith("accessible-name")]
        check("name change for press %d" % hits, [spoken_progress(hits, question)],
              [e[2] for e in named])
        check("surface value after press %d" % hits, hits, surface.queryValue().currentValue)
        if hits < 3:
            check("focus stays on the surface after press %d" % hits, True,
                  "focused" in states(surface))
            orca.hears("%s canvas." % spoken_progress(hits, question))
    check("value events of the solving press", [],
          [e[4] for e in events.since(mark) if "value" in e[0]])

    # --- Solved: the ask button is back with the focus.
    if not events.wait_for(mark, 10, lambda e: focus_on(e, pyatspi.ROLE_PUSH_BUTTON)):
        raise Abort("focus after solving: no focus event for the ask button within 10 s,"
                    " only %s" % focus_events(events.since(mark)))
    check("ask button shown and focused after solving", {"showing", "focused"},
          states(button) & {"showing", "focused"})
    check("ask button says the question is solved", SPOKEN_SOLVED, button.description)
    orca.hears(ASK_BUTTON_SAID)
    orca.hears(SPOKEN_SOLVED + ".")
    if orca.path:
        pump(1)  # whatever else it would say of the solving press
        solving = spoken_progress(3, question)
        check("lines of Orca's that say the solving press's progress", [],
              [line for line in orca.said() if line.startswith(solving)])
        print("Orca said: " + " | ".join(orca.said()), flush=True)


def main():
    orca_log = None
    if len(sys.argv) == 3 and sys.argv[1] == "--orca-log":
        orca_log = sys.argv[2]
    try:
        run(orca_log)
    except Abort as abort:
        fail(*str(abort).split(": ", 1))
    except Exception as error:  # one line, whatever broke
        checks.broke("unexpected error", error)
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
