// The exit question of the main menu on the demo disc. Books reach the order only
// through the book details screen, so this run is made in the test's own process with
// the demo disc's fonts and page texts, and lines put on the order directly.
#include <gtest/gtest.h>

#include <deque>

#include "e2e/e2e_support.h"
#include "gfx/driver.h"
#include "gfx/palette.h"
#include "platform/headless/headless_machine.h"
#include "platform/snapshot.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "shell/app.h"
#include "shell/data_path.h"
#include "text/help_text.h"
#include "ui/key_bar.h"

namespace {

namespace fs = std::filesystem;

struct KeysRanOut {};

class ExitQuestion : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  platform::HeadlessMachine* machine = nullptr;
  std::deque<int> keys;
  int step = 0;

  void SetUp() override {
    fs::path disc = e2e::demo_disc();
    if (disc.empty()) GTEST_SKIP() << "the demo disc is not built: cmake --build BUILD --target disc";
    machine = &platform::install_headless();
    ASSERT_TRUE(e2e::start_in_process(disc));
    help_load_text("TEXT.TXT");
    ui_build_yes_no_bar();
    main_menu_first_time = 0;
    order = Order{};
    order.lines[0] = OrderLine{12, 1, 0.0, 0.0};
    order.order_line_count = 1;
    // Before each key the screen as it waits for it is kept as step_N.png.
    auto& kb = machine->headless_keyboard();
    kb.refill = [this, &kb] {
      platform::write_snapshot_png(platform::machine().display(), (dir / ("step_" + std::to_string(step++) + ".png")).string());
      if (keys.empty()) throw KeysRanOut{};
      kb.push_key(keys.front());
      keys.pop_front();
    };
  }
  void TearDown() override { platform::set_data_directory(""); }
  fs::path step_png(int n) { return dir / ("step_" + std::to_string(n) + ".png"); }
};

TEST_F(ExitQuestion, NoKeepsTheMenuEscIsNoAnswerYesLeaves) {
  // The logo first, so that the screen around the work area is what a run shows; then
  // the menu as on any visit after the first.
  keys = {'x', KEY_F9, 'n', KEY_F9, 'N', KEY_F9, KEY_ESC, 'x', 'Y'};
  ASSERT_NO_THROW(screen_logo());
  main_menu_first_time = 0;
  ASSERT_NO_THROW(screen_main_menu());
  EXPECT_EQ(ScreenState, 10);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(e2e::matches_golden(step_png(0), "logo"));
  EXPECT_TRUE(e2e::matches_golden(step_png(1), "menu_again"));
  // The first question still has the whole heading; each menu redraw clears the work
  // area, which takes the foot of the tall heading letters below y 64 with it.
  EXPECT_TRUE(e2e::matches_golden(step_png(2), "exit_question_first"));
  EXPECT_TRUE(e2e::matches_golden(step_png(3), "menu_after_question"));  // after 'n'
  EXPECT_TRUE(e2e::matches_golden(step_png(5), "menu_after_question"));  // after 'N'
  // Esc and 'x' leave the question as it was.
  EXPECT_TRUE(e2e::matches_golden(step_png(7), "exit_question"));
  EXPECT_TRUE(e2e::matches_golden(step_png(8), "exit_question"));
}

}  // namespace
