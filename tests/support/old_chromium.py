"""Old Chromium builds, as on school Chromebooks left on their last Chrome,
driven over the DevTools protocol by puppeteer-core 10 (the last that speaks
to them) through puppeteer_bridge.mjs. The builds come from npm inside the
packages chromium-92, chromium-103 and chromium-114 (tests/support/package.json),
unpacked by tools/setup-debian.sh test (unpack_chromium.mjs); they run on the
system libraries that Debian's chromium package brings. Input goes through
the DevTools protocol's input events; the device pixel ratio is the
viewport's."""

import os
import shutil
import tempfile

import harness
from chromium import FLAGS
from puppeteer_page import HERE, PuppeteerPage


def unpacked(version):
    return os.path.join(HERE, "node_modules", f"chromium-{version}", "unpacked", "chromium")


class OldChromium(PuppeteerPage):
    """Chromium `version` (92, 103, 114: an unpacked build), or the Chromium
    at `executable`, headless with a fresh profile; `arguments` are added to
    its command line."""

    engine = "chromium-old"

    def __init__(self, ratio=1, size=(800, 800), version=None, executable=None, arguments=()):
        if executable is None:
            executable = unpacked(version)
            if not os.access(executable, os.X_OK):
                missing = f"Chromium {version} not unpacked at {executable} (tools/setup-debian.sh test unpacks it)"
                # Where the tests must run everything, a build missing is a failure.
                if os.environ.get("CI", "") not in ("", "0", "false"):
                    raise FileNotFoundError(missing)
                raise harness.Skip(missing)
        elif not os.access(executable, os.X_OK):
            raise FileNotFoundError(f"{executable} missing")
        self.profile = tempfile.mkdtemp(prefix="nubirao-old-chromium-")
        try:
            self.start_bridge(
                "puppeteer-core-10",
                "chrome",
                executable,
                ratio,
                size,
                [
                    *FLAGS,
                    # The browser's own ratio too: screenshots of an emulated
                    # ratio other than its own are not the page's pixels.
                    f"--force-device-scale-factor={ratio:g}",
                    f"--user-data-dir={self.profile}",
                    *arguments,
                ],
            )
        except BaseException:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise

    def pinch(self, zoom):
        """A pinch-zoom to `zoom` times the page's size (the visual viewport's scale)."""
        self.call("pinch", zoom=zoom)

    def pan(self, dx, dy):
        """A wheel's turn of (dx, dy) at the viewport's middle: with the page
        pinched, it moves the visual viewport over the page."""
        self.call("pan", dx=dx, dy=dy)

    def close(self):
        try:
            super().close()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)
