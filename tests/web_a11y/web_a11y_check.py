#!/usr/bin/python3
"""What a screen reader says of the page in a real browser, over AT-SPI.

The browser opens the page as a link or a bookmark does, from the address on
its command line (typed into Firefox's address bar, the focus may go back to
the bar once the page has loaded, and Orca 48 then reads the bar). The check
poses a question with a click on the ask button and answers it with presses on the graph's lattice points
(xdotool on the X server), the first of them told to Orca only after the
page has taken it (the AT-SPI registry held meanwhile), and checks what Orca said, from its debug log, in
the drill's spoken words, as the desktop's test does: the page's title (as
Orca names the window showing it, or says the page has finished loading;
once the page has loaded, the learner leaves the window and comes back)
and the ask button on opening, the question when the graph takes the focus, the
progress after each accepted press but the solving one, and the ask button,
described as solved, when it takes the focus back. The places to click come from the controls'
positions on the screen, over AT-SPI; there too, the page's heading is of
level 1 and named by the title banner, for a learner who moves by headings.

    web_a11y_check.py --browser firefox|chromium --orca-log FILE

Every failure is one line naming the check, then "N passed, N failed"; the
exit status is 1 when any check failed.
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import control_texts  # noqa: E402
from window_geometry import SURFACE_WIDTH, surface_offset  # noqa: E402

from a11y_check import (SPOKEN_SOLVED, SPOKEN_TASK, Abort, Orca, check, checks, children, fail,  # noqa: E402
                        line_of, pump, spoken_progress, states)

TITLE = control_texts.name("Form1")
APPLICATIONS = {"firefox": "Firefox", "chromium": "Chromium"}
WINDOW_CLASSES = {"firefox": "firefox", "chromium": "chromium"}


class said_as:
    """Orca's line for a control or message: the words, then perhaps the
    control's role ("image", "push button", "button"), its description
    `described` (Orca 48 says it on the same line) and a full stop."""

    def __init__(self, words, described=None):
        self.words = words
        self.pattern = re.compile(re.escape(words) + r"(?: [a-z][a-z ]*)?"
                                  + (r"(?: %s)?" % re.escape(described) if described else "")
                                  + r"\.?")

    def __call__(self, line):
        return self.pattern.fullmatch(line) is not None

    def __repr__(self):
        return repr(self.words)


def title_said(line):
    """Whether the line says the page's title: as the window's name, the
    title then the browser's ("ヌビラオ — Mozilla Firefox frame", Orca 48),
    or as the page finishes loading ("Finished loading ヌビラオ.", Orca 43)."""
    return bool(re.fullmatch(r"%s (?:—|-) .* frame\.?|Finished loading %s\.?" % (TITLE, TITLE), line))


class Unreadable(Exception):
    """Part of the page's tree could not be read: an object died or was
    gone as it was read, as happens while the page changes. What was read
    says nothing of what is on the bus; the caller reads it again."""


def descendants(obj, whole=False):
    """The objects under `obj`, depth first. With `whole`, every one of them
    or Unreadable: a child that is gone (None) is not passed over."""
    for child in children(obj):
        if child is None:
            if whole:
                raise Unreadable("a child of %s is gone" % (obj.name or obj.getRoleName()))
            continue
        yield child
        yield from descendants(child, whole)


def attribute(obj, wanted):
    """An object's AT-SPI attribute `wanted`, or None."""
    for pair in obj.getAttributes():
        name, _, value = pair.partition(":")
        if name == wanted:
            return value
    return None


def element_id(obj):
    """The page's id of an element, which the browsers give as an attribute."""
    return attribute(obj, "id")


def find_browser(name):
    found = []

    def look():
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app is not None and app.name == name and app.childCount > 0:
                found.append(app)
                return True
        return False

    if not pump(60, look):
        raise Abort("browser on the AT-SPI bus: no application %r within 60 s" % name)
    return found[0]


DOCUMENT = "(document)"  # the key of the page's document among its controls


def page_controls(app):
    """The page's controls by their ids, those that are shown, read whole,
    and its document (DOCUMENT); none while no document holds the page (its
    form, #Form1). Unreadable when an object of the page could not be read,
    or one of the browser's while the page was not found: a control missing
    from a tree not read whole is not known to be gone."""
    unread = None
    try:
        for obj in descendants(app):
            if obj.getRole() == pyatspi.ROLE_DOCUMENT_WEB:
                try:
                    controls = {element_id(o): o for o in descendants(obj, whole=True)}
                except Exception as error:  # another document may hold the page
                    unread = error
                    continue
                if "Form1" in controls:
                    controls[DOCUMENT] = obj
                    return controls
    except Exception as error:  # an object of the browser's that died as it was read
        unread = error
    if unread is not None:
        raise Unreadable(str(unread) if isinstance(unread, Unreadable) else "%s: %s" % (
            type(unread).__name__, str(unread).splitlines()[0] if str(unread) else ""))
    return {}


