// The exit question of the main menu on the demo disc, with a line put on the order
// directly, run in the test's own process.
#include <gtest/gtest.h>

#include "base/app_globals.h"
#include "e2e/e2e_support.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "support/screen_runner.h"
#include "ui/keyboard.h"

namespace {

TEST(ExitQuestion, NoKeepsTheMenuEscIsNoAnswerYesLeaves) {
  if (e2e::demo_disc().empty()) GTEST_SKIP() << "the demo disc is not built: cmake --build BUILD --target disc";
  testsupport::ScreenRunner runner(e2e::demo_disc());
  order.lines[0] = OrderLine{12, 1, 0.0, 0.0};
  order.order_line_count = 1;
  runner.snapshot_before_each_key();
  // The logo first, so that the screen around the work area is what a run shows; then
  // the menu as on any visit after the first.
  ASSERT_TRUE(runner.run(screen_logo, {'x'}));
  ASSERT_TRUE(runner.run(screen_main_menu, {KEY_F9, 'n', KEY_F9, 'N', KEY_F9, KEY_ESC, 'x', 'Y'}));
  EXPECT_EQ(ScreenState, 10);
  EXPECT_TRUE(e2e::matches_golden(runner.step_png(0), "logo/logo"));
  EXPECT_TRUE(e2e::matches_golden(runner.step_png(1), "main_menu/menu_again"));
  // The first question still has the whole heading; each menu redraw clears the work
  // area, which takes the foot of the tall heading letters below y 64 with it.
  EXPECT_TRUE(e2e::matches_golden(runner.step_png(2), "main_menu/exit_question_first"));
  EXPECT_TRUE(e2e::matches_golden(runner.step_png(3), "main_menu/menu_after_question"));  // after 'n'
  EXPECT_TRUE(e2e::matches_golden(runner.step_png(5), "main_menu/menu_after_question"));  // after 'N'
  // Esc and 'x' leave the question as it was.
  EXPECT_TRUE(e2e::matches_golden(runner.step_png(7), "main_menu/exit_question"));
  EXPECT_TRUE(e2e::matches_golden(runner.step_png(8), "main_menu/exit_question"));
}

}  // namespace
