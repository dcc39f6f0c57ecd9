/*
 * Tests the shell's state machine and the ways the program ends. The state tests swap the global
 * screen table for fakes that record their number, then call app_run_state and look at the record
 * and at ScreenState. The remaining tests check the real table, or run app_main or the exit state
 * in a child process, where a headless machine prints its final condition to stderr for
 * EXPECT_EXIT to match.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "screens/screens.h"
#include "shell/app.h"
#include "base/data_path.h"
#include "support/screen_states.h"
#include "support/shell_test_support.h"
#include "support/temp_dir.h"
#include "literals/literal_table.h"

namespace {

using shelltest::exactly;

// Screens that note which state ran and then do what the test set up.
std::vector<int> ran;
std::optional<ScreenId> next_state;  // none: leave ScreenState alone
// The number is a template argument so that each state gets a function of its own, whose plain
// address fits in the screen table.
template <int N>
void fake_screen() {
  ran.push_back(N);
  if (next_state) ScreenState = *next_state;
}

class StateMachine : public testing::Test {
 protected:
  ScreenTable saved;
  void SetUp() override {
    saved = AppScreens;
    AppScreens = {{fake_screen<0>, fake_screen<1>, fake_screen<2>, fake_screen<3>, fake_screen<4>, fake_screen<5>,
                   fake_screen<6>, fake_screen<7>, fake_screen<8>, fake_screen<9>, fake_screen<10>}};
    // Both variables live outside the fixture and would otherwise carry over from the test before.
    ran.clear();
    next_state.reset();
  }
  // The table is global, and the StateTable test compares its entries with the real screens, so
  // the fakes must not stay behind.
  void TearDown() override { AppScreens = saved; }
};

TEST_F(StateMachine, EachStateRunsItsScreen) {
  for (int16_t s = 0; s <= 10; ++s) {
    ScreenState = static_cast<ScreenId>(s);
    app_run_state();
  }
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(StateMachine, StatesOutsideTheTableGiveTheMainMenu) {
  // 11 is the first value past the table, -1 the first before it, and the last two are the limits
  // of int16_t. The fakes leave ScreenState alone here, so MainMenu must have been stored by
  // app_run_state itself.
  for (int16_t s : {11, 255, -1, -32768, 32767}) {
    ran.clear();
    ScreenState = static_cast<ScreenId>(s);
    app_run_state();
    EXPECT_EQ(ran, std::vector<int>{1}) << s;
    EXPECT_EQ(ScreenState, ScreenId::MainMenu) << s;
  }
}

TEST_F(StateMachine, AnUnchangedStateRunsTheSameScreenAgain) {
  ScreenState = ScreenId::BookDetails;
  app_run_state();
  app_run_state();
  // The fake stores this only once it runs, so the third call still runs screen 4 and leaves 200
  // behind; the fourth finds 200 outside the table and runs screen 1.
  next_state = static_cast<ScreenId>(200);
  app_run_state();
  app_run_state();
  EXPECT_EQ(ran, (std::vector<int>{4, 4, 4, 1}));
}

TEST(StateTable, StatesNameTheirScreens) {
  const std::pair<ScreenId, ScreenFunction> expected[] = {
      {ScreenId::Logo, screen_logo},
      {ScreenId::MainMenu, screen_main_menu},
      {ScreenId::Search, screen_search},
      {ScreenId::SelectionList, screen_selection_list},
      {ScreenId::BookDetails, screen_book_details},
      {ScreenId::OrderForm, screen_order_form},
      {ScreenId::Customer, screen_customer},
      {ScreenId::ViewsMenu, screen_views_menu},
      {ScreenId::Questionnaire, screen_questionnaire},
      {ScreenId::Comments, screen_comments},
      {ScreenId::Exit, app_exit_screen},
  };
  // A state added to the table without a row here stops the build instead of going untested.
  static_assert(std::size(expected) == SCREEN_STATE_COUNT);
  for (const auto& [state, screen] : expected) EXPECT_EQ(AppScreens[state], screen) << screen_index(state);
}

class AppMain : public testing::Test {
 protected:
  testsupport::TempDir dir;
  void TearDown() override { platform::set_data_directory(""); }
  // In the dying child: a machine that reports at exit, the current directory and the
  // disc folder being this test's (empty) folder.
  void run(bool vga, shelltest::AtExit report = {}) {
    // Replaces whatever folder the caller gave, which is why the tests below pass an empty one.
    report.folder = dir.path();
    auto& m = shelltest::machine_reporting_at_exit(report);
    m.headless_display().vga = vga;
    // The current directory belongs to the whole process; the change stays in the child because
    // run is called only inside EXPECT_EXIT.
    std::filesystem::current_path(dir.path());
    platform::set_data_directory(dir.path().string());
    std::string program = "./shelfdex";
    char* argv[] = {program.data(), nullptr};
    app_main(1, argv);
  }
};

TEST_F(AppMain, WithoutVgaRefusesInTextModeAndExitsWithZero) {
  const std::string stars = "    " + std::string(71, '*') + "\n";
  EXPECT_EXIT(run(false), testing::ExitedWithCode(0),
              exactly("\n" + stars + std::string(34, ' ') + "S O R R Y !\n\n" + std::string(22, ' ') +
                      "Your PC does not have a VGA adapter,\n" + std::string(21, ' ') +
                      "so Velkenbrook Shelfdex cannot be run.\n\n" + stars + "[mode 3]"));
}

TEST_F(AppMain, WithoutVgaTouchesNoFile) {
  // The refusal comes before start-up: not even the customer file is created.
  EXPECT_EXIT(run(false, {.folder = {}, .list_files = true}), testing::ExitedWithCode(0),
              "S O R R Y.*\\[mode 3\\]\n\\[files:\\]$");
}

TEST_F(AppMain, WithoutTheLiteralTableStopsAfterTheBannerInTextMode) {
  // The clock starts at tick 0; the banner's pause of one second is 18 tick changes and
  // comes before the literal table is looked for, which ends the run at once.
  EXPECT_EXIT(run(true, {.folder = {}, .list_files = false, .ticks = true}), testing::ExitedWithCode(1),
              exactly("\nVelkenbrook Shelfdex, Version 1.10 22/06/1994\n"
                      "Can't read literals file\n"
                      "[mode 3]\n[ticks 18]"));
}

}  // namespace

namespace {

class ExitState : public testing::Test {
 protected:
  testsupport::TempDir dir;
  void in_graphics_with_literals() {
    auto& m = shelltest::machine_reporting_at_exit({.folder = dir.path()});
    // The machine's own report is taken out and called from the new handler, so the literals line
    // comes before the mode line. Literals is read when the handler runs, not when it is set, and
    // so shows the state at exit.
    auto report = std::move(m.on_shutdown);
    m.on_shutdown = [report](int code) {
      std::fputs(Literals.header ? "[literals open]" : "[literals closed]", stderr);
      report(code);
    };
    shelltest::write_literals(dir / "LITERALS.LIT", "5000 1 Printing is complete.\n");
    ASSERT_EQ(lit_open((dir / "LITERALS.LIT").c_str(), &Literals, LiteralLoading::ON_DEMAND), LIT_OK);
    // Leaving text mode first makes the final [mode 3] evidence that the exit state switched back.
    m.display().set_video_mode(platform::kGraphicsMode);
  }
};

TEST_F(ExitState, ShutsDownToTextModeAndExitsWithZero) {
  ScreenState = ScreenId::Exit;
  // The comma puts the set-up and the state in one statement, so both happen in the child and the
  // parent's machine and literal table stay as they were.
  EXPECT_EXIT((in_graphics_with_literals(), app_run_state()), testing::ExitedWithCode(0),
              exactly("[literals closed][mode 3]"));
}

}  // namespace
