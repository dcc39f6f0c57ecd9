"""The web edition under test: a copy of the built site served from a free loopback
port, Debian's chromium driven headless through WebDriver, and the page's own
window.shelfdex read as the contract between them defines it."""

import base64
import functools
import http.server
import os
import shutil
import socketserver
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# How long a page may take to reach a key wait, or the program to answer a key: far
# beyond what any step takes, so only a hung page reaches it.
STEP_TIMEOUT = 60
SIZE = (640, 480)


# A page function: the SHA-256 (hex) of the bytes window.shelfdex.screen() gives.
_DIGEST = """
    function digest() {
      const text = atob(window.shelfdex.screen());
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      return crypto.subtle.digest('SHA-256', bytes).then(h =>
        Array.from(new Uint8Array(h), b => b.toString(16).padStart(2, '0')).join(''));
    }
"""


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        # The site as a static server sends it, but never kept by the browser's own
        # cache, so that only the service worker can answer when the server is gone.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class _Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


class Site:
    """A copy of the site in a folder of its own, served on 127.0.0.1. The copy may be
    changed (another disc beside the demo one) before or while it is served."""

    def __init__(self, built_site):
        self.folder = tempfile.mkdtemp(prefix="shelfdex-site-")
        self.root = os.path.join(self.folder, "site")
        shutil.copytree(built_site, self.root)
        self.port = None
        self._server = None
        self.start()

    def start(self):
        handler = functools.partial(_QuietHandler, directory=self.root)
        self._server = _Server(("127.0.0.1", self.port or 0), handler)
        self.port = self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def stop(self):
        if self._server:
            self._server.shutdown()
            self._server.server_close()
            self._server = None

    def url(self, query=""):
        return "http://127.0.0.1:%d/index.html%s" % (self.port, query)

    def disc_copy(self, name, change=None):
        """A copy of the demo disc as site folder NAME/, passed to change(folder) first;
        returns the ?disc= value for it."""
        folder = os.path.join(self.root, name)
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(os.path.join(self.root, "disc"), folder)
        if change:
            change(folder)
        return name + "/"

    def close(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)


def chromium_path():
    explicit = os.environ.get("SHELFDEX_CHROMIUM")
    if explicit:
        return explicit
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    return None


def chromedriver_path():
    return os.environ.get("SHELFDEX_CHROMEDRIVER") or shutil.which("chromedriver")


class Browser:
    """Headless chromium with an empty profile of its own and downloads kept in
    `downloads`."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="shelfdex-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.makedirs(self.downloads)
        options = webdriver.ChromeOptions()
        options.binary_location = chromium_path()
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + os.path.join(self.profile, "data"),
                     "--window-size=800,600"):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # chromium refuses root otherwise
        options.add_experimental_option("prefs", {
            "download.default_directory": self.downloads,
            "download.prompt_for_download": False,
        })
        self.driver = webdriver.Chrome(service=Service(chromedriver_path()), options=options)
        self.driver.set_script_timeout(STEP_TIMEOUT + 5)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def forget_site(self, site):
        """Removes what the site keeps in the browser (the customer file's IndexedDB), so
        that the next page starts as on a first visit; the service worker's cache stays."""
        origin = "http://127.0.0.1:%d" % site.port
        self.driver.get("about:blank")  # no page of the site holds the database open
        self.driver.execute_cdp_cmd("Storage.clearDataForOrigin",
                                    {"origin": origin, "storageTypes": "indexeddb"})


class PageFailed(AssertionError):
    pass


class Page:
    """The program's page in the browser, read only through window.shelfdex."""

    def __init__(self, browser):
        self.driver = browser.driver
        self.waits = 0
        self.digest = None  # of the frame at the last key wait

    def open(self, url):
        self.driver.get(url)
        self.waits = 0
        return self.next_wait()

    def reload(self):
        self.driver.refresh()
        self.waits = 0
        return self.next_wait()

    def shelfdex(self):
        return self.driver.execute_script(
            "const s = window.shelfdex; return s ? {keyWaits: s.keyWaits, state: s.state, "
            "exitCode: s.exitCode} : null")

    def next_wait(self):
        """Waits until the program asks for a key once more than it had (keyWaits beyond
        the count seen last), or has ended or failed; returns the state. The digest of
        the frame then shown is taken in the same call, as `digest`, so that a frame
        need not cross the driver unless it differs."""
        result = self.driver.execute_async_script(_DIGEST + """
            const [seen, timeout, done] = arguments;
            const start = performance.now();
            (function poll() {
              const s = window.shelfdex;
              if (s && (s.state === 'ended' || s.state === 'failed' ||
                        (s.state === 'running' && s.keyWaits > seen)))
                return (s.state === 'running' ? digest() : Promise.resolve(null))
                    .then(d => done({keyWaits: s.keyWaits, state: s.state, digest: d}));
              if (performance.now() - start > timeout) return done(null);
              setTimeout(poll, 2);
            })();""", self.waits, STEP_TIMEOUT * 1000)
        if result is None:
            raise PageFailed("the page did not ask for a key within %d s (waits seen %d): %s"
                             % (STEP_TIMEOUT, self.waits, self.shelfdex()))
        self.waits = result["keyWaits"]
        self.digest = result["digest"]
        return result["state"]

    def press(self, key):
        for event in key.events:
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)

    def screen(self):
        """The canvas as RGBA bytes, 640x480."""
        data = base64.b64decode(self.driver.execute_script("return window.shelfdex.screen()"))
        if len(data) != SIZE[0] * SIZE[1] * 4:
            raise PageFailed("screen() gave %d bytes" % len(data))
        return data

    def printouts(self):
        """The reports printed so far: (name, CP437 bytes)."""
        items = self.driver.execute_script(
            "return window.shelfdex.printouts.map(p => [p.name, p.bytes])")
        return [(name, base64.b64decode(data)) for name, data in items]

    def text(self):
        return self.driver.execute_script("return document.body.innerText")


def wait_for(condition, timeout=STEP_TIMEOUT, what="a condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)
