"""What every engine's driver shares: a page of the browser version, read and
waited on through the page's own script, which each driver runs its own way
(js). An engine's driver adds navigation, input, screenshots and the logs
its automation can read; what it cannot read it returns as None."""

import base64
import hashlib

import harness

WAIT = 15  # seconds, the longest any one thing may take



# Script lines that read the canvas's backing store: `c` the canvas, `bytes`
# its RGBA bytes (through a copy where it has another kind of context).
CANVAS_BYTES = """
               const c = document.getElementById('Picture1');
               let g = c.getContext('2d');
               if (!g) {  // another kind of context: read through a copy
                   const copy = document.createElement('canvas');
                   copy.width = c.width; copy.height = c.height;
                   g = copy.getContext('2d');
                   g.drawImage(c, 0, 0);
               }
               const bytes = g.getImageData(0, 0, c.width, c.height).data;"""

class BrowserPage:
    engine = "?"
    ratio = 1
    # Where the document that js() runs in lies in the viewport: (0, 0) but
    # in a frame (enter_frame).
    frame_offset = (0, 0)

    # --- Each engine's own (overridden)

    def js(self, script, *args):
        """Runs `script` as a function body with `arguments`, as WebDriver's
        execute script does; a promise returned is awaited."""
        raise NotImplementedError

    def close(self):
        raise NotImplementedError

    def requests(self, origin):
        """The URLs the page's documents requested since the last call, or
        None where the engine's automation does not tell."""
        return None

    def console_errors(self):
        """The console's errors since the last call, or None where the
        engine's automation does not tell."""
        return None

    def enter_frame(self, element_id):
        """From now on js() runs in the document of the frame `element_id`
        of the page, and points within #Form1 are that document's; with
        None, in the page's own again."""
        if element_id is None:
            self.switch_frame(None)
            self.frame_offset = (0, 0)
            return
        self.frame_offset = tuple(self.js(
            """const f = document.getElementById(arguments[0]).getBoundingClientRect();
               const e = document.getElementById(arguments[0]);
               return [f.left + e.clientLeft, f.top + e.clientTop];""", element_id))
        self.switch_frame(element_id)

    def switch_frame(self, element_id):
        """Makes js() run in the frame's document, or the page's with None
        (each driver's own)."""
        raise NotImplementedError

    # --- Waiting

    def wait_until(self, condition, what, timeout=WAIT):
        """Waits for condition(page) to be true; raises harness.Timeout naming what."""
        return harness.wait_until(lambda: condition(self), timeout, what)

    def open(self, url):
        self.navigate(url)
        self.wait_ready()

    def go(self, url):
        """Starts loading `url` and returns once its document has the page's
        script running, not waiting for the page's load (which a program
        slow to come holds back)."""
        self.start_navigation(url)

        def arrived():
            try:
                return self.js("return location.href === arguments[0] && !!document.documentElement && "
                               "document.documentElement.dataset.ready !== undefined", url)
            except Exception:
                return False  # the document changing under the script

        self.wait_until(lambda _: arrived(), f"the page's script at {url}")

    def start_navigation(self, url):
        """Starts loading `url`, returning at once (each driver's own)."""
        raise NotImplementedError

    def wait_ready(self):
        """Waits for the page to be ready; if it never is, the Timeout names
        the console's errors meanwhile, where the engine tells of them
        (a page that cannot start says why there)."""
        try:
            self.wait_until(
                lambda _: self.js("return document.documentElement.dataset.ready") == "1",
                "the page to be ready",
            )
        except harness.Timeout as timeout:
            errors = self.console_errors()
            if errors:
                raise harness.Timeout(f"{timeout}; the console: {' | '.join(errors[:3])}") from None
            raise

    def next_frame(self):
        """Returns once the browser has handled what came before and shown a frame."""
        self.js("return new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)))")

    # --- The window

    def title(self):
        return self.js("return document.title")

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

    def viewport(self):
        """The layout viewport's size in CSS pixels, exactly (the page's
        style makes the root's box the viewport's; clientWidth and
        clientHeight round it to whole pixels), as the style's 100vw and
        100svh have it, and the window's scale follows from it."""
        return self.js("const r = document.documentElement.getBoundingClientRect(); return [r.width, r.height];")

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

    def canvas_pixels(self):
        """The canvas's backing store as (width, height, RGBA bytes)."""
        width, height, data = self.js(
            CANVAS_BYTES
            + """
               let text = '';
               for (let i = 0; i < bytes.length; i += 0x8000)
                   text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
               return [c.width, c.height, btoa(text)];"""
        )
        return width, height, base64.b64decode(data)

    def canvas_digest(self):
        """(width, height, SHA-256 of the RGBA bytes) of the canvas's backing
        store, computed by the page: a few bytes to carry where the pixels
        are megabytes (a pinched tablet's graph, 20 MB as base64, takes
        seconds through a busy machine's driver). None where the page has no
        digest (crypto.subtle is only in secure contexts)."""
        return self.js(
            """if (!(window.crypto && crypto.subtle)) return null;"""
            + CANVAS_BYTES
            + """
               return crypto.subtle.digest('SHA-256', bytes).then((d) =>
                   [c.width, c.height, Array.from(new Uint8Array(d), (b) => b.toString(16).padStart(2, '0')).join('')]);"""
        )

    def canvas_equals(self, image):
        """Whether the canvas's backing store is `image` (width, height, RGBA
        bytes), read as a digest where the page has one."""
        digest = self.canvas_digest()
        if digest is None:
            return self.canvas_pixels() == image
        width, height, data = image
        return digest == [width, height, hashlib.sha256(data).hexdigest()]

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

    def page_point(self, x, y):
        """The viewport's CSS point of the point (x, y) within #Form1 (of
        the frame's document, in a frame)."""
        left, top = self.form_origin()
        return self.frame_offset[0] + left + x, self.frame_offset[1] + top + y
