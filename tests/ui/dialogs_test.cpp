/*
 * Runs the modal boxes on a headless machine and judges them by the key they return, the number of
 * scripted keys still unread and the colours of chosen pixels. push_text fills the key queue
 * before a box opens, while keys_on_demand hands keys over as the box asks for them, so a test can
 * tell discarded type-ahead from keys really taken.
 */
#include "base/app_globals.h"
#include "support/fatal_report.h"
#include "ui/key_bar.h"
#include "ui/ui_test_support.h"

namespace {

const Panel kMessage = {{134, 173, 571, 373}, nullptr, 0};
const Panel kPrint = {{134, 173, 571, 373}, "Printing", 20};
// The dismiss button: x1 = 134 + (437 - 255) / 2, y1 = 373 - 50.
const Rect kDismiss = {225, 323, 480, 352};

TEST_F(UiTest, MessageBoxTakesAnyKeyAndDropsTypeAhead) {
  // The box takes the first key and must leave the 'z'; had "abc" survived, the 'a' would close it
  // and two keys would be left.
  for (int key : {int{KEY_F7}, int{KEY_ESC}, int{KEY_LEFT}, int{'q'}}) {
    machine->headless_keyboard().push_text("abc");  // typed before the box: discarded
    keys_on_demand({key, 'z'});
    ui_message_box(kMessage, "1001");
    EXPECT_EQ(keys_left(), 1u) << key;
    EXPECT_EQ(px(kDismiss.x1, kDismiss.y1), 8);
    EXPECT_EQ(px(kDismiss.x1 + 3, kDismiss.y1 + 3), 15);  // marked
    EXPECT_EQ(px(kDismiss.x2 + 1, kDismiss.y1 + 5), 0);   // black shadow
  }
}

TEST_F(UiTest, ChoiceBoxWithTheYesNoBar) {
  ui_build_yes_no_bar();
  struct Case {
    std::vector<int> keys;
    ChoiceEscape escape;
    KeyCode result;
    size_t left;
  };
  // First case: x, Esc and F1 are skipped, 'n' returns 'N' and the 'y' stays unread, so left is 1.
  const Case cases[] = {
      {{'x', KEY_ESC, KEY_F1, 'n', 'y'}, ChoiceEscape::IGNORED, 'N', 1},
      {{'y'}, ChoiceEscape::IGNORED, 'Y', 0},
      {{'N'}, ChoiceEscape::IGNORED, 'N', 0},
      {{'a', KEY_ESC, 'y'}, ChoiceEscape::ALLOWED, KEY_ESC, 1},
  };
  for (const Case& c : cases) {
    machine->headless_keyboard().push_text("y");  // typed ahead: flushed
    keys_on_demand(c.keys);
    EXPECT_EQ(ui_choice_box(kMessage, "1002", YesNoBar, c.escape), c.result);
    EXPECT_EQ(keys_left(), c.left);
  }
  // The buttons sit relative to the panel; the bar's own records are unchanged.
  EXPECT_EQ(px(134 + 70, 173 + 150), 8);
  EXPECT_EQ(px(134 + 270, 173 + 150), 8);
  EXPECT_EQ(YesNoBar.items[0]->rect.x1, 70);
  EXPECT_EQ(YesNoBar.count, 2);
  EXPECT_EQ(YesNoBar.focused, -1);
}

TEST_F(UiTest, ChoiceBoxMarksTheChosenButtonButNotOnEsc) {
  ui_build_yes_no_bar();
  keys_on_demand({'y'});
  ui_choice_box(kMessage, "1002", YesNoBar, ChoiceEscape::IGNORED);
  // Three pixels in from the button's corner: 15 when marked, 5 when not.
  EXPECT_EQ(px(134 + 73, 173 + 153), 15);
  keys_on_demand({KEY_ESC});
  ui_choice_box(kMessage, "1002", YesNoBar, ChoiceEscape::ALLOWED);
  EXPECT_EQ(px(134 + 73, 173 + 153), 5);
  EXPECT_EQ(px(134 + 273, 173 + 153), 5);
}

// Whether any pixel of the row inside the panel is white.
bool white_in_row(int y) {
  // Starts and ends well inside the panel's edges at 134 and 571, so its frame is not counted.
  for (int x = 150; x < 560; ++x)
    if (platform::machine().display().pixel(x, y) == 15) return true;
  return false;
}

TEST_F(UiTest, PrintResultLinesUnderTheProgressText) {
  testsupport::install_numbered_literals(5000, 5002);
  for (PrinterStatus status : {PrinterStatus::OK, PrinterStatus::TIMEOUT, PrinterStatus::OUT_OF_PAPER}) {
    ui_progress_box(kPrint, "The order form is being printed ...");
    EXPECT_TRUE(white_in_row(173 + 50 + 2));
    EXPECT_TRUE(white_in_row(173 + 20 + 2));  // the panel's title
    keys_on_demand({'k'});
    ui_print_result_box(kPrint, status);
    EXPECT_TRUE(white_in_row(173 + 50 + 2));  // not redrawn over
    EXPECT_TRUE(white_in_row(173 + 86 + 2));
    // The second result line appears for a failure only.
    EXPECT_EQ(white_in_row(173 + 104 + 2), status != PrinterStatus::OK) << static_cast<int>(status);
  }
}

}  // namespace
