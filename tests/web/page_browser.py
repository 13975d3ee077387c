"""The web page in a real browser: Debian's headless Chromium, driven through
chromedriver by Debian's selenium, the page opened from disk. Shared by the
page's end-to-end test and its benchmark."""

import json
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

CHROMEDRIVER = "/usr/bin/chromedriver"
# Nothing of the browser's own (updates, sync, safe browsing) goes out either,
# so whatever the network log holds comes from the page.
CHROMIUM_FLAGS = [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-dev-shm-usage",
]


class PageBrowser:
    """One browser with the page open, in `language` (an Accept-Language list)."""

    def __init__(self, page_path, language="fr-FR,fr", extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="ombrelis-web-")
        options = webdriver.ChromeOptions()
        for flag in CHROMIUM_FLAGS + list(extra_flags):
            options.add_argument(flag)
        options.add_argument("--user-data-dir=" + self.profile)
        options.add_argument("--lang=" + language.split(",")[0])
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.page_url = "file://" + page_path
        try:
            # What the browser did before the page was opened is not the page's.
            self.driver.get_log("performance")
            self.open()
        except BaseException:
            self.quit()
            raise

    def open(self):
        self.driver.get(self.page_url)
        self.wait_for("return document.documentElement.dataset.ready === 'true'", timeout=60)

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    # ---- Fields ----

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def type_into(self, element_id, text):
        """Types `text` with the keyboard (characters of the Basic Multilingual Plane)."""
        field = self.element(element_id)
        field.clear()
        field.send_keys(text)

    def set_text(self, element_id, text):
        """Puts `text` in a field as a paste would, and tells the page."""
        self.driver.execute_script(
            "const field = document.getElementById(arguments[0]);"
            "field.value = arguments[1];"
            "field.dispatchEvent(new Event('input', {bubbles: true}));",
            element_id, text)

    def value(self, element_id):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).value", element_id)

    def text(self, element_id):
        return self.driver.execute_script(
            "return document.getElementById(arguments[0]).textContent", element_id)

    def is_shown(self, element_id):
        return self.element(element_id).is_displayed()

    def click(self, element_id):
        self.element(element_id).click()

    def check_protection(self, on):
        if self.element("protect").is_selected() != on:
            self.click("protect")

    # ---- Waiting ----

    def wait_for(self, script, timeout=120, *args):
        WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(
            lambda driver: driver.execute_script(script, *args))

    def wait_status(self, status_id, timeout=120):
        """The status once the page is no longer busy and has said something."""
        self.wait_for(
            "const s = document.getElementById(arguments[0]);"
            "return s.textContent !== '' && !s.classList.contains('busy');",
            timeout, status_id)
        return self.text(status_id)

    def clear_status(self, status_id):
        self.driver.execute_script(
            "document.getElementById(arguments[0]).textContent = ''", status_id)

    # ---- What the browser saw ----

    def requests(self):
        """The URLs of every request made by the page or its workers (the
        browser's own pages, such as its first new tab, are not the page's)."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            params = message["params"]
            if message["method"] == "Network.webSocketCreated":
                urls.append(params["url"])
            elif message["method"] == "Network.requestWillBeSent":
                document = params.get("documentURL", "")
                if document == self.page_url or not document.startswith("chrome"):
                    urls.append(params["request"]["url"])
        return urls

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]
