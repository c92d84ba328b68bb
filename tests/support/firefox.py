"""Firefox ESR driven over WebDriver BiDi by puppeteer-core 24, through
puppeteer_bridge.mjs. Input goes through BiDi's input actions; the device
pixel ratio is the viewport's."""

import os

from puppeteer_page import PuppeteerPage

FIREFOX = "/usr/bin/firefox-esr"


class Firefox(PuppeteerPage):
    engine = "firefox"

    def __init__(self, ratio=1, size=(800, 800)):
        if not os.access(FIREFOX, os.X_OK):
            raise FileNotFoundError(f"{FIREFOX} missing (Debian package firefox-esr)")
        self.start_bridge("puppeteer-core", "firefox", FIREFOX, ratio, size, env={"MOZ_HEADLESS": "1"})

    def set_screen(self, width, height, ratio, mobile=False):
        """Makes the viewport width×height CSS pixels at device pixel ratio
        `ratio`. Firefox ESR's WebDriver BiDi emulates no touch screen: asking
        for `mobile` raises ValueError, changing nothing (touch() still taps)."""
        if mobile:
            raise ValueError("Firefox ESR's WebDriver BiDi emulates no touch screen (emulation.setTouchOverride)")
        return super().set_screen(width, height, ratio)
