"""A browser driven by puppeteer-core (installed from npm beside this file by
tools/setup-debian.sh; it downloads no browser) through puppeteer_bridge.mjs:
what the Firefox driver and the old Chromium builds' driver share.

Every command carries a number, and its answer the same number: an answer
that comes after its command was given up on (a late one) is dropped when
it arrives, never taken for a later command's."""

import base64
import io
import json
import os
import select
import subprocess
import time

import harness
from browser_page import WAIT, BrowserPage
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
BRIDGE = os.path.join(HERE, "puppeteer_bridge.mjs")


class PuppeteerPage(BrowserPage):
    """Starts `executable` ("firefox" or "chrome" as `kind`) with the
    puppeteer-core package `package`, its viewport `size` CSS pixels at
    device pixel ratio `ratio`; `arguments` go to the browser."""

    bridge_program = ["node", BRIDGE]
    patience = WAIT + 5  # seconds for a command's answer, beyond the bridge's own timeouts

    def start_bridge(self, package, kind, executable, ratio, size, arguments=(), env=None):
        if not os.path.isdir(os.path.join(HERE, "node_modules", package)):
            raise FileNotFoundError(f"{package} missing (tools/setup-debian.sh test installs it)")
        self.ratio = ratio
        self.number = 0  # of the last command sent
        self.given_up = {}  # number: op of the commands whose answers never came in time
        self.pending = b""  # what the bridge wrote past its last whole line
        self.ended = False
        self.bridge = subprocess.Popen(
            [*self.bridge_program, package, kind, executable, f"{ratio:g}", str(size[0]), str(size[1]), *arguments],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            bufsize=0,
            start_new_session=True,
            env={**os.environ, **(env or {})},
        )
        try:
            self.answer(0, "start", 30)  # the browser started, the viewport set
        except BaseException:
            self.close()
            raise

    def close(self):
        try:
            self.bridge.stdin.close()
            self.bridge.wait(timeout=10)
        except Exception:
            pass
        harness.stop(self.bridge)

    def answer(self, number, op, seconds=None):
        """The answer to command `number`; earlier commands' late answers are dropped."""
        seconds = seconds or self.patience
        deadline = time.monotonic() + seconds
        while True:
            line = self.line(deadline)
            if line is None:
                if self.bridge.poll() is not None or self.ended:
                    raise RuntimeError(f"{self.engine}'s driver ended (at {op})")
                busy = ""
                if self.given_up:
                    first = min(self.given_up)
                    busy = f", still busy with an earlier {self.given_up[first]} that gave no answer in time"
                self.given_up[number] = op
                raise RuntimeError(f"{self.engine}'s driver gave {op} no answer in {seconds:g} s{busy}")
            answer = json.loads(line)
            # The bridge answers in order: every command up to this one is done.
            self.given_up = {n: o for n, o in self.given_up.items() if n > answer["id"]}
            if answer["id"] != number:
                continue  # the answer of a command given up on, come late
            if not answer["ok"]:
                raise RuntimeError(answer["error"])
            return answer["value"]

    def line(self, deadline):
        """The bridge's next line, or None at its end or at the deadline."""
        while b"\n" not in self.pending:
            ready, _, _ = select.select([self.bridge.stdout], [], [], max(0, deadline - time.monotonic()))
            data = os.read(self.bridge.stdout.fileno(), 65536) if ready else b""
            if not data:
                self.ended = bool(ready)
                return None
            self.pending += data
        line, _, self.pending = self.pending.partition(b"\n")
        return line

    def call(self, op, **arguments):
        self.number += 1
        try:
            self.bridge.stdin.write((json.dumps({"id": self.number, "op": op, **arguments}) + "\n").encode())
            self.bridge.stdin.flush()
        except BrokenPipeError:
            raise RuntimeError(f"{self.engine}'s driver ended (at {op})") from None
        return self.answer(self.number, op)

    def js(self, script, *args):
        return self.call("evaluate", expression=f"(function () {{ {script}\n}}).apply(null, {json.dumps(args)})")

    def navigate(self, url):
        self.call("navigate", url=url)

    def start_navigation(self, url):
        self.call("go", url=url)

    def switch_frame(self, element_id):
        self.call("frame", selector=None if element_id is None else f"#{element_id}")

    def reload(self):
        self.call("reload")

    def click(self, element_id):
        self.call("click", selector=f"#{element_id}")

    def on_new_document(self, source):
        """Runs `source` in every document from the next one on, before its own scripts."""
        return self.call("preload", source=source)

    def screenshot(self):
        """The viewport in device pixels, as an RGB PIL image."""
        data = base64.b64decode(self.call("screenshot"))
        return Image.open(io.BytesIO(data)).convert("RGB")

    def set_screen(self, width, height, ratio, mobile=False):
        """Makes the viewport width×height CSS pixels at device pixel ratio
        `ratio`, with touch (and a mobile browser's viewport) when `mobile`.
        puppeteer reloads the page shown when `mobile` changes: set it before
        navigating."""
        self.call("viewport", width=width, height=height, ratio=ratio, mobile=mobile)
        self.ratio = ratio
        return True

    def version(self):
        return self.call("version")

    def press(self, x, y, button="left"):
        px, py = self.page_point(x, y)
        self.call("mouse", x=px, y=py, button=button)

    def touch(self, x, y):
        px, py = self.page_point(x, y)
        self.call("touch", x=px, y=py)

    def key(self, name):
        self.call("key", name={"Space": " ", "Enter": "Enter"}[name])

    def requests(self, origin):
        return self.call("requests")

    def console_errors(self):
        return self.call("errors")
