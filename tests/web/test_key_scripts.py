"""Every key script of the end-to-end tests played into the page as real key events, each
frame at which the program asks for a key equal to the headless run's, and what was
printed equal to the headless printout and, where there is one, to the golden printout."""

import glob
import os
import shutil
import unittest

import key_script
import player
import web_case
from web_case import config

# Scripts that start from what another run left: the customer file of that run's folder.
FOLLOWS = {"order_journey_again": "order_journey"}

# Scripts the end-to-end printouts run with the customer's details saved beforehand.
WITH_CUSTOMER = {"print_every_criterion", "print_accounts_list", "print_accounts_details",
                 "print_handbook", "print_no_synopsis"}

# Scripts run a second time on a copy of the demo disc that shows dollar prices.
DOLLARS = {"print_accounts_list", "print_accounts_details"}

# The golden printout of each (script, disc) that has one.
PRINTOUTS = {
    ("details_print", None): "book_details_screen",
    ("search_print", None): "selection_list_screen",
    ("order_journey", None): "order_form_journey",
    ("views_yes_last", None): "views_answers_and_comments",
    ("views_no_last", None): "views_answers_then_comments",
    ("views_blank_comments", None): "views_comments_blank",
    ("print_every_criterion", None): "selection_list_all_criteria",
    ("print_accounts_list", None): "selection_list_editions",
    ("print_accounts_list", "dollars"): "selection_list_editions_dollars",
    ("print_accounts_details", None): "book_details_editions",
    ("print_accounts_details", "dollars"): "book_details_editions_dollars",
    ("print_handbook", None): "book_details",
    ("print_no_synopsis", None): "book_details_no_synopsis",
}

# Scripts that do not run on the demo disc.
OTHER_DISC = {"goodbooks_search"}


def dollar_prices(folder):
    with open(os.path.join(folder, "PARAMS.DAT"), "wb") as f:
        f.write(b"1\n")


class KeyScripts(web_case.BrowserCase):
    def runs(self):
        """(label, script, disc) in an order that plays a script after the one it follows."""
        names = sorted(os.path.basename(p)[:-5] for p in glob.glob(web_case.script_path("*")))
        names = [n for n in names if n not in OTHER_DISC and n not in FOLLOWS]
        for leader in sorted(FOLLOWS.values()):
            names[names.index(leader) + 1:names.index(leader) + 1] = sorted(
                n for n, first in FOLLOWS.items() if first == leader)
        for name in names:
            yield name, name, None
            if name in DOLLARS:
                yield name + "-dollars", name, "dollars"

    def test_every_script_frame_by_frame(self):
        dollar_disc = self.site.disc_copy("disc-dollars", dollar_prices)
        native_dollar_disc = os.path.join(self.work, "disc-dollars")
        shutil.copytree(config.disc, native_dollar_disc)
        dollar_prices(native_dollar_disc)
        customer_after = {}
        frames = 0
        for label, name, disc in self.runs():
            with self.subTest(script=label):
                steps = web_case.read_script(name)
                customer = None
                if name in FOLLOWS:
                    customer = customer_after[FOLLOWS[name]]  # the browser keeps its own
                else:
                    self.fresh_visit()
                    if name in WITH_CUSTOMER:
                        customer = web_case.CUSTOMER_FILE
                        state = player.play_keys_only(self.page, self.url(),
                                                      key_script.parse(web_case.CUSTOMER_TYPED))
                        self.assertEqual(state, "running")
                ref = self.reference_run(label, steps, native_dollar_disc if disc else None, customer)
                if os.path.exists(os.path.join(ref.folder, "CUSTOMER.DAT")):
                    with open(os.path.join(ref.folder, "CUSTOMER.DAT"), "rb") as f:
                        customer_after[name] = f.read()
                result = self.play_and_compare(label, steps, ref, self.url(dollar_disc if disc else None))
                frames += result.frames
                printed = ref.printout()
                self.assert_printouts(label, printed)
                golden = PRINTOUTS.get((name, disc))
                if golden:
                    self.assertEqual(printed, web_case.golden_printout(golden), label + ": headless printout")
        print("\nframes compared: %d" % frames)


if __name__ == "__main__":
    unittest.main()