def read_page(app, unread):
    """page_controls, or None when the tree could not be read; the reason is
    kept in `unread` for a failure's line."""
    try:
        return page_controls(app)
    except Unreadable as error:
        unread[:] = [str(error)]
        return None


def wait_for_control(app, control, wanted, seconds, what):
    """The page's control once `wanted` holds for it; a failure otherwise."""
    found = []
    unread = []

    def look():
        read = read_page(app, unread)
        if read is not None:
            unread.clear()
        obj = (read or {}).get(control)
        if obj is not None and wanted(obj):
            found.append(obj)
            return True
        return False

    if not pump(seconds, look):
        raise Abort("%s: not within %d s%s" % (
            what, seconds, "; the page's tree last read: not whole (%s)" % unread[0] if unread else ""))
    return found[0]


def wait_for_loaded_page(app, seconds):
    """Waits until the page has loaded: its document no longer busy, its ask
    button named. A failure says what was still missing."""
    seen = {}

    def loaded():
        try:
            page = read_page(app, [])
            seen["document"] = "not read whole" if page is None else "not there" if not page \
                else "busy" if "busy" in states(page[DOCUMENT]) else "loaded"
            button = (page or {}).get("Command1")
            seen["button"] = button.name if button is not None else None
        except Exception as error:  # an object that died as it was read
            seen["document"] = "not read (%s)" % type(error).__name__
            return False
        return seen["document"] == "loaded" and seen["button"] == control_texts.name("Command1")

    if not pump(seconds, loaded):
        raise Abort("page loaded: not within %d s (its document %s, the ask button named %r)" % (
            seconds, seen.get("document"), seen.get("button")))


def active_window(app):
    """The browser's window that has the keyboard."""
    for window in children(app):
        if window is not None and window.getRole() == pyatspi.ROLE_FRAME and "active" in states(window):
            return window
    raise Abort("browser window: none of %r active" % [window.name for window in children(app)
                                                       if window is not None])


class NoPositions(Exception):
    """The browser tells AT-SPI no screen positions, so no real click can be
    aimed at a control."""


def screen_extents(obj, seconds=20):
    """The control's place on the screen. Firefox may tell none (-1) for a
    while after the page has loaded: waited for, within a bound."""
    found = []

    def placed():
        extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        found[:] = [extents]
        return extents.width > 0 and extents.height > 0

    pump(seconds, placed)
    extents = found[0]
    if extents.width <= 0 or extents.height <= 0:
        raise NoPositions("%s has no screen extents (%d, %d, %d, %d)" % (
            obj.name or obj.getRoleName(), extents.x, extents.y, extents.width, extents.height))
    return extents


def centre(obj):
    extents = screen_extents(obj)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def root_window():
    """The X server's root window, by its id."""
    info = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True, check=True,
                          timeout=10).stdout
    return re.search(r"Window id: (0x[0-9a-f]+)", info).group(1)


def focus_window(window):
    """Gives the window the keyboard: with no window manager, from xdotool."""
    xdotool("windowfocus", window)


def leave_and_come_back(window, window_id, orca):
    """The browser's window loses the keyboard and gets it back, as when the
    learner goes to another window and returns. With no window manager the
    keyboard goes to the root window (the pointer rests off the browser's
    window, which would keep it otherwise). Orca is let catch up in between:
    it takes a window that is left and activated again in one go for one
    that stayed active, and says nothing of it."""
    focus_window(root_window())
    if not pump(10, lambda: "active" not in states(window)):
        raise Abort("browser window: still active 10 s after the keyboard went to the root window")
    settle(orca)
    focus_window(window_id)
    if not pump(10, lambda: "active" in states(window)):
        raise Abort("browser window: not active again within 10 s of getting the keyboard back")


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=10)


def click(x, y):
    xdotool("mousemove", str(x), str(y), "click", "1")


class MouseButtons:
    """The presses of the mouse's first button as the AT-SPI registry tells
    them to a screen reader, which hears them from it as this check does."""

    def __init__(self):
        self.presses = 0
        pyatspi.Registry.registerEventListener(self.on_event, "mouse:button")

    def on_event(self, event):
        if event.type.endswith(":1p"):
            self.presses += 1

    def wait_for_press(self, before, what):
        if not pump(10, lambda: self.presses > before):
            raise Abort("%s: the AT-SPI registry told of no mouse button going down within 10 s" % what)


