// The views menu, the questionnaire and the comments screen on the demo disc, run in the
// test's own process: where each key leads, what the answers and flags hold, what is
// printed, and that keys the screens do not list change nothing on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/app_globals.h"
#include "platform/machine.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "screens/views_state.h"
#include "support/demo_disc.h"
#include "support/screen_runner.h"
#include "ui/keyboard.h"

namespace {

using Screen = std::vector<uint8_t>;

// The work area, what a screen repaints after a dialog, less its top three rows: the
// heading's letters reach down to y 67, and the repaint clears their feet (the viewers'
// shadow beside the work area stays, as the toolkit paints nothing outside it).
Screen work_area() {
  Screen out;
  for (int y = 68; y <= 479; ++y)
    for (int x = 112; x <= 597; ++x) out.push_back(platform::machine().display().pixel(x, y));
  return out;
}

// Screens compare as the number of pixels that differ, to keep failures short.
size_t differing(const Screen& a, const Screen& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

std::vector<std::string> reports(const std::string& printed) {
  std::vector<std::string> out;
  for (size_t start = 0, ff; (ff = printed.find('\f', start)) != std::string::npos; start = ff + 1)
    out.push_back(printed.substr(start, ff + 1 - start));
  return out;
}

bool has(const std::string& report, const std::string& text) { return report.find(text) != std::string::npos; }

class ViewsScreens : public ::testing::Test {
 protected:
  std::unique_ptr<testsupport::ScreenRunner> runner;
  std::vector<Screen> screens;  // screens[n]: as key n was wanted

  void SetUp() override {
    SKIP_WITHOUT_DEMO_DISC();
    runner = std::make_unique<testsupport::ScreenRunner>(demodisc::kDisc);
    runner->keys().before_key = [this](size_t) { screens.push_back(work_area()); };
    for (int16_t& a : QuestionnaireAnswers) a = -1;
    questionnaire_done = 0;
    comments_printed = 0;
  }
  bool run(void (*screen)(), const std::vector<int>& keys) {
    screens.clear();
    return runner->run(screen, keys);
  }
  std::vector<std::string> printed() const { return reports(runner->printed()); }
  std::vector<int> text(const std::string& s) { return {s.begin(), s.end()}; }
};

// Keys none of the three screens list (F6 and F7 are listed on some, not while asking).
const std::vector<int> kUnlisted = {'x', KEY_ENTER, KEY_F2, KEY_F9, KEY_TAB, KEY_DOWN};

TEST_F(ViewsScreens, MenuKeysAndTheVisitStartingAfresh) {
  struct Case {
    int key;
    ScreenId state;
  };
  for (Case c : {Case{KEY_ESC, ScreenId::MainMenu}, Case{KEY_F10, ScreenId::MainMenu},
                 Case{KEY_F5, ScreenId::Questionnaire}, Case{KEY_F6, ScreenId::Comments}}) {
    SCOPED_TRACE(c.key);
    questionnaire_done = 1;
    comments_printed = 1;
    std::vector<int> keys = kUnlisted;
    keys.push_back(KEY_F7);
    keys.push_back(KEY_F8);
    keys.push_back(c.key);
    ASSERT_TRUE(run(screen_views_menu, keys));
    EXPECT_EQ(ScreenState, c.state);
    EXPECT_EQ(questionnaire_done, 0);
    EXPECT_EQ(comments_printed, 0);
    EXPECT_STREQ(current_page_id, "6000");
    for (size_t n = 1; n + 1 < screens.size(); ++n)
      EXPECT_EQ(differing(screens[n], screens[0]), 0u) << "after key " << n - 1;
  }
}

TEST_F(ViewsScreens, MenuHelpThenTheMenuAgain) {
  ASSERT_TRUE(run(screen_views_menu, {KEY_F1, KEY_PGDN, KEY_ESC, KEY_F6}));
  EXPECT_NE(differing(screens[1], screens[0]), 0u);  // the help page
  EXPECT_EQ(differing(screens[3], screens[0]), 0u);
  EXPECT_EQ(ScreenState, ScreenId::Comments);
}

TEST_F(ViewsScreens, FourAnswersLeadOnByTheLast) {
  struct Case {
    std::vector<int> keys;
    std::vector<int16_t> answers;
    ScreenId state;  // the print offer left with Esc gives the views menu
  };
  const std::vector<Case> cases = {
      {{KEY_F5, KEY_F5, KEY_F5, KEY_F5}, {0, 0, 0, 0}, ScreenId::Comments},
      {{KEY_F8, KEY_F8, KEY_F8, KEY_F5}, {1, 1, 1, 0}, ScreenId::Comments},
      {{KEY_F5, KEY_F8, KEY_F5, KEY_F8, KEY_ESC}, {0, 1, 0, 1}, ScreenId::ViewsMenu},
      {{KEY_F8, KEY_F5, KEY_F8, KEY_F8, KEY_ESC}, {1, 0, 1, 1}, ScreenId::ViewsMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    questionnaire_done = 0;
    ASSERT_TRUE(run(screen_questionnaire, c.keys));
    EXPECT_EQ(ScreenState, c.state);
    EXPECT_EQ(std::vector<int16_t>(QuestionnaireAnswers, QuestionnaireAnswers + 4), c.answers);
    EXPECT_EQ(questionnaire_done, 1);
    EXPECT_STREQ(current_page_id, "6100");
    EXPECT_TRUE(runner->printed().empty());
  }
}

TEST_F(ViewsScreens, UnlistedKeysChangeNothingWhileAskingNorOnThePrintOffer) {
  // Per question the unlisted keys and F6, F7, then F8 answers; on the print offer the
  // unlisted keys and F5, F8, then F10 leaves.
  std::vector<int> asking = kUnlisted, offer = kUnlisted;
  asking.insert(asking.end(), {KEY_F6, KEY_F7});
  offer.insert(offer.end(), {KEY_F5, KEY_F8});
  std::vector<int> keys;
  for (int q = 0; q < 4; ++q) {
    keys.insert(keys.end(), asking.begin(), asking.end());
    keys.push_back(KEY_F8);
  }
  keys.insert(keys.end(), offer.begin(), offer.end());
  keys.push_back(KEY_F10);
  ASSERT_TRUE(run(screen_questionnaire, keys));
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  size_t n = 0;  // the screen as the group's first key was wanted
  for (int group = 0; group < 5; ++group) {
    const std::vector<int>& ignored = group < 4 ? asking : offer;
    for (size_t i = 1; i <= ignored.size(); ++i)
      EXPECT_EQ(differing(screens[n + i], screens[n]), 0u) << "group " << group << " key " << i;
    n += ignored.size() + 1;
    if (group < 4) {
      EXPECT_NE(differing(screens[n], screens[n - 1]), 0u) << "the answer to question " << group;
    }
  }
  EXPECT_TRUE(runner->printed().empty());
}

TEST_F(ViewsScreens, EscOrF10MidwayKeepTheAnswersGivenButNotTheQuestionnaire) {
  ASSERT_TRUE(run(screen_questionnaire, {KEY_F8, KEY_F5, KEY_ESC}));
  EXPECT_EQ(ScreenState, ScreenId::ViewsMenu);
  EXPECT_EQ(QuestionnaireAnswers[0], 1);
  EXPECT_EQ(QuestionnaireAnswers[1], 0);
  EXPECT_EQ(QuestionnaireAnswers[2], -1);
  EXPECT_EQ(questionnaire_done, 0);
  ASSERT_TRUE(run(screen_questionnaire, {KEY_F5, KEY_F5, KEY_F5, KEY_F10}));
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  EXPECT_EQ(QuestionnaireAnswers[2], 0);
  EXPECT_EQ(questionnaire_done, 0);
}

TEST_F(ViewsScreens, HelpWhileAskingAndOnThePrintOfferRepaintsWhatItCovered) {
  ASSERT_TRUE(run(screen_questionnaire,
                  {KEY_F5, KEY_F1, KEY_ESC, KEY_F8, KEY_F5, KEY_F8, KEY_F1, KEY_PGDN, KEY_ESC, KEY_F7, 'x'}));
  EXPECT_EQ(differing(screens[3], screens[1]), 0u);  // question 2 asked again, question 1 answered
  EXPECT_NE(differing(screens[8], screens[7]), 0u);  // the second help page
  EXPECT_EQ(differing(screens[9], screens[6]), 0u);  // the print offer with its answers and keys
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  std::vector<std::string> r = printed();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(has(r[0], "Questionnaire:"));
  EXPECT_FALSE(has(r[0], "Comments:"));
  EXPECT_TRUE(has(r[0], "Does Shelfdex contain the information you require?           Yes    \r\n"));
  EXPECT_TRUE(has(r[0], "Do you find Shelfdex easy to use?                             No    \r\n"));
  EXPECT_TRUE(has(r[0], "Which format would you prefer for future releases?        CD-ROM    \r\n"));
}

TEST_F(ViewsScreens, PrinterFailureOnThePrintOfferStillLeadsToTheMainMenu) {
  runner->machine().captured_printer().fail_after = 10;
  ASSERT_TRUE(run(screen_questionnaire, {KEY_F5, KEY_F5, KEY_F8, KEY_F8, KEY_F7, 'x'}));
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  EXPECT_EQ(runner->printed().size(), 10u);
  EXPECT_NE(differing(screens[5], screens[4]), 0u);  // the result box
}

TEST_F(ViewsScreens, CommentsPrintWithTheAnswersOnlyRightAfterTheQuestionnaire) {
  // Main menu, views, questionnaire answered Yes last, comments typed and printed.
  ScreenState = ScreenId::MainMenu;
  std::vector<int> keys = {KEY_F6, KEY_F5, KEY_F8, KEY_F5, KEY_F8, KEY_F5};
  for (int k : text("Stock levels please")) keys.push_back(k);
  keys.push_back(KEY_F7);
  keys.push_back('x');
  // Back from the main menu: the comments straight from the views menu.
  keys.insert(keys.end(), {KEY_F6, KEY_F6});
  for (int k : text("Second visit")) keys.push_back(k);
  keys.push_back(KEY_F7);
  keys.push_back('x');
  runner->run_states(keys);
  EXPECT_EQ(runner->keys().left(), 0u);
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  std::vector<std::string> r = printed();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(has(r[0], "Questionnaire:"));
  EXPECT_TRUE(has(r[0], "easy to use?                            Yes"));
  EXPECT_TRUE(has(r[0], "Comments:\r\n\r\n\r\n    Stock levels please\r\n\r\n\r\n---"));
  EXPECT_FALSE(has(r[1], "Questionnaire:"));
  EXPECT_TRUE(has(r[1], "Comments:\r\n\r\n\r\n    Second visit\r\n\r\n\r\n---"));
  EXPECT_EQ(comments_printed, 1);
}

TEST_F(ViewsScreens, CommentsLeaveForTheMainMenuEvenByEsc) {
  for (int key : {KEY_ESC, KEY_F10}) {
    std::vector<int> keys = text("Lost");
    keys.push_back(key);
    ASSERT_TRUE(run(screen_comments, keys));
    EXPECT_EQ(ScreenState, ScreenId::MainMenu);
    EXPECT_STREQ(current_page_id, "6200");
    EXPECT_TRUE(runner->printed().empty());
    EXPECT_EQ(comments_printed, 0);
  }
}

TEST_F(ViewsScreens, CommentsKeepTheirTextOverHelp) {
  // Typed, then back to column 0: what the editor shows when it starts again on the text.
  std::vector<int> keys = text("Kept");
  keys.insert(keys.end(), {KEY_HOME, KEY_ESC});
  ASSERT_TRUE(run(screen_comments, keys));
  const Screen at_start_of_text = screens[5];

  keys = text("Kept");
  keys.insert(keys.end(), {KEY_F1, KEY_PGDN, KEY_ESC, KEY_F7, 'x'});
  ASSERT_TRUE(run(screen_comments, keys));
  EXPECT_NE(differing(screens[5], screens[4]), 0u);        // the help page
  EXPECT_EQ(differing(screens[7], at_start_of_text), 0u);  // the panel, status box and text repainted
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  EXPECT_EQ(comments_printed, 1);
  std::vector<std::string> r = printed();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(has(r[0], "Comments:\r\n\r\n\r\n    Kept\r\n\r\n\r\n---"));
  EXPECT_FALSE(has(r[0], "Questionnaire:"));
}

TEST_F(ViewsScreens, BlankCommentsPrintLineZeroAndEachVisitStartsBlank) {
  std::vector<int> keys = text("Gone");
  keys.push_back(KEY_ESC);
  ASSERT_TRUE(run(screen_comments, keys));
  ASSERT_TRUE(run(screen_comments, {KEY_F7, 'x'}));
  std::vector<std::string> r = printed();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(has(r[0], "Comments:\r\n\r\n\r\n    \r\n\r\n\r\n---"));
}

}  // namespace
