// The views menu, the questionnaire and the comments through the launcher on the demo
// disc: every path out of them, compared with golden pictures, and what F7 prints,
// compared with golden printouts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/demo_disc_fixture.h"

namespace {

// Each test names a key script and a list of pairs, the snapshot taken during the run and the
// golden picture it must equal. One golden may serve several snapshots: that is how a test shows
// that two routes end on the same screen.
class Views : public e2e::DemoDisc {
 protected:
  // Runs the script, which must end by running out, and compares each snapshot with
  // its golden picture; returns the run.
  e2e::Run expect_pictures(const std::string& script, const std::vector<std::pair<std::string, std::string>>& pictures,
                           const std::vector<std::string>& extra_args = {}) {
    // The extra arguments reach the run unchanged; the failing-printer test uses them to choose
    // another printer.
    e2e::Run r = e2e::run_shelfdex(dir, disc, e2e::script(script), extra_args);
    expect_script_ended(r);
    // Every pair is looked up in the same run, so a script must take each snapshot named in the
    // list.
    for (const auto& [snapshot, golden] : pictures) expect_golden(r, snapshot, golden);
    return r;
  }
  // Reads what the run printed from the same folder as its snapshots. Two tests compare the result
  // with an empty string to show that nothing was printed.
  static std::string printout(const e2e::Run& r) { return testsupport::read_file(r.snapshots / "printer.txt"); }
};

TEST_F(Views, YesLastGoesOnToTheCommentsWhichPrintWithTheAnswers) {
  // The snapshots before and after help have separate goldens, because a screen that help has
  // covered need not return to its first picture.
  e2e::Run r = expect_pictures("views_yes_last", {{"menu", "views_menu/menu"},
                                                  {"menu_help", "views_menu/help"},
                                                  {"menu_after_help", "views_menu/after_help"},
                                                  {"question_1", "questionnaire/question_1"},
                                                  {"question_2", "questionnaire/question_2"},
                                                  {"question_3", "questionnaire/question_3"},
                                                  {"question_4", "questionnaire/question_4"},
                                                  {"comments", "comments/blank"},
                                                  {"typed", "comments/typed"},
                                                  {"help", "comments/help"},
                                                  {"after_help", "comments/after_help"},
                                                  {"printed", "comments/printed_after_help"},
                                                  // The help viewer's shadow stays on the frame.
                                                  {"main_menu", "main_menu/menu_again_after_viewer"}});
  // Answers and comments are compared as one printout, so their order and anything between them
  // count too.
  EXPECT_TRUE(e2e::matches_golden_printout(printout(r), "views_answers_and_comments"));
}

TEST_F(Views, NoLastOffersToPrintTheAnswersAloneAndTheCommentsLaterPrintNone) {
  // The "comments_direct" snapshot shares the golden "comments/blank" with the test above, where
  // the comments follow the questionnaire: both ways in must show the same blank form.
  e2e::Run r = expect_pictures("views_no_last", {{"question_4_diskette", "questionnaire/question_4_diskette"},
                                                 {"offer", "questionnaire/offer"},
                                                 {"offer_help", "questionnaire/help"},
                                                 {"offer_help_2", "questionnaire/help_2"},
                                                 {"offer_after_help", "questionnaire/offer_after_help"},
                                                 {"printed", "questionnaire/printed"},
                                                 {"main_menu", "main_menu/menu_again_after_viewer"},
                                                 {"comments_direct", "comments/blank"},
                                                 {"typed", "comments/typed_direct"}});
  // Two reports: the answers alone, then the comments alone.
  EXPECT_TRUE(e2e::matches_golden_printout(printout(r), "views_answers_then_comments"));
}

TEST_F(Views, EscAndF10Paths) {
  // Four snapshots share "main_menu/menu_again": whichever screen is left, the main menu must look
  // the same. Likewise "menu_after_esc" must equal the picture the first test has for the freshly
  // opened views menu.
  e2e::Run r = expect_pictures("views_esc_paths", {{"question_3", "questionnaire/question_3_midway"},
                                                   {"menu_after_esc", "views_menu/menu"},
                                                   {"main_menu_after_comments", "main_menu/menu_again"},
                                                   {"main_menu_from_menu", "main_menu/menu_again"},
                                                   {"main_menu_from_questionnaire", "main_menu/menu_again"},
                                                   {"main_menu_from_comments", "main_menu/menu_again"}});
  // None of these ways out may send anything to the printer.
  EXPECT_EQ(printout(r), "");
}

TEST_F(Views, BlankCommentsPrintLineZero) {
  // The failing-printer test below plays this same script, so a change to the script affects both
  // tests.
  e2e::Run r =
      expect_pictures("views_blank_comments", {{"printed", "comments/printed"}, {"main_menu", "main_menu/menu_again"}});
  EXPECT_TRUE(e2e::matches_golden_printout(printout(r), "views_comments_blank"));
}

TEST_F(Views, APrinterThatTakesNothingShowsTheFailureAndTheMainMenuFollows) {
  // On Linux every write to /dev/full fails with "no space left on device", which gives a printer
  // that opens but accepts nothing. Only the first picture differs from the test above; the main
  // menu must be the same.
  e2e::Run r = expect_pictures("views_blank_comments",
                               {{"printed", "comments/print_failed"}, {"main_menu", "main_menu/menu_again"}},
                               {"--printer", "device:/dev/full"});
  // The output was aimed at the device, so the usual printer file must hold no text.
  EXPECT_EQ(printout(r), "");
}

}  // namespace
