"""The page beyond the key scripts: typed text outside ASCII, the customer file kept in
the browser across a reload, a printout downloaded, the site offline after its first
visit, and a disc file the page cannot fetch."""

import os
import shutil
import tempfile
import unittest

import key_script
import reference
import web_page as served
import web_case
from web_case import config


def parse(text):
    return key_script.parse(text)


class Page(web_case.BrowserCase):
    def test_typed_pound_sign_and_accented_letters(self):
        # The title box of the search form, then the search of it, as the headless run
        # shows them: the characters reach the program in its own character set.
        steps = parse('ENTER F2 TAB TAB TAB "£ café crème" snapshot typed F2 snapshot searched')
        self.fresh_visit()
        self.play_and_compare("typed-text", steps, self.reference_run("typed-text", steps))

    def test_editing_keys_of_the_comments(self):
        # The keys no end-to-end script types: Ins, Del, Backspace, the Ctrl keys and the
        # comment editor's Alt keys (split, join, undo, reformat), then F7 to print.
        steps = parse("""
            "x" F6 F6 "The quick brown fox jumps over" ENTER "the lazy dog at £5, café" snapshot typed
            CTRL+HOME CTRL+RIGHT CTRL+RIGHT DEL DEL INS "ZZ" INS "y" snapshot edited
            END BACKSPACE BACKSPACE CTRL+LEFT snapshot backspaced
            HOME CTRL+RIGHT ALT+S snapshot split ALT+J snapshot joined
            DOWN CTRL+ENTER "a new line" snapshot opened CTRL+BACKSPACE snapshot deleted
            ALT+U snapshot undone UP ALT+P snapshot reformatted
            CTRL+END PGUP PGDN F7 snapshot printed "x" """)
        self.fresh_visit()
        ref = self.reference_run("comments-keys", steps)
        self.play_and_compare("comments-keys", steps, ref)
        self.assertIn("café".encode("cp437"), ref.printout())
        self.assert_printouts("comments-keys", ref.printout())

    def test_customer_details_saved_survive_a_reload(self):
        self.fresh_visit()
        typed = parse(web_case.CUSTOMER_TYPED)
        ref = self.reference_run("customer-typed", typed)
        with open(os.path.join(ref.folder, "CUSTOMER.DAT"), "rb") as f:
            self.assertEqual(f.read(), web_case.CUSTOMER_FILE, "the headless run saved other details")
        self.play_and_compare("customer-typed", typed, ref)
        # The next visit (the page loaded again, nothing cleared) reads them back.
        shown = parse("ENTER F5 snapshot details")
        self.play_and_compare("customer-back", shown,
                              self.reference_run("customer-back", shown, customer_file=web_case.CUSTOMER_FILE))

    def test_printout_downloaded_in_utf8_with_the_program_bytes_kept(self):
        self.fresh_visit()
        for old in os.listdir(self.browser.downloads):
            os.remove(os.path.join(self.browser.downloads, old))
        steps = web_case.read_script("details_print")
        self.play_and_compare("download", steps, self.reference_run("download", steps))
        golden = web_case.golden_printout("book_details_screen")
        printouts = self.page.printouts()
        self.assertEqual([data for _, data in printouts], [golden])
        name = printouts[0][0]
        self.assertRegex(name, r"^shelfdex-[a-z-]+\.txt$")
        path = os.path.join(self.browser.downloads, name)
        served.wait_for(lambda: os.path.exists(path) and not any(
            n.endswith(".crdownload") for n in os.listdir(self.browser.downloads)), what="the download " + name)
        with open(path, "rb") as f:
            downloaded = f.read()
        self.assertIn(b"\x0c", downloaded)  # the page break kept
        self.assertEqual(downloaded, golden.decode("cp437").encode("utf-8"))

    def test_offline_after_the_first_visit(self):
        self.page.open(self.url())
        # The service worker has cached the site and the disc once it is active and
        # controls the page; a reload puts the page under its control.
        self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(() => done(true));")
        self.page.reload()
        served.wait_for(lambda: self.browser.driver.execute_script(
            "return navigator.serviceWorker.controller !== null"), what="the service worker's control")
        self.site.stop()
        try:
            self.assertEqual(self.page.reload(), "running")
            logo = os.path.join(config.source, "tests", "e2e", "golden", "logo", "logo.png")
            differ = reference.difference(reference.rgb_of_rgba(self.page.screen()), reference.rgb_of_png(logo))
            self.assertIsNone(differ, "the logo offline")
        finally:
            self.site.start()

    def test_missing_disc_file_gives_the_programs_own_error(self):
        for missing in ("BOOK.DAT", "AZ09.IND", "LITERALS.LIT"):
            with self.subTest(missing=missing):
                def without(folder):
                    os.remove(os.path.join(folder, missing))
                disc = self.site.disc_copy("disc-without-" + missing.replace(".", "-"), without)
                native = tempfile.mkdtemp(dir=self.work)
                shutil.rmtree(native)
                shutil.copytree(config.disc, native)
                without(native)
                ref = reference.run_headless(config.launcher, native, "snapshot logo ENTER\n",
                                             tempfile.mkdtemp(dir=self.work))
                self.assertEqual(ref.exit_code, reference.EXIT_FATAL_ERROR, ref.output)
                self.fresh_visit()
                state = self.page.open(self.url(disc))
                self.assertEqual(state, "failed")
                self.assertEqual(self.page.shelfdex()["exitCode"], ref.exit_code)
                # The error's lines, as the console has them after the banner.
                text = self.page.text()
                error = [line.strip() for line in ref.output.strip().splitlines()[1:] if line.strip()]
                self.assertTrue(error, ref.output)
                for line in error:
                    self.assertIn(line, text)


if __name__ == "__main__":
    unittest.main()
