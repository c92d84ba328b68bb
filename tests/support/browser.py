"""The browser version served on 127.0.0.1 and driven in a headless browser.

Shared by the browser tests and the browser benchmark. Everything started
here is stopped by close(), and every wait is bounded. The browser is
Chromium through Selenium; another engine plugs in as a class with the same
methods, named in ENGINES.
"""

import base64
import functools
import http.server
import io
import json
import os
import re
import shutil
import tempfile
import threading
import time

import harness
from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WAIT = 15  # seconds, the longest any one thing may take

# The window's layout in CSS pixels within #Form1: left, top, width, height.
FORM_SIZE = (287, 420)
BOXES = {
    "Image1": (8, 8, 271, 65),
    "Label1": (8, 80, 137, 33),
    "Command1": (200, 80, 81, 33),
    "Label2": (8, 120, 273, 33),
    "Picture1": (8, 160, 273, 225),
    "Image2": (8, 392, 280, 26),
}
SURFACE_LEFT, SURFACE_TOP = 8, 160


def lattice_pixel(x, y):
    """The CSS pixel within #Form1 on which the lattice point (x, y) is drawn."""
    return (SURFACE_LEFT + (x + 10) * 2730 // 201, SURFACE_TOP + (10 - y) * 2250 // 201)


def parse_equation(text):
    """(a, b) from the page's equation text, such as "y= -8x +9" or "y=x "."""
    match = re.fullmatch(r"y=(?: (-?\d+)|(-?))x (?:([+-]\d+))?", text)
    if not match:
        return None
    if match.group(1) is not None:
        a = int(match.group(1))
    else:
        a = -1 if match.group(2) == "-" else 1
    return a, int(match.group(3) or 0)


class SiteServer:
    """Serves a folder on 127.0.0.1 at a free port, in a thread of its own.

    With `offline` set, every request is dropped unanswered, as when the
    network is gone. `served` lists (path, bytes) of every file sent.
    `headers` are added to every answer; `types` (extension: type) replace
    the usual content types; `delays` (path: seconds) hold back an answer.
    """

    def __init__(self, folder, headers=(), types=None, delays=None):
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {
                **http.server.SimpleHTTPRequestHandler.extensions_map,
                ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json",
                ".js": "text/javascript",
                **(types or {}),
            }

            def handle_one_request(self):
                if server.offline:
                    self.raw_requestline = self.rfile.readline(65537)
                    self.close_connection = True
                    return
                super().handle_one_request()

            def send_head(self):
                time.sleep((delays or {}).get(self.path, 0))
                head = super().send_head()
                if head is not None and hasattr(head, "fileno"):
                    server.served.append((self.path, os.fstat(head.fileno()).st_size))
                return head

            def end_headers(self):
                for name, value in headers:
                    self.send_header(name, value)
                super().end_headers()

            def log_message(self, *args):
                pass

        self.offline = False
        self.served = []
        handler = functools.partial(Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.origin = f"http://127.0.0.1:{self.httpd.server_address[1]}"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        # An answer still held back may find its folder gone: not worth a trace.
        self.httpd.handle_error = lambda request, address: None
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """Headless Chromium at a device pixel ratio, with a fresh profile."""

    engine = "chromium"

    def __init__(self, ratio=1, size=(800, 800)):
        self.profile = tempfile.mkdtemp(prefix="nubirao-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in (
            "--headless",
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
            f"--user-data-dir={self.profile}",
            f"--force-device-scale-factor={ratio:g}",
            f"--window-size={size[0]},{size[1]}",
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

    # --- Waiting

    def wait_until(self, condition, what, timeout=WAIT):
        """Waits for condition(driver) to be true; raises naming what."""
        return WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(
            condition, message=f"timed out after {timeout} s waiting for {what}"
        )

    def open(self, url):
        self.driver.get(url)
        self.wait_ready()

    def wait_ready(self):
        self.wait_until(
            lambda d: d.execute_script("return document.documentElement.dataset.ready") == "1",
            "the page to be ready",
        )

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    # --- The window

    def box(self, element_id):
        """The element's border box in CSS pixels, relative to #Form1."""
        return self.js(
            """const f = document.getElementById('Form1').getBoundingClientRect();
               const e = document.getElementById(arguments[0]);
               if (!e) return null;
               const r = e.getBoundingClientRect();
               return [r.left - f.left, r.top - f.top, r.width, r.height];""",
            element_id,
        )

    def form_origin(self):
        return self.js(
            "const r = document.getElementById('Form1').getBoundingClientRect();"
            "return [r.left, r.top];"
        )

    def text(self, element_id):
        return self.js("return document.getElementById(arguments[0]).textContent;", element_id)

    def visible(self, element_id):
        """Whether the element is shown: laid out, not hidden, not transparent."""
        return self.js(
            """let e = document.getElementById(arguments[0]);
               if (!e || e.getClientRects().length === 0) return false;
               for (; e; e = e.parentElement) {
                   const s = getComputedStyle(e);
                   if (s.visibility === 'hidden' || s.display === 'none' || s.opacity === '0')
                       return false;
               }
               return true;""",
            element_id,
        )

    def focused_id(self):
        return self.js("const e = document.activeElement; return e ? e.id : '';")

    def screenshot(self):
        """The viewport in device pixels, as an RGB PIL image."""
        data = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
        image = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
        return image

    def canvas_pixels(self):
        """The canvas's backing store as (width, height, RGBA bytes)."""
        width, height, data = self.js(
            """const c = document.getElementById('Picture1');
               let g = c.getContext('2d');
               if (!g) {  // another kind of context: read through a copy
                   const copy = document.createElement('canvas');
                   copy.width = c.width; copy.height = c.height;
                   g = copy.getContext('2d');
                   g.drawImage(c, 0, 0);
               }
               const bytes = g.getImageData(0, 0, c.width, c.height).data;
               let text = '';
               for (let i = 0; i < bytes.length; i += 0x8000)
                   text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
               return [c.width, c.height, btoa(text)];"""
        )
        return width, height, base64.b64decode(data)

    def canvas_pixel(self, x, y):
        """The RGB of the canvas's device pixel (x, y)."""
        return tuple(
            self.js(
                """const c = document.getElementById('Picture1');
                   const d = c.getContext('2d').getImageData(arguments[0], arguments[1], 1, 1).data;
                   return [d[0], d[1], d[2]];""",
                x,
                y,
            )
        )

    # --- Input through the browser's own input pipeline (DevTools protocol)

    def press(self, x, y, button="left"):
        """A mouse press and release at CSS point (x, y) within #Form1."""
        left, top = self.form_origin()
        point = {"x": left + x, "y": top + y}
        buttons = {"left": 1, "right": 2, "middle": 4}[button]
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd(
                "Input.dispatchMouseEvent",
                {"type": kind, "button": button, "buttons": buttons, "clickCount": 1, **point},
            )

    def touch(self, x, y):
        """A finger's tap at CSS point (x, y) within #Form1."""
        left, top = self.form_origin()
        point = {"x": left + x, "y": top + y}
        self.driver.execute_cdp_cmd(
            "Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]}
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


ENGINES = {"chromium": Browser}


def start(engine="chromium", **options):
    """A browser of the named engine; options as Browser takes them."""
    return ENGINES[engine](**options)
