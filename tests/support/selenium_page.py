"""A page driven over classic WebDriver by Selenium: what Chromium's and
WebKit's drivers share."""

import io

from browser_page import BrowserPage
from PIL import Image


class SeleniumPage(BrowserPage):
    driver = None

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def navigate(self, url):
        self.driver.get(url)

    def start_navigation(self, url):
        """Returns at once only where the driver was started with the page
        load strategy "none"."""
        self.driver.get(url)

    def switch_frame(self, element_id):
        if element_id is None:
            self.driver.switch_to.default_content()
        else:
            self.driver.switch_to.frame(self.driver.find_element("id", element_id))

    def reload(self):
        self.driver.refresh()

    def click(self, element_id):
        """A click on the element, as WebDriver's element click makes it."""
        self.driver.find_element("id", element_id).click()

    def screenshot(self):
        """The viewport in device pixels, as an RGB PIL image, once the page
        has drawn what came before (WebKit's snapshot may show the last frame
        the compositor had)."""
        self.js("return new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")
