// Searches on the demo disc through the launcher: the criteria form, the subject list,
// the failed searches' messages and the selection list, compared with golden pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/demo_disc_fixture.h"

namespace {

// Each test names a key script and pairs its snapshots with golden pictures. Several snapshots may
// share one golden: that is how a test states that a key changed nothing, or that a screen came
// back as it was.
class Search : public e2e::DemoDisc {
 protected:
  // Runs the script, which must end by running out, and compares each snapshot with
  // its golden picture.
  void expect_pictures(const std::string& script, const std::vector<std::pair<std::string, std::string>>& pictures) {
    // One launcher run yields all the pictures of a script, so a key that goes astray early can
    // spoil the later pictures too.
    e2e::Run r = run(script);
    expect_script_ended(r);
    for (const auto& [snapshot, golden] : pictures) expect_golden(r, snapshot, golden);
  }
};

// The blank form's golden is shared with the Esc test further down, where the form must look just
// as new after the main menu.
TEST_F(Search, OneSurnameTypedInLowerCase) {
  expect_pictures("search_surname", {{"blank", "search/blank_form"},
                                     {"typed", "search/surname_typed"},
                                     {"list", "selection_list/surname"}});
}

// At the top, Up, PgUp and Home must leave the picture alone, and at the bottom Down, PgDn and
// End. The moves after that show that the list still leaves the bottom. The list as first opened
// has its own golden, many_first, apart from many_top.
TEST_F(Search, WildcardSurnameGivesAListOfManyMovedToBothEnds) {
  expect_pictures("search_wildcard", {{"list", "selection_list/many_first"},
                                      {"top", "selection_list/many_top"},
                                      {"top_up", "selection_list/many_top"},
                                      {"top_pgup", "selection_list/many_top"},
                                      {"top_home", "selection_list/many_top"},
                                      {"pgdn", "selection_list/many_pgdn"},
                                      {"down", "selection_list/many_down"},
                                      {"bottom", "selection_list/many_bottom"},
                                      {"bottom_down", "selection_list/many_bottom"},
                                      {"bottom_pgdn", "selection_list/many_bottom"},
                                      {"bottom_end", "selection_list/many_bottom"},
                                      {"bottom_up", "selection_list/many_bottom_up"},
                                      {"pgup", "selection_list/many_pgup"},
                                      {"home", "selection_list/many_top"}});
}

// A single entry is both top and bottom, so all six moves have to give the picture the list opened
// with.
TEST_F(Search, TwoAuthorsGiveAListOfOneThatNoKeyMoves) {
  expect_pictures("search_two_authors", {{"typed", "search/two_authors_typed"},
                                         {"list", "selection_list/one_book"},
                                         {"up", "selection_list/one_book"},
                                         {"down", "selection_list/one_book"},
                                         {"pgup", "selection_list/one_book"},
                                         {"pgdn", "selection_list/one_book"},
                                         {"home", "selection_list/one_book"},
                                         {"end_key", "selection_list/one_book"}});
}

TEST_F(Search, TitleWords) {
  expect_pictures("search_title", {{"typed", "search/title_typed"}, {"list", "selection_list/title"}});
}

// The pictures follow one choice through: the subject list after the letter, the list after a
// further move, the form with the subject filled in, and the books found.
TEST_F(Search, SubjectChosenWithALetterJump) {
  expect_pictures("search_subject", {{"jumped", "search/subject_list_m"},
                                     {"moved", "search/subject_list_moved"},
                                     {"chosen", "search/subject_chosen"},
                                     {"list", "selection_list/subject"}});
}

TEST_F(Search, SeriesWords) {
  expect_pictures("search_series", {{"typed", "search/series_typed"}, {"list", "selection_list/series"}});
}

// The check digit that ends a ten-character ISBN can be ten, written X, so the field has to take
// that letter too.
TEST_F(Search, IsbnWithAndWithoutX) {
  expect_pictures("search_isbn", {{"typed", "search/isbn_typed"},
                                  {"list", "selection_list/isbn"},
                                  {"typed_x", "search/isbn_x_typed"},
                                  {"list_x", "selection_list/isbn_x"}});
}

TEST_F(Search, SurnameWithAYear) {
  expect_pictures("search_year", {{"typed", "search/year_typed"}, {"list", "selection_list/year"}});
}

// Each failure takes two pictures, the message page and then the form with the cursor placed. All
// four happen in one run, so the form must go on working after a failure.
TEST_F(Search, FailedSearchesShowTheirPageAndPutTheCursorOnTheFieldAtFault) {
  expect_pictures("search_failures", {{"no_criterion", "search/no_criterion"},
                                      {"no_criterion_cursor", "search/no_criterion_cursor"},
                                      {"no_book_found", "search/no_book_found"},
                                      {"no_book_found_cursor", "search/no_book_found_cursor"},
                                      {"bad_isbn", "search/bad_isbn"},
                                      {"bad_isbn_cursor", "search/bad_isbn_cursor"},
                                      {"bad_year", "search/bad_year"},
                                      {"bad_year_cursor", "search/bad_year_cursor"}});
}

// Both pictures come from one run, so the blank form cannot be merely that of a fresh start.
TEST_F(Search, EscFromTheListKeepsTheCriteriaTheMainMenuClearsThem) {
  expect_pictures("search_back", {{"kept", "search/criteria_kept"}, {"blank", "search/blank_form"}});
}

TEST_F(Search, HelpOfTheFormAndOfTheList) {
  expect_pictures("search_help", {{"help_1", "search/help_1"},
                                  {"help_2", "search/help_2"},
                                  {"help_3", "search/help_3"},
                                  {"help_4", "search/help_4"},
                                  {"form_after_help", "search/form_after_help"},
                                  {"list_help_1", "selection_list/help_1"},
                                  {"list_help_2", "selection_list/help_2"},
                                  {"list_after_help", "selection_list/after_help"}});
}

// The step from book 5 to book 6 is made on the details screen, so the list must reopen on 6, not
// on the 5 that Enter opened.
TEST_F(Search, EnterOpensTheBookAndTheListReopensOnTheBookLastShown) {
  expect_pictures("search_details", {{"details", "book_details/from_list_5"},
                                     {"list_same", "selection_list/back_on_5"},
                                     {"details_next", "book_details/from_list_6"},
                                     {"list_next", "selection_list/back_on_6"},
                                     {"criteria", "search/wildcard_kept"}});
}

TEST_F(Search, F7PrintsTheListAndShowsThePrintersAnswer) {
  e2e::Run r = run("search_print");
  expect_script_ended(r);
  expect_golden(r, "printed", "selection_list/printed");
  expect_golden(r, "after_print", "selection_list/after_print");
  // Today's date in the heading, no customer yet in this fresh folder.
  EXPECT_TRUE(
      e2e::matches_golden_printout(testsupport::read_file(r.snapshots / "printer.txt"), "selection_list_screen"));

  // A printer that takes no byte: the failure lines, and the list goes on the same.
  testsupport::TempDir failing;
  // The same script runs again with only the printer changed, in a folder of its own so that the
  // first run's files play no part. On Linux /dev/full can be opened but every write to it fails
  // for lack of space, so the failure comes while printing, not at the open.
  e2e::Run f = e2e::run_shelfdex(failing, disc, e2e::script("search_print"), {"--printer", "device:/dev/full"});
  expect_script_ended(f);
  expect_golden(f, "printed", "selection_list/print_failed");
  expect_golden(f, "after_print", "selection_list/after_print");
}

}  // namespace
