"""Firefox ESR driven over WebDriver BiDi by puppeteer-core (installed from
npm beside this file by tools/setup-debian.sh; it downloads no browser),
through firefox_bridge.mjs. Input goes through BiDi's input actions; the
device pixel ratio is the viewport's."""

import base64
import io
import json
import os
import select
import subprocess

import harness
from browser_page import WAIT, BrowserPage
from PIL import Image

FIREFOX = "/usr/bin/firefox-esr"
HERE = os.path.dirname(os.path.abspath(__file__))
BRIDGE = os.path.join(HERE, "firefox_bridge.mjs")


class Firefox(BrowserPage):
    engine = "firefox"

    def __init__(self, ratio=1, size=(800, 800)):
        if not os.access(FIREFOX, os.X_OK):
            raise FileNotFoundError(f"{FIREFOX} missing (Debian package firefox-esr)")
        if not os.path.isdir(os.path.join(HERE, "node_modules", "puppeteer-core")):
            raise FileNotFoundError("puppeteer-core missing (tools/setup-debian.sh test installs it)")
        self.ratio = ratio
        self.bridge = subprocess.Popen(
            ["node", BRIDGE, FIREFOX, f"{ratio:g}", str(size[0]), str(size[1])],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            start_new_session=True,
            env={**os.environ, "MOZ_HEADLESS": "1"},
        )
        try:
            self.answer(30)  # Firefox started, the viewport set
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

    def answer(self, seconds=WAIT + 5):
        ready, _, _ = select.select([self.bridge.stdout], [], [], seconds)
        line = self.bridge.stdout.readline() if ready else b""
        if not line:
            raise RuntimeError(
                "Firefox's driver ended" if self.bridge.poll() is not None else f"Firefox's driver gave no answer in {seconds} s"
            )
        answer = json.loads(line)
        if not answer["ok"]:
            raise RuntimeError(answer["error"])
        return answer["value"]

    def call(self, op, **arguments):
        self.bridge.stdin.write((json.dumps({"op": op, **arguments}) + "\n").encode())
        self.bridge.stdin.flush()
        return self.answer()

    def js(self, script, *args):
        return self.call("evaluate", expression=f"(function () {{ {script}\n}}).apply(null, {json.dumps(args)})")

    def navigate(self, url):
        self.call("navigate", url=url)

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
