#!/usr/bin/python3
"""The web page end to end, in headless Chromium opened from disk: carriers
the page makes are read by ombrelis-cli, carriers ombrelis-cli makes are read
by the page, and the page's words, safety and layout are checked.

    page_test.py PAGE OMBRELIS_CLI [TEST...]

Exits 77 (skipped) when PAGE was not built (`make web` builds it)."""

import base64
import hashlib
import os
import random
import subprocess
import sys
import tempfile
import unittest

# The shared helper is imported from the source tree: no bytecode is left there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_browser import PageBrowser  # noqa: E402

PAGE = ""
CLI = ""

NO_MESSAGE = "Aucun message caché n'a été trouvé."
DAMAGED = "Le message caché est endommagé ou incomplet."
LOOKS_TRUNCATED = "Le message semble incomplet : le texte reçu a peut-être été coupé."
WRONG_PASSPHRASE = "Phrase secrète incorrecte."
REVEALED = "Le message a été révélé."
ASK_PASSPHRASE = "Ce message est protégé par une phrase secrète : saisissez-la, puis « Révéler »."
REPLACE_QUESTION = "Le texte de couverture cache déjà un message. Le remplacer par le nouveau ?"
KEY_MEMORY = ("La mémoire manque pour dériver la clé de la phrase secrète. "
              "Fermez d'autres onglets ou applications, puis réessayez.")
CANCELLED = "Opération annulée."
KNOWN_OUTCOMES = {NO_MESSAGE, DAMAGED, LOOKS_TRUNCATED, REVEALED, ASK_PASSPHRASE}

COVER = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor."
PASSPHRASE = "cheval correct agrafe"
# Fast costs for carriers the CLI makes: the page honours whatever a carrier asks.
FAST_COSTS = "1,13"


class Cli:
    """ombrelis-cli on files of a scratch folder."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def file(self, content):
        self.count += 1
        path = os.path.join(self.folder, f"f{self.count}.txt")
        with open(path, "wb") as out:
            out.write(content.encode("utf-8") if isinstance(content, str) else content)
        return path

    def encode(self, cover, message, passphrase=None):
        command = [CLI, "encode", "--cover", self.file(cover), "--message", self.file(message)]
        if passphrase is not None:
            command += ["--passphrase-file", self.file(passphrase + "\n"), "--kdf-costs", FAST_COSTS]
        return subprocess.run(command, check=True, capture_output=True).stdout.decode("utf-8")

    def decode(self, carrier, passphrase=None):
        command = [CLI, "decode", self.file(carrier)]
        if passphrase is not None:
            command += ["--passphrase-file", self.file(passphrase + "\n")]
        done = subprocess.run(command, capture_output=True)
        return done.returncode, done.stdout.decode("utf-8")


def payload_characters(data):
    """The payload characters of `data`'s base64, as the format maps them."""
    return "".join(chr(0xE0100 + c) for c in base64.b64encode(data))


