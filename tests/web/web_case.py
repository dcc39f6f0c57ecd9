"""What every browser test starts from: the built site served, a browser, the headless
launcher and the demo disc of the native build for the reference runs."""

import os
import shutil
import tempfile
import unittest

import key_script
import player
import reference
import web_page as served


class Config:
    site = None        # the built site folder (build-web/site)
    launcher = None    # the native launcher (build/src/shelfdex)
    disc = None        # the native build's demo disc (build/disc)
    source = None      # the source tree
    kept = None        # where frames that differ are kept


config = Config()

# CUSTOMER.DAT as the end-to-end printouts have it beforehand (but for the customer
# number, whose field takes digits only and which those reports do not print): ten
# lines, each its member's full width.
_CUSTOMER = [("Harbour Books Ltd", 47), ("12 Quay Street", 47), ("", 47), ("Portmere", 47), ("", 47),
             ("PM2 4QX", 8), ("Ann Lowry", 47), ("01632 960 118", 20), ("01632 960 119", 20), ("0042", 8)]
CUSTOMER_FILE = b"".join(text.ljust(width).encode("cp437") + b"\r\n" for text, width in _CUSTOMER)

# The same details typed into the customer screen and saved (the screen's fields go
# company, four address lines, postcode, telephone, fax, contact, customer number).
CUSTOMER_TYPED = """ENTER F5 "Harbour Books Ltd" TAB "12 Quay Street" TAB TAB "Portmere" TAB TAB
"PM2 4QX" TAB "01632 960 118" TAB "01632 960 119" TAB "Ann Lowry" TAB "0042" F5 "x" ESC"""


def script_path(name):
    return os.path.join(config.source, "tests", "e2e", "scripts", name + ".keys")


def read_script(name):
    with open(script_path(name), encoding="utf-8") as f:
        return key_script.parse(f.read())


def golden_printout(name):
    with open(os.path.join(config.source, "tests", "e2e", "golden", "print", name + ".txt"), "rb") as f:
        return f.read()


class BrowserCase(unittest.TestCase):
    """One served site and one browser for the whole class."""

    @classmethod
    def setUpClass(cls):
        cls.site = served.Site(config.site)
        cls.browser = served.Browser()
        cls.page = served.Page(cls.browser)
        cls.work = tempfile.mkdtemp(prefix="shelfdex-web-")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.site.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def fresh_visit(self):
        """The next page opens as on a first visit: no customer file kept."""
        self.browser.forget_site(self.site)

    def url(self, disc=None, date=reference.DATE):
        query = "?date=" + date
        if disc:
            query += "&disc=" + disc
        return self.site.url(query)

    def reference_run(self, label, steps, disc=None, customer_file=None):
        folder = tempfile.mkdtemp(prefix=label + "-", dir=self.work)
        return reference.run_every_frame(config.launcher, disc or config.disc, steps, folder, customer_file)

    def play_and_compare(self, label, steps, ref, url=None):
        """Plays the steps into the page and fails with every frame that differs."""
        result = player.play(self.page, url or self.url(), steps, ref, os.path.join(config.kept, label))
        self.assertGreater(result.frames, 0, label + ": no frame compared")
        if result.failures:
            self.fail("%s: %d of %d frames or outcomes differ:\n  %s" % (
                label, len(result.failures), result.frames, "\n  ".join(result.failures[:10])))
        return result

    def assert_printouts(self, label, want):
        got = b"".join(data for _, data in self.page.printouts())
        self.assertEqual(got, want, label + ": the page's printouts are not the headless run's bytes")
