"""Headless Chromium through chromedriver, with input sent through the
browser's own input pipeline (the DevTools protocol)."""

import base64
import io
import json
import shutil
import tempfile

import harness
from browser_page import WAIT
from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium_page import SeleniumPage

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# Every Chromium the tests start, today's or an old build: no sandbox (root),
# no GPU, and nothing that reaches for the network on its own.
FLAGS = (
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-default-apps",
    "--disable-extensions",
    "--lang=ja",
)


class Chromium(SeleniumPage):
    """Headless Chromium at a device pixel ratio, with a fresh profile;
    `arguments` are added to its command line."""

    engine = "chromium"

    def __init__(self, ratio=1, size=(800, 800), page_load_strategy="normal", arguments=()):
        self.profile = tempfile.mkdtemp(prefix="nubirao-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        # "none": navigating returns at once, and no command waits for a page's load.
        options.page_load_strategy = page_load_strategy
        for argument in (
            "--headless",
            *FLAGS,
            f"--user-data-dir={self.profile}",
            f"--force-device-scale-factor={ratio:g}",
            f"--window-size={size[0]},{size[1]}",
            *arguments,
        ):
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except Exception:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.set_page_load_timeout(WAIT)
        self.driver.set_script_timeout(WAIT)
        self.ratio = ratio
        try:
            # The window's size less what headless Chromium keeps of it for itself.
            rect = self.driver.get_window_rect()
            inner = self.js("return [innerWidth, innerHeight]")
            self.driver.set_window_rect(width=rect["width"] + size[0] - inner[0], height=rect["height"] + size[1] - inner[1])
        except Exception:
            self.close()
            raise
        self.driver.get_log("performance")  # the browser's own start page

    def close(self):
        try:
            self.driver.quit()
        finally:
            # chromedriver, should quitting have left it running
            process = getattr(self.driver.service, "process", None)
            if process is not None:
                harness.stop(process)
            shutil.rmtree(self.profile, ignore_errors=True)

    def on_new_document(self, source):
        """Runs `source` in every document from the next one on, before its own scripts."""
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
        return True

    def set_screen(self, width, height, ratio, mobile=False):
        """Makes the viewport width×height CSS pixels at device pixel ratio
        `ratio`, with touch (and a mobile browser's viewport) when `mobile`."""
        self.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile},
        )
        self.driver.execute_cdp_cmd(
            "Emulation.setTouchEmulationEnabled", {"enabled": mobile, **({"maxTouchPoints": 1} if mobile else {})}
        )
        self.ratio = ratio
        return True

    def pinch(self, zoom):
        """A pinch-zoom to `zoom` times the page's size (the visual viewport's scale)."""
        self.driver.execute_cdp_cmd("Emulation.setPageScaleFactor", {"pageScaleFactor": zoom})

    def pan(self, dx, dy):
        """A wheel's turn of (dx, dy) at the viewport's middle: with the page
        pinched, it moves the visual viewport over the page."""
        width, height = self.js("return [innerWidth, innerHeight]")
        # No scroll bars over the view, as on a touch screen once the finger lifts.
        self.driver.execute_cdp_cmd("Emulation.setScrollbarsHidden", {"hidden": True})
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": width / 2,
                                                                 "y": height / 2, "deltaX": dx, "deltaY": dy})

    def screenshot(self):
        """The viewport in device pixels, as an RGB PIL image."""
        data = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    # --- Input

    def press(self, x, y, button="left"):
        """A mouse press and release at CSS point (x, y) within #Form1."""
        self.mouse_button("mousePressed", x, y, button)
        self.mouse_button("mouseReleased", x, y, button)

    def mouse_button(self, kind, x, y, button="left"):
        """A mouse button going down ("mousePressed") or up ("mouseReleased")
        at CSS point (x, y) within #Form1: a press held between the two."""
        px, py = self.page_point(x, y)
        buttons = {"left": 1, "right": 2, "middle": 4}[button]
        self.driver.execute_cdp_cmd(
            "Input.dispatchMouseEvent",
            {"type": kind, "button": button, "buttons": buttons, "clickCount": 1, "x": px, "y": py},
        )

    def touch(self, x, y):
        """A finger's tap at CSS point (x, y) within #Form1."""
        px, py = self.page_point(x, y)
        self.driver.execute_cdp_cmd(
            "Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": px, "y": py}]}
        )
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def key(self, name):
        """A key pressed and released, sent to whatever has the focus."""
        keys = {
            "Space": {"key": " ", "code": "Space", "windowsVirtualKeyCode": 32, "text": " "},
            "Enter": {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"},
        }[name]
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyDown", **keys})
        up = {k: v for k, v in keys.items() if k != "text"}
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", **up})

    # --- What the browser logged

    def requests(self, origin):
        """The URLs of every request sent by the documents of the origin (the
        page, its workers) or to it, since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                params = message["params"]
                url = params["request"]["url"]
                if params.get("documentURL", "").startswith(origin) or url.startswith(origin):
                    urls.append(url)
        return urls

    def console_errors(self):
        return [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]
