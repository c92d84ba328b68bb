"""WebKit: WebKitGTK's MiniBrowser through WebKitWebDriver (classic
WebDriver), on a private X display. Input goes through WebDriver's actions;
the device pixel ratio is GTK's window scale, so a whole number."""

import os
import shutil
import subprocess
import tempfile

import harness
from browser_page import WAIT
from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys
from selenium_page import SeleniumPage

WEBKITWEBDRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/{arch}/webkit2gtk-4.1/MiniBrowser"
BUTTONS = {"left": 0, "middle": 1, "right": 2}


def minibrowser():
    arch = subprocess.run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], capture_output=True, text=True).stdout.strip()
    return MINIBROWSER.format(arch=arch or "x86_64-linux-gnu")


class WebKit(SeleniumPage):
    engine = "webkit"

    def __init__(self, ratio=1, size=(800, 800)):
        if ratio != int(ratio):
            raise ValueError(f"WebKitGTK scales windows by whole numbers only, not {ratio:g}")
        for program in (WEBKITWEBDRIVER, minibrowser()):
            if not os.access(program, os.X_OK):
                raise FileNotFoundError(f"{program} missing (Debian package webkit2gtk-driver)")
        self.ratio = ratio
        self.home = tempfile.mkdtemp(prefix="nubirao-webkit-")
        self.display = self.webdriver = self.driver = None
        try:
            self.display, name = harness.start_display()
            environment = {
                **os.environ,
                "DISPLAY": name,
                "GDK_SCALE": str(int(ratio)),
                "GDK_BACKEND": "x11",
                "NO_AT_BRIDGE": "1",
                "HOME": self.home,
                "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
                "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
                "XDG_DATA_HOME": os.path.join(self.home, "data"),
                "LANG": "ja_JP.UTF-8",
            }
            port = harness.free_port()
            self.webdriver = subprocess.Popen(
                [WEBKITWEBDRIVER, f"--port={port}"],
                env=environment,
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
                start_new_session=True,
            )
            options = webdriver.WebKitGTKOptions()
            options.binary_location = minibrowser()
            options.add_argument("--automation")
            url = f"http://127.0.0.1:{port}"
            harness.wait_until(lambda: harness.listening(port), WAIT, "WebKitWebDriver to listen")
            self.driver = webdriver.Remote(command_executor=url, options=options)
            self.driver.set_page_load_timeout(WAIT)
            self.driver.set_script_timeout(WAIT)
            self.fit_viewport(size)
        except BaseException:
            self.close()
            raise

    def fit_viewport(self, size):
        """Makes the viewport `size` CSS pixels, whatever the window's toolbar takes."""
        self.driver.get("about:blank")
        rect = self.driver.get_window_rect()
        inner = self.js("return [innerWidth, innerHeight]")
        self.driver.set_window_rect(
            width=rect["width"] + size[0] - inner[0], height=rect["height"] + size[1] - inner[1]
        )

    def set_screen(self, width, height, ratio, mobile=False):
        """Makes the viewport width×height CSS pixels, by the window's size:
        the pixel ratio is fixed when MiniBrowser starts, and WebKitWebDriver
        emulates no touch screen, so asking for another ratio or for `mobile`
        raises ValueError, changing nothing."""
        if ratio != self.ratio:
            raise ValueError(f"WebKit's pixel ratio is {self.ratio:g}, set as it started: not {ratio:g} now")
        if mobile:
            raise ValueError("WebKitWebDriver emulates no touch screen")
        rect = self.driver.get_window_rect()
        inner = self.js("return [innerWidth, innerHeight]")
        self.driver.set_window_rect(width=rect["width"] + width - inner[0], height=rect["height"] + height - inner[1])
        return True

    def close(self):
        try:
            if self.driver is not None:
                self.driver.quit()
        finally:
            for process in (self.webdriver, self.display):
                if process is not None:
                    harness.stop(process)
            shutil.rmtree(self.home, ignore_errors=True)

    # --- Input, through WebDriver's actions

    def pointer(self, kind, x, y, button):
        px, py = self.page_point(x, y)
        actions = ActionBuilder(self.driver, mouse=PointerInput(kind, kind))
        actions.pointer_action.move_to_location(round(px), round(py))
        actions.pointer_action.pointer_down(button).pointer_up(button)
        actions.perform()

    def press(self, x, y, button="left"):
        """A mouse press and release at CSS point (x, y) within #Form1."""
        self.pointer(interaction.POINTER_MOUSE, x, y, BUTTONS[button])

    def touch(self, x, y):
        """A finger's tap at CSS point (x, y) within #Form1."""
        self.pointer(interaction.POINTER_TOUCH, x, y, 0)

    def key(self, name):
        """A key pressed and released, sent to whatever has the focus."""
        ActionChains(self.driver).send_keys({"Space": Keys.SPACE, "Enter": Keys.ENTER}[name]).perform()

    # --- What the page saw

    def requests(self, origin):
        """WebKitWebDriver keeps no network log: the URLs in the resource
        timing of the page now shown (its document and what it loaded)."""
        return self.js(
            "return [location.href].concat(performance.getEntriesByType('resource').map(e => e.name))"
        )