def session_process(name):
    """The process of this name in this check's D-Bus session."""
    address = os.environ["DBUS_SESSION_BUS_ADDRESS"].encode()
    for pid in subprocess.run(["pgrep", "-x", name], capture_output=True, text=True,
                              timeout=10).stdout.split():
        try:
            with open("/proc/%s/environ" % pid, "rb") as environ:
                if b"DBUS_SESSION_BUS_ADDRESS=" + address in environ.read().split(b"\0"):
                    return int(pid)
        except OSError:
            pass  # ended meanwhile
    raise Abort("%s: no such process in this D-Bus session" % name)


def screen_point(surface, x, y):
    """Where the lattice point (x, y) of the graph is on the screen (the
    window fills the browser's: its pixels are scaled)."""
    extents = screen_extents(surface)
    scale = extents.width / SURFACE_WIDTH
    across, down = surface_offset(x, y)
    return extents.x + round(float(across) * scale), extents.y + round(float(down) * scale)


def press(surface, x, y, buttons):
    """Presses the lattice point (x, y) as a learner does: the button is let
    go once the desktop has told of its going down (a learner's press lasts
    longer than that)."""
    before = buttons.presses
    xdotool("mousemove", *map(str, screen_point(surface, x, y)), "mousedown", "1")
    try:
        buttons.wait_for_press(before, "press on the graph at %r" % ((x, y),))
    finally:
        xdotool("mouseup", "1")


def press_told_late(surface, x, y, buttons, live, progress):
    """Presses the lattice point (x, y) on a desktop that tells the screen
    reader of the press only once the page has taken it, as a busy one may:
    the AT-SPI registry, which tells of mouse buttons, is held while the
    button goes down and is held for a second, and is let go as soon as the
    live region says `progress`, should it say it while the button is down.
    Then the button comes up, and the live region must say `progress`."""
    registry = session_process("at-spi2-registr")
    before = buttons.presses
    os.kill(registry, signal.SIGSTOP)
    try:
        xdotool("mousemove", *map(str, screen_point(surface, x, y)), "mousedown", "1")
        pump(1, lambda: text_of(live) == progress)
    finally:
        os.kill(registry, signal.SIGCONT)
    try:
        buttons.wait_for_press(before, "press on the graph told late at %r" % ((x, y),))
    finally:
        xdotool("mouseup", "1")
    if not pump(10, lambda: text_of(live) == progress):
        raise Abort("live region after the press told late: not %r within 10 s but %r" % (
            progress, text_of(live)))


def text_of(obj):
    try:
        return obj.queryText().getText(0, -1)
    except Exception:
        return None


# What Orca notes of itself while idle (Orca 48: a cache cleared every 2 s).
HOUSEKEEPING = re.compile(rb" - \w+: Clearing (?:local )?cache\.\r?$")


def settle(orca, quiet=2.0, seconds=60):
    """Waits until Orca has caught up: its log has said nothing for `quiet`
    seconds but its idle housekeeping. On a busy machine it handles the
    browser's events late, and an old page's news handled after a new one's
    would hide what comes next."""
    with open(orca.path, "rb") as log:
        log.seek(0, os.SEEK_END)
        last = [time.monotonic()]

        def caught_up():
            news = log.read()
            if any(line and not HOUSEKEEPING.search(line) for line in news.split(b"\n")):
                last[0] = time.monotonic()
            return time.monotonic() - last[0] >= quiet

        pump(seconds, caught_up)


