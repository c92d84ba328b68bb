"""The browser version served on 127.0.0.1 and driven in a real browser of
any of three engines: Chromium (today's, and old builds), WebKit and
Firefox, each through its own driver with the same methods
(browser_page.BrowserPage).

Shared by the browser tests and the browser benchmark. Everything started
here is stopped by close(), and every wait is bounded.
"""

import functools
import http.server
import importlib
import os
import re
import threading
import time

import harness


from browser_page import WAIT  # noqa: F401  (for the tests)

# The window's layout in CSS pixels within #Form1 (left, top, width, height),
# and the CSS pixel within #Form1 on which a lattice point is drawn, for the
# tests.
from window_geometry import (BOXES, FORM_SIZE, SURFACE_HEIGHT, SURFACE_LEFT, SURFACE_TOP,  # noqa: F401
                             SURFACE_WIDTH, lattice_pixel)

# How far inside the graph a press on a lattice point of its edge lands, in
# CSS pixels: within half a lattice step at any scale the tests use.
EDGE_MARGIN = 2


def lattice_press(x, y, scale):
    """The CSS point within #Form1 where a learner presses the lattice point
    (x, y) with the window at `scale`: the middle of the window pixel it is
    drawn on, and on the graph's edges (whose lines lie on lattice points)
    inside the graph by EDGE_MARGIN, as a fingertip on the mark would be:
    the drivers of Firefox and WebKit move a point to a whole CSS pixel,
    which from the edge itself may be off the graph."""
    px, py = lattice_pixel(x, y)

    def within(middle, start, length):
        return min(max(middle * scale, start * scale + EDGE_MARGIN), (start + length) * scale - EDGE_MARGIN)

    return within(px + 0.5, SURFACE_LEFT, SURFACE_WIDTH), within(py + 0.5, SURFACE_TOP, SURFACE_HEIGHT)


def site_arguments(parser):
    """The script's arguments, `--site DIR` among them: the browser build,
    which must be there (else the script ends as one failure)."""
    parser.add_argument("--site", required=True, help="the browser build's folder (cmake --workflow --preset web)")
    arguments = parser.parse_args()
    if not os.path.isfile(os.path.join(arguments.site, "index.html")):
        harness.give_up(f"no browser build at {arguments.site} (build it: cmake --workflow --preset web)")
    return arguments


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
    network is gone. `served` lists (path, bytes) of every file sent, and
    `asked` the path of every request answered, found or not.
    `headers` are added to every answer; `types` (extension: type) replace
    the usual content types; `delays` (path: seconds) hold back an answer;
    `stalls` (path: bytes) send a file's headers and its first bytes, then
    hold the connection, sending nothing more until release(); `crawls`
    (path: seconds) send a file in small pieces spread over that time;
    `cuts` (path: bytes) send a file's headers and its first bytes, then
    close the connection, as a network that breaks mid-download;
    `missing` is the status that answers for a file the folder lacks (403
    on cloud storage that hides its listing, 410 where a file was removed).
    """

    def __init__(self, folder, headers=(), types=None, delays=None, stalls=None, crawls=None, cuts=None,
                 missing=404):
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
                server.asked.append(self.path)
                head = super().send_head()
                if head is not None and hasattr(head, "fileno"):
                    server.served.append((self.path, os.fstat(head.fileno()).st_size))
                return head

            def copyfile(self, source, outputfile):
                try:
                    self.send_body(source, outputfile)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the browser went away: a reload while the file was held back

            def send_error(self, code, message=None, explain=None):
                if code == 404:
                    code, message = missing, None
                super().send_error(code, message, explain)

            def send_body(self, source, outputfile):
                if self.path in (cuts or {}):
                    outputfile.write(source.read(cuts[self.path]))
                    self.close_connection = True
                    return
                if self.path in (stalls or {}):
                    outputfile.write(source.read(stalls[self.path]))
                    outputfile.flush()
                    server.released.wait(timeout=300)
                elif self.path in (crawls or {}):
                    data, sent, pieces = source.read(), 0, 50
                    for piece in range(1, pieces):
                        outputfile.write(data[sent:len(data) * piece // pieces])
                        outputfile.flush()
                        sent = len(data) * piece // pieces
                        if server.released.wait(timeout=crawls[self.path] / pieces):
                            break
                    outputfile.write(data[sent:])
                super().copyfile(source, outputfile)  # what is left of the file

            def end_headers(self):
                for name, value in headers:
                    self.send_header(name, value)
                super().end_headers()

            def log_message(self, *args):
                pass

        self.offline = False
        self.missing = missing
        self.served = []
        self.asked = []
        self.released = threading.Event()
        handler = functools.partial(Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.origin = f"http://127.0.0.1:{self.httpd.server_address[1]}"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def release(self):
        """Sends the rest of every file held back by `stalls` or `crawls`, at once."""
        self.released.set()

    def close(self):
        # An answer still held back may find its folder gone: not worth a trace.
        self.httpd.handle_error = lambda request, address: None
        self.released.set()
        self.httpd.shutdown()
        self.httpd.server_close()


# Each engine's driver: module, class and the options it is started with
# (none where left out), imported when first started.
ENGINES = {
    "chromium": ("chromium", "Chromium", {}),
    "webkit": ("webkit", "WebKit", {}),
    "firefox": ("firefox", "Firefox", {}),
    # Old Chromium builds (old Chromebooks stay on their last Chrome), and
    # today's without its JavaScript compilers, as where they are turned off.
    "chromium-92": ("old_chromium", "OldChromium", {"version": 92}),
    "chromium-103": ("old_chromium", "OldChromium", {"version": 103}),
    "chromium-114": ("old_chromium", "OldChromium", {"version": 114}),
    "chromium-jitless": ("chromium", "Chromium", {"arguments": ("--js-flags=--jitless",)}),
    # Debian's Chromium through the old builds' driver: where the page works,
    # what shows that driver sound.
    "chromium-puppeteer-10": ("old_chromium", "OldChromium", {"executable": "/usr/bin/chromium"}),
}


def start(engine="chromium", ratio=1, size=(800, 800), **more):
    """A browser of the named engine on a fresh profile, at a device pixel
    ratio, its viewport `size` CSS pixels; `more` options go to its driver
    (page_load_strategy="none" for a Selenium driver whose go() must not
    wait for a page's load)."""
    module, name, *options = ENGINES[engine]  # the options may be left out
    page = getattr(importlib.import_module(module), name)(ratio=ratio, size=size, **(options or [{}])[0], **more)
    page.engine = engine
    return page


def Browser(**options):
    """Headless Chromium, for the tests that use its DevTools protocol
    (options: those of chromium.Chromium)."""
    return importlib.import_module("chromium").Chromium(**options)