def hostile_protected_payload(ops, memory_log2):
    """A protected payload that passes every check made without a key and asks
    for the given costs: the page has to derive before it can say no."""
    rng = random.Random(7)
    body = bytes([0xFF, 0x4F, 0x4D, 0x42, 1, ops, memory_log2])
    body += bytes(rng.randrange(256) for _ in range(16 + 24 + 16 + 20 + 16))
    return body + hashlib.blake2b(body, digest_size=8).digest()


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="ombrelis-web-test-")
        cls.cli = Cli(cls.scratch.name)
        cls.browser = PageBrowser(PAGE)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.scratch.cleanup()

    def setUp(self):
        # Each case starts from a freshly opened page.
        self.browser.open()

    # ---- Helpers ----

    def hide(self, cover, message, passphrase=None):
        b = self.browser
        b.set_text("cover", cover)
        b.set_text("message", message)
        b.check_protection(passphrase is not None)
        if passphrase is not None:
            b.type_into("passphrase", passphrase)
            b.type_into("confirmation", passphrase)
        b.click("hide")
        status = b.wait_status("hide-status")
        return status, b.value("carrier")

    def reveal(self, text, passphrase=None):
        b = self.browser
        b.set_text("received", text)
        b.click("reveal")
        status = b.wait_status("reveal-status")
        if passphrase is not None and status == ASK_PASSPHRASE:
            b.clear_status("reveal-status")
            b.type_into("message-passphrase", passphrase)
            b.click("reveal")
            status = b.wait_status("reveal-status")
        return status

    # ---- The page hides, the CLI reveals ----

    def test_page_hides_and_cli_reveals(self):
        rows = [
            ("plain", "rendez-vous à midi", None),
            ("plain with lines", "Bonjour\nà demain\n", None),
            ("protected", "rendez-vous à midi, protégé", PASSPHRASE),
        ]
        for name, message, passphrase in rows:
            with self.subTest(name):
                self.browser.open()
                status, carrier = self.hide(COVER, message, passphrase)
                self.assertEqual(status, "Le message est caché dans le texte ci-dessous.")
                self.assertTrue(carrier.startswith(COVER))
                code, decoded = self.cli.decode(carrier, passphrase)
                self.assertEqual((code, decoded), (0, message))
                if passphrase is not None:
                    self.assertEqual(self.browser.value("passphrase"), "")
                    self.assertEqual(self.browser.value("confirmation"), "")

    # ---- The CLI hides, the page reveals ----

    def test_cli_hides_and_page_reveals(self):
        emoji_cover = "Bonne journée 🌞 à tous 👋🏽"
        emoji_message = "😀 drapeau 🇫🇷, famille 👨‍👩‍👧, é"
        rows = [
            # name, cover, message, passphrase, expected message, expected status
            ("plain", COVER, "rendez-vous à midi", None, "rendez-vous à midi", REVEALED),
            ("protected", COVER, "rendez-vous protégé", PASSPHRASE, "rendez-vous protégé", REVEALED),
            ("CR LF, CR and LF", "ligne 1\nligne 2", "a\r\nb\rc\nd", None, "a\nb\nc\nd", REVEALED),
            ("protected CR LF", COVER, "a\r\nb", PASSPHRASE, "a\nb", REVEALED),
            ("emoji", emoji_cover, emoji_message, None, emoji_message, REVEALED),
            ("protected emoji", emoji_cover, emoji_message, PASSPHRASE, emoji_message, REVEALED),
        ]
        for name, cover, message, passphrase, expected, expected_status in rows:
            with self.subTest(name):
                self.browser.open()
                carrier = self.cli.encode(cover, message, passphrase)
                self.assertEqual(self.reveal(carrier, passphrase), expected_status)
                self.assertEqual(self.browser.value("revealed-message"), expected)
                self.assertEqual(self.browser.value("revealed-cover"), cover)
                self.assertEqual(self.browser.value("message-passphrase"), "")

    def test_faults_are_told_in_the_page(self):
        plain = self.cli.encode(COVER, "rendez-vous à midi")
        protected = self.cli.encode(COVER, "rendez-vous à midi", PASSPHRASE)
        middle = len(COVER) + (len(protected) - len(COVER)) // 2
        changed = "\U000E0141" if protected[middle] != "\U000E0141" else "\U000E0142"
        rows = [
            # name, received text, status, message shown, passphrase asked
            ("a text without a message", COVER, NO_MESSAGE, "", False),
            ("a cut carrier", plain[:-5], LOOKS_TRUNCATED, "rendez-vous à mi", False),
            ("a damaged protected carrier", protected[:middle] + changed + protected[middle + 1:],
             DAMAGED, "", False),
            ("a cut protected carrier", protected[:-10], DAMAGED, "", False),
            ("a protected carrier", protected, ASK_PASSPHRASE, "", True),
        ]
        for name, text, status, message, asked in rows:
            with self.subTest(name):
                self.browser.open()
                self.assertEqual(self.reveal(text), status)
                self.assertEqual(self.browser.value("revealed-message"), message)
                self.assertEqual(self.browser.is_shown("message-passphrase"), asked)
                self.assertEqual(self.browser.element("reveal-status").get_attribute("role"), "status")

    def test_wrong_passphrase_then_the_right_one(self):
        b = self.browser
        carrier = self.cli.encode(COVER, "le bon message", PASSPHRASE)
        self.assertEqual(self.reveal(carrier, "pas la bonne"), WRONG_PASSPHRASE)
        self.assertEqual(b.value("message-passphrase"), "")
        self.assertEqual(b.value("revealed-message"), "")
        b.clear_status("reveal-status")
        b.type_into("message-passphrase", PASSPHRASE)
        b.click("reveal")
        self.assertEqual(b.wait_status("reveal-status"), REVEALED)
        self.assertEqual(b.value("revealed-message"), "le bon message")

    # ---- Composing ----

    def test_counter_follows_message_cover_and_protection(self):
        b = self.browser
        rows = [
            # name, cover, message, protected, counter, red
            ("empty", "", "", False, "0 caractères saisis sur 0 max.", False),
            ("within", "Lorem ipsum", "abcdefgh", False, "8 caractères saisis sur 8 max.", False),
            ("over", "Lorem ipsum", "abcdefghi", False, "9 caractères saisis sur 8 max.", True),
            ("protection's overhead", "x" * 200, "abc", True, "90 caractères saisis sur 150 max.", False),
        ]
        for name, cover, message, protected, counter, red in rows:
            with self.subTest(name):
                b.open()
                b.type_into("cover", cover)
                b.type_into("message", message)
                b.check_protection(protected)
                self.assertEqual(b.text("counter"), counter)
                color = b.driver.execute_script(
                    "return getComputedStyle(document.getElementById('counter')).color")
                self.assertEqual(color == "rgb(208, 0, 0)", red, color)

    def test_emoji_count_as_one_character(self):
        b = self.browser
        b.set_text("cover", "🌞🌞🌞🌞")
        b.set_text("message", "😀😀")
        self.assertEqual(b.text("counter"), "2 caractères saisis sur 3 max.")

    def test_cover_hiding_a_message_asks_before_replacing_it(self):
        b = self.browser
        old_carrier = self.cli.encode(COVER, "ancien message")
        b.set_text("cover", old_carrier)
        b.set_text("message", "nouveau message")
        b.click("hide")
        self.assertTrue(b.is_shown("replace-question"))
        self.assertEqual(b.text("replace-text"), REPLACE_QUESTION)
        b.click("keep")
        self.assertFalse(b.is_shown("replace-question"))
        self.assertEqual(b.value("carrier"), "")
        self.assertEqual(b.value("cover"), old_carrier)

        b.click("hide")
        b.click("replace")
        b.wait_status("hide-status")
        self.assertEqual(b.value("cover"), COVER)
        self.assertEqual(self.cli.decode(b.value("carrier")), (0, "nouveau message"))

    def test_copy_puts_the_carrier_on_the_clipboard(self):
        b = self.browser
        b.driver.execute_cdp_cmd("Browser.grantPermissions",
                                 {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        status, carrier = self.hide(COVER, "à copier")
        b.clear_status("hide-status")
        b.click("copy")
        self.assertEqual(b.wait_status("hide-status"),
                         "Texte avec message caché copié dans le presse-papier !")
        clipboard = b.driver.execute_async_script(
            "const done = arguments[0];"
            "navigator.clipboard.readText().then(done, (error) => done(String(error)));")
        self.assertEqual(clipboard, carrier)
        self.assertEqual(self.cli.decode(clipboard), (0, "à copier"))

    def test_new_passphrases_must_match(self):
        b = self.browser
        b.set_text("cover", COVER)
        b.set_text("message", "secret")
        b.check_protection(True)
        b.type_into("passphrase", "une")
        b.type_into("confirmation", "autre")
        b.click("hide")
        self.assertEqual(b.wait_status("hide-status"), "Les deux phrases secrètes ne sont pas identiques.")
        self.assertEqual(b.value("carrier"), "")
        self.assertEqual((b.value("passphrase"), b.value("confirmation")), ("", ""))

    # ---- Hostile input ----

    def test_megabytes_of_payload_characters_get_a_message(self):
        rng = random.Random(11)
        noise = "".join(chr(rng.randrange(0xE0100, 0xE01F0)) for _ in range(3 * 1024 * 1024 // 4))
        rows = [
            ("random payload characters", "couverture " + noise),
            ("a megabyte of text without a message", "Lorem ipsum dolor. " * 55000),
        ]
        for name, text in rows:
            with self.subTest(name):
                self.browser.open()
                self.assertIn(self.reveal(text), KNOWN_OUTCOMES)

    def test_hostile_costs_keep_the_page_responsive_and_can_be_cancelled(self):
        b = self.browser
        carrier = COVER + payload_characters(hostile_protected_payload(10, 20))
        self.assertEqual(self.reveal(carrier), ASK_PASSPHRASE)
        b.clear_status("reveal-status")
        b.type_into("message-passphrase", "quelconque")
        b.click("reveal")
        b.wait_for("return document.getElementById('reveal-status').classList.contains('busy')")
        # The page's thread still answers while the worker derives.
        b.type_into("cover", "toujours vivant")
        self.assertEqual(b.value("cover"), "toujours vivant")
        self.assertTrue(b.is_shown("reveal-cancel"))
        b.click("reveal-cancel")
        self.assertEqual(b.wait_status("reveal-status"), CANCELLED)
        self.assertFalse(b.element("reveal").get_attribute("disabled"))

    # ---- Safety and layout ----

    def test_no_request_leaves_the_page_and_nothing_is_stored(self):
        b = self.browser
        status, carrier = self.hide(COVER, "secret", PASSPHRASE)
        self.assertEqual(self.reveal(carrier, PASSPHRASE), REVEALED)
        b.click("copy")
        b.wait_status("hide-status")
        # The page loaded itself and its workers' inline scripts, nothing else.
        urls = b.requests()
        self.assertIn(b.page_url, urls)
        for url in urls:
            self.assertTrue(url == b.page_url or url.startswith("blob:"), url)
        self.assertEqual([e for e in b.console_errors() if "Content Security Policy" in e], [])
        self.assertEqual(b.driver.execute_script(
            "return [document.cookie, localStorage.length, sessionStorage.length]"), ["", 0, 0])
        self.assertIn("connect-src 'none'", b.driver.execute_script(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content"))

    def test_page_is_one_small_file(self):
        self.assertLessEqual(os.path.getsize(PAGE), 200_000)
        with open(PAGE, encoding="utf-8") as page:
            html = page.read()
        # Nothing is loaded from elsewhere: no src or href attribute at all.
        self.assertNotRegex(html, r"<(script|link|img|iframe)[^>]*\s(src|href)=")

    def test_phone_screen_has_no_horizontal_scrolling(self):
        b = self.browser
        b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                 {"width": 360, "height": 640, "deviceScaleFactor": 2, "mobile": True})
        try:
            b.open()
            b.set_text("cover", "Lorem " + "x" * 300)
            b.click("protect")
            widths = b.driver.execute_script(
                "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
            self.assertEqual(widths[1], 360)
            self.assertLessEqual(widths[0], widths[1])
        finally:
            b.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_every_field_has_its_label(self):
        b = self.browser
        labels = b.driver.execute_script(
            "return Array.from(document.querySelectorAll('textarea, input')).map("
            "  f => [f.id, f.labels.length ? f.labels[0].textContent : ''])")
        self.assertEqual(dict(labels), {
            "cover": "Texte de couverture",
            "message": "Message secret",
            "protect": "Protéger par une phrase secrète",
            "passphrase": "Phrase secrète",
            "confirmation": "Confirmation",
            "carrier": "Texte avec message caché",
            "received": "Texte reçu",
            "message-passphrase": "Phrase secrète du message",
            "revealed-cover": "Couverture",
            "revealed-message": "Message",
        })
        buttons = b.driver.execute_script(
            "return Array.from(document.querySelectorAll('button'))"
            "  .filter(x => x.offsetParent !== null).map(x => x.textContent)")
        self.assertEqual(buttons, ["Cacher", "Copier", "Révéler"])

    def test_keyboard_alone_reveals_a_protected_message(self):
        from selenium.webdriver.common.keys import Keys
        b = self.browser
        carrier = self.cli.encode(COVER, "au clavier", PASSPHRASE)
        b.set_text("received", carrier)
        b.element("received").send_keys(Keys.TAB, Keys.ENTER)
        self.assertEqual(b.wait_status("reveal-status"), ASK_PASSPHRASE)
        active = b.driver.execute_script("return document.activeElement.id")
        self.assertEqual(active, "message-passphrase")
        b.driver.switch_to.active_element.send_keys(PASSPHRASE, Keys.ENTER)
        self.assertEqual(b.wait_status("reveal-status"), REVEALED)
        self.assertEqual(b.value("revealed-message"), "au clavier")


class OtherBrowsersTest(unittest.TestCase):
    """Browsers that differ from the first: its language, its memory."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="ombrelis-web-test-")
        cls.cli = Cli(cls.scratch.name)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def test_english_when_the_browser_prefers_it(self):
        browser = PageBrowser(PAGE, language="en-GB,en,fr")
        try:
            self.assertEqual(browser.driver.execute_script("return document.documentElement.lang"), "en")
            self.assertEqual(browser.driver.execute_script(
                "return document.getElementById('cover').labels[0].textContent"), "Cover text")
            browser.set_text("received", COVER)
            browser.click("reveal")
            self.assertEqual(browser.wait_status("reveal-status"), "No hidden message was found.")
        finally:
            browser.quit()

    def test_carrier_asking_more_memory_than_granted_gets_a_message(self):
        # WebAssembly memory capped at 256 MiB; the carrier asks for 512 MiB.
        browser = PageBrowser(PAGE, extra_flags=["--js-flags=--wasm-max-mem-pages=4096"])
        try:
            carrier = COVER + payload_characters(hostile_protected_payload(1, 19))
            browser.set_text("received", carrier)
            browser.click("reveal")
            self.assertEqual(browser.wait_status("reveal-status"), ASK_PASSPHRASE)
            browser.clear_status("reveal-status")
            browser.type_into("message-passphrase", "quelconque")
            browser.click("reveal")
            self.assertEqual(browser.wait_status("reveal-status"), KEY_MEMORY)
            # The page goes on: a plain carrier still reveals.
            browser.clear_status("reveal-status")
            browser.set_text("received", self.cli.encode(COVER, "encore là"))
            browser.click("reveal")
            self.assertEqual(browser.wait_status("reveal-status"), REVEALED)
        finally:
            browser.quit()


def main():
    global PAGE, CLI
    if len(sys.argv) < 3:
        sys.exit("usage: page_test.py PAGE OMBRELIS_CLI [TEST...]")
    PAGE, CLI = os.path.abspath(sys.argv[1]), sys.argv[2]
    if not sys.argv[1] or not os.path.isfile(PAGE):
        print(f"no web page at '{sys.argv[1]}' (make web builds it)")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])


if __name__ == "__main__":
    main()