def run(browser, orca):
    app = find_browser(APPLICATIONS[browser])
    # A search may end empty-handed while the browser's first windows come
    # and go (an X error): searched again, within a bound.
    windows = []

    def shown():
        windows[:] = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--class", WINDOW_CLASSES[browser]],
            capture_output=True, text=True, timeout=10).stdout.split()
        return windows

    if not pump(30, shown):
        raise Abort("browser window: none of class %s on the X server" % WINDOW_CLASSES[browser])
    focus_window(windows[-1])
    # Orca follows the window once it says so; on a busy machine it may be
    # late or quiet about it, and what it says of the page is checked next.
    # ("Mozilla Firefox frame." up to Orca 46, without the full stop later).
    pump(60, lambda: any(re.search(r" frame\.?$", line) for line in orca.said()))
    settle(orca)

    # --- The page opened: the ask button, and the page's title. Orca says
    # the title as it names the window, or as the page finishes loading
    # (Orca 43). The window is named as it becomes active, which may be
    # before the page has its title, and Orca 48 drops an event that comes
    # within 0.1 s of another of its kind from the same application: the
    # page's finished loading, after the browser's own start-up pages in
    # Firefox, or after the page's start of loading in Chromium. So once
    # the page has loaded, the learner leaves the window and comes back to
    # it, and Orca names it again.
    button = wait_for_control(app, "Command1", lambda obj: True, 60,
                              "page on the AT-SPI bus: the ask button of the page")
    orca.hears(said_as(control_texts.name("Command1"), control_texts.description("Command1")), seconds=60)
    wait_for_loaded_page(app, 60)
    # The title banner is the page's heading, for a learner who moves by headings.
    try:
        heading = wait_for_control(app, "Heading", lambda obj: True, 10, "page on the AT-SPI bus: the page's heading")
    except Abort as missing:
        fail(*str(missing).split(": ", 1))
    else:
        check("the page's heading: role, level and name", ["heading", "1", control_texts.name("Image1")],
              [heading.getRoleName(), attribute(heading, "level"), heading.name])
    settle(orca)
    leave_and_come_back(active_window(app), windows[-1], orca)
    settle(orca)
    checks.check("the page's title said on opening", any(title_said(line) for line in orca.said()),
                 "no line of Orca's names the window or the loaded page %s: heard %r" % (
                     TITLE, orca.said()))
    wait_for_control(app, "Command1", lambda obj: "focused" in states(obj), 10,
                     "focus on opening: the ask button focused")

    # --- Posing a question with a click on the ask button.
    settle(orca)
    click(*centre(button))
    surface = wait_for_control(app, "Picture1", lambda obj: "focused" in states(obj), 15,
                               "focus after asking: the graph focused")
    # Hidden from sight at once, the ask button leaves the tree too.
    page = {}
    unread = []

    def ask_button_gone():
        page.clear()
        read = read_page(app, unread)
        if read is None:
            return False
        unread.clear()
        page.update(read)
        return bool(page) and "Command1" not in page

    if not pump(10, ask_button_gone):
        if unread:
            raise Abort("ask button while a question is open: not known to be gone, the page's tree "
                        "not read whole within 10 s (%s)" % unread[0])
        fail("ask button while a question is open", "still on the AT-SPI bus after 10 s")
    number, equation = page["Label1"], page["Label2"]
    check("question number label", "第1問", text_of(number))
    question = "第1問 %s" % text_of(equation).strip()
    check("question is the focused graph's name", question, surface.name)
    check("graph tells what to do", SPOKEN_TASK, surface.description)
    orca.hears(said_as(question, SPOKEN_TASK), seconds=30)
    if SPOKEN_TASK not in orca.said()[orca.position - 1]:
        orca.hears(said_as(SPOKEN_TASK), seconds=30)

    # --- Answering: a press off the line says nothing; each accepted one
    # says the progress, but the solving one, which the ask button tells as
    # it takes the focus back.
    # The first accepted press reaches Orca late, after the page has taken
    # it: what the page says of it must still be heard.
    a, b = line_of(text_of(equation))
    buttons = MouseButtons()
    off_line = next((0, y) for y in range(10, -11, -1) if y != b)
    press(surface, *off_line, buttons)
    pump(1)
    live = page["Announce"]
    check("live region after a press off the line", "", text_of(live))
    points = [(x, a * x + b) for x in range(-10, 11) if -10 <= a * x + b <= 10]
    on_line = (points * 3)[:3]
    settle(orca)
    press_told_late(surface, *on_line[0], buttons, live, spoken_progress(1, question))
    orca.hears(said_as(spoken_progress(1, question)), seconds=30)
    press(surface, *on_line[1], buttons)
    orca.hears(said_as(spoken_progress(2, question)), seconds=30)
    check("live region after press 2", spoken_progress(2, question), text_of(live))
    press(surface, *on_line[2], buttons)

    # --- Solved: the ask button is back with the focus and says so.
    button = wait_for_control(app, "Command1", lambda obj: "focused" in states(obj), 15,
                              "focus after solving: the ask button focused")
    check("ask button says the question is solved", SPOKEN_SOLVED, button.description)
    orca.hears(said_as(control_texts.name("Command1"), SPOKEN_SOLVED), seconds=30)
    if SPOKEN_SOLVED not in orca.said()[orca.position - 1]:
        orca.hears(said_as(SPOKEN_SOLVED), seconds=30)
    pump(1)  # whatever else it would say of the solving press
    check("live region after the solving press", spoken_progress(2, question), text_of(live))
    solving = spoken_progress(3, question)
    check("lines of Orca's that say the solving press's progress", [],
          [line for line in orca.said() if line.startswith(solving)])
    print("Orca said: " + " | ".join(orca.said()), flush=True)


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("--browser", choices=sorted(APPLICATIONS), required=True)
    arguments.add_argument("--orca-log", required=True)
    options = arguments.parse_args()
    try:
        run(options.browser, Orca(options.orca_log))
    except Abort as abort:
        fail(*str(abort).split(": ", 1))
    except NoPositions as missing:
        # Seen with Firefox ESR 140 over AT-SPI 2.56 (Debian 13): what was
        # checked up to here stands; the rest cannot be driven. Shown as
        # skipped, never as passed.
        print("SKIP: the browser gives no screen positions over AT-SPI: %s" % missing)
        return checks.finish() or 77
    except Exception as error:  # one line, whatever broke
        checks.broke("unexpected error", error)
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
