#!/usr/bin/python3
"""ヌビラオ inside a learning platform's page: a page of another site, whose
learner is typing in a field, embeds the drill in a frame. The drill loads
without taking the focus from that field; it fills its frame; 出題 poses a
question and three presses placed by the window's scale solve it; the graph
is crisp; the console stays clean. In a real browser (Chromium or Firefox),
at ratios 1 and 1.25, in frames of 800 × 600 and 400 × 300 CSS pixels. And
a press of 出題 made while the drill loads, after which the learner goes back
to the field: once the program comes, the question is posed and the field
keeps the focus.

  frame_test.py --site DIR --reference PATH/TO/surface_pixels --engine chromium|firefox

The drill is served on 127.0.0.1 and the platform's page on localhost: two
sites. Prints one FAIL line for every check that fails, then
"N passed, M failed".
"""

import argparse
import os
import sys
import tempfile

os.environ["LC_ALL"] = "C.UTF-8"
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser as web  # noqa: E402
import harness  # noqa: E402
from harness import Checks  # noqa: E402
from screens_test import ScreensSession  # noqa: E402
from web_test import Desktop  # noqa: E402

RATIOS = (1, 1.25)
FRAMES = ((800, 600), (400, 300))
VIEWPORT = (900, 720)
# The platform's page: a field the learner types in, focused as the page
# loads, and the drill in a frame below it.
PLATFORM = """<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>学習の場</title><link rel="icon" href="data:,">
<style>body {{ margin: 0; }} #Drill {{ position: absolute; left: 40px; top: 80px; border: 0;
width: {width}px; height: {height}px; }}</style></head>
<body><label>メモ <input id="Field"></label>
<script>document.getElementById('Field').focus();</script>
<iframe id="Drill" src="{drill}/" title="ヌビラオ"></iframe>
</body></html>
"""


class FrameSession(ScreensSession):
    """The drill's page in the platform's frame: its document is the one the
    session's checks read, its points offset by the frame's place."""

    def run_frame(self, platform, frame):
        b, c = self.b, self.c
        name = f"ratio {self.ratio:g}, a frame of {frame[0]}×{frame[1]}"
        b.navigate(f"{platform.origin}/{frame[0]}x{frame[1]}.html")
        b.enter_frame("Drill")
        try:
            b.wait_ready()
        except harness.Timeout as timeout:
            c.require(f"{name}: the drill starts in its frame", False, str(timeout))
        b.next_frame()
        b.enter_frame(None)
        focus = b.js("return [document.activeElement.id, document.hasFocus()]")
        c.equal(f"{name}: the platform's field keeps the focus as the drill loads", ["Field", True], focus)
        b.key("Space")
        c.equal(f"{name}: the learner's typing still goes to the field", " ",
                b.js("return document.getElementById('Field').value"))
        b.enter_frame("Drill")
        c.check(f"{name}: the drill has not taken the focus within its frame",
                b.focused_id() in ("", None), f"#{b.focused_id()} has it")

        self.measure()
        viewport = self.viewport()
        c.equal(f"{name}: the frame's viewport", list(frame), viewport)
        self.check_layout(name, {"Image1", "Command1", "Image2"})
        question = self.pose(name, touch=False)
        self.solve(name, question, self.points_of(*question), (False, False, False))
        errors = b.console_errors()
        if errors is None:
            print(f"NOTE: {self.engine}'s automation shows no console: not checked")
        else:
            c.check(f"{name}: no console error", not errors, " | ".join(errors[:3]))
        b.enter_frame(None)


def press_while_loading(c, engine, folder, site):
    """出題 pressed in the frame while the drill's program is held back, then
    the learner back in the platform's field; the program then comes."""
    name = "出題 pressed while the drill loads, then back to the field"
    drill = web.SiteServer(site, stalls={"/nubirao.js": 4096})
    page = "loading.html"
    with open(os.path.join(folder, page), "w", encoding="utf-8") as file:
        file.write(PLATFORM.format(width=FRAMES[0][0], height=FRAMES[0][1], drill=drill.origin))
    platform = web.SiteServer(folder)
    platform.origin = platform.origin.replace("127.0.0.1", "localhost")
    # Chromium's driver must not wait for the page's load, held back with the program.
    b = web.start(engine, ratio=1, **({"page_load_strategy": "none"} if engine == "chromium" else {}))
    try:
        b.set_screen(*VIEWPORT, 1)
        b.start_navigation(f"{platform.origin}/{page}")

        def drill_script_running():
            try:
                b.enter_frame(None)
                b.enter_frame("Drill")
                return b.js("return document.documentElement.dataset.ready") == "0"
            except Exception:
                return False  # the frame or its document not there yet

        try:
            b.wait_until(lambda _: drill_script_running(), "the drill's script in its frame, its program held back")
        except harness.Timeout as timeout:
            c.require(f"{name}: the drill loads in its frame", False, str(timeout))
        b.click("Command1")
        b.enter_frame(None)
        b.click("Field")
        c.require(f"{name}: the field has the focus again", b.js("return document.activeElement.id") == "Field")
        drill.release()
        b.enter_frame("Drill")
        try:
            b.wait_until(lambda _: b.text("Label1") == "第1問", "第1問 in the frame")
        except harness.Timeout:
            c.require(f"{name}: the kept press poses 第1問", False, f"#Label1 is {b.text('Label1')!r}")
        # The focus would move as the program carries out the press, before
        # the frame's next frame is drawn.
        b.next_frame()
        b.enter_frame(None)
        c.equal(f"{name}: the platform's field keeps the focus", ["Field", True],
                b.js("return [document.activeElement.id, document.hasFocus()]"))
        b.key("Space")
        c.equal(f"{name}: the learner's typing still goes to the field", " ",
                b.js("return document.getElementById('Field').value"))
    finally:
        b.close()
        platform.close()
        drill.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reference", required=True)
    parser.add_argument("--engine", choices=("chromium", "firefox"), default="chromium")
    arguments = web.site_arguments(parser)

    checks = Checks()
    drill = web.SiteServer(arguments.site)
    with tempfile.TemporaryDirectory(prefix="nubirao-platform-") as folder:
        for width, height in FRAMES:
            with open(os.path.join(folder, f"{width}x{height}.html"), "w", encoding="utf-8") as file:
                file.write(PLATFORM.format(width=width, height=height, drill=drill.origin))
        platform = web.SiteServer(folder)
        # Another site than the drill's: another host name.
        platform.origin = platform.origin.replace("127.0.0.1", "localhost")
        try:
            with harness.case(checks, "出題 pressed while the drill loads: ran to its end"):
                press_while_loading(checks, arguments.engine, folder, arguments.site)
            for ratio in RATIOS:
                session = None
                try:
                    with harness.case(checks, f"ratio {ratio:g}: the session ran to its end"):
                        session = FrameSession(checks, drill, Desktop(arguments.reference), arguments.engine, ratio)
                        session.b.set_screen(*VIEWPORT, ratio)
                        for frame in FRAMES:
                            with harness.case(checks, f"ratio {ratio:g}, a frame of {frame[0]}×{frame[1]}: ran to its end"):
                                session.run_frame(platform, frame)
                finally:
                    if session:
                        session.close()
        finally:
            platform.close()
            drill.close()
    return checks.finish()


if __name__ == "__main__":
    sys.exit(main())
