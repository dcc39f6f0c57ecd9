#include <string>
#include <vector>

#include "base/app_globals.h"
#include "screens/subject_list.h"
#include "support/test_fonts.h"
#include "ui/furniture.h"
#include "ui/pick_list.h"
#include "ui/ui_test_support.h"

namespace {

// Entry i is its initial letter i + 1 times, so the test font's blocks tell the entries
// apart by the width of ink on a row.
const char* const kEntries[] = {"A",      "BB",      "DDD",      "FFFF",      "MMMMM",
                                "NNNNNN", "PPPPPPP", "RRRRRRRR", "TTTTTTTTT", "WWWWWWWWWW"};
const char* const kPrices[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};

// The subject list's geometry with 5 rows (the grid's corner at 193,223, rows 16 apart),
// and a second column.
PickList five_rows(int16_t count, int16_t initial, uint8_t letter_jump) {
  PickList list = subject_pick_list(kEntries, count, 5);
  list.column_x[1] = 250;
  list.column_y[1] = 1;
  list.column_text[1] = kPrices;
  list.initial = initial;
  list.letter_jump = letter_jump;
  return list;
}

constexpr int kGx = 193, kGy = 223, kPitch = 16;

class PickListTest : public UiTest {
 protected:
  // The entry shown on each row (-1: an empty row), read from the first column's ink.
  static std::vector<int> rows_shown(int rows) {
    std::vector<int> shown;
    for (int r = 0; r < rows; ++r) {
      int y = kGy + kPitch * r + 2 + 3;  // inside the text's cell
      int fill = px(kGx + 2, y);
      int ink = 0;
      for (int x = kGx + 6; x < kGx + 250; ++x) ink += px(x, y) != fill;
      shown.push_back(ink == 0 ? -1 : ink / testsupport::kTestGlyphWidth - 1);
    }
    return shown;
  }
};

TEST_F(PickListTest, MovesScrollingUnderTheFixedBar) {
  struct Case {
    const char* what;
    int16_t initial;
    std::vector<int> keys;
    int16_t result;
    std::vector<int> rows;
  };
  const int up = KEY_UP, down = KEY_DOWN, pgup = KEY_PGUP, pgdn = KEY_PGDN, home = KEY_HOME, end = KEY_END;
  // clang-format off
  const Case cases[] = {
      {"first entry on the bar, two empty rows above", 0, {}, 0, {-1, -1, 0, 1, 2}},
      {"End: the last on the bar, two empty rows below", 0, {end}, 9, {7, 8, 9, -1, -1}},
      {"Up at the top and Down at the bottom stay", 0, {up, end, down}, 9, {7, 8, 9, -1, -1}},
      {"Down and Up", 4, {down, down, up}, 5, {3, 4, 5, 6, 7}},
      {"PgDn from 3 goes to 8", 3, {pgdn}, 8, {6, 7, 8, 9, -1}},
      {"PgDn from 4 goes to the last", 4, {pgdn}, 9, {7, 8, 9, -1, -1}},
      {"PgUp from 9 goes to 4, from 3 to 0", 9, {pgup}, 4, {2, 3, 4, 5, 6}},
      {"PgUp below a page goes to the first", 3, {pgup}, 0, {-1, -1, 0, 1, 2}},
      {"Home", 7, {home}, 0, {-1, -1, 0, 1, 2}},
      {"a lower-case letter jumps to its initial", 0, {'m'}, 4, {2, 3, 4, 5, 6}},
      {"a letter no entry begins with: the next initial", 9, {'C'}, 2, {0, 1, 2, 3, 4}},
      {"a letter after the last initial: the last entry", 0, {'z'}, 9, {7, 8, 9, -1, -1}},
      {"digits and other keys do nothing", 2, {'5', ' ', KEY_F1, KEY_TAB}, 2, {0, 1, 2, 3, 4}},
      {"an initial outside the list starts on the last entry", 40, {}, 9, {7, 8, 9, -1, -1}},
  };
  // clang-format on
  for (const Case& c : cases) {
    PickList list = five_rows(10, c.initial, 1);
    ui_draw_pick_list(list);
    std::vector<int> keys = c.keys;
    keys.push_back(KEY_ENTER);
    keys_on_demand(keys);
    EXPECT_EQ(ui_pick_list_select(list, KEY_ESC), c.result) << c.what;
    EXPECT_EQ(rows_shown(5), c.rows) << c.what;
  }
}

TEST_F(PickListTest, ExitKeyCancelsEmptyListAndNoLetterJump) {
  PickList list = five_rows(10, 0, 1);
  ui_draw_pick_list(list);
  keys_on_demand({KEY_DOWN, KEY_END, KEY_ESC});
  EXPECT_EQ(ui_pick_list_select(list, KEY_ESC), -27);

  keys_on_demand({KEY_DOWN, KEY_F10});
  EXPECT_EQ(ui_pick_list_select(list, KEY_F10), -KEY_F10);

  // The exit key is tested before every other key, Enter too.
  keys_on_demand({KEY_DOWN, KEY_ENTER});
  EXPECT_EQ(ui_pick_list_select(list, KEY_ENTER), -KEY_ENTER);

  list = five_rows(0, 3, 1);
  ui_draw_pick_list(list);
  keys_on_demand({KEY_DOWN, KEY_END, KEY_PGDN, 'm', KEY_UP, KEY_ENTER});
  EXPECT_EQ(ui_pick_list_select(list, KEY_ESC), 3);
  EXPECT_EQ(rows_shown(5), (std::vector<int>{-1, -1, -1, -1, -1}));

  list = five_rows(10, 1, 0);
  keys_on_demand({'m', KEY_ENTER});
  EXPECT_EQ(ui_pick_list_select(list, KEY_ESC), 1);
}

TEST_F(PickListTest, TypeAheadIsDiscardedBeforeEachKey) {
  PickList list = five_rows(10, 0, 1);
  machine->headless_keyboard().push_text("\r");
  keys_on_demand({KEY_DOWN, KEY_ENTER});
  EXPECT_EQ(ui_pick_list_select(list, KEY_ESC), 1);
}

TEST_F(PickListTest, PanelGridPromptAndColumns) {
  ui_fill_rect(WORK_AREA, 15);
  PickList list = five_rows(10, 0, 1);
  ui_draw_pick_list(list);
  const int right = kGx + 321, bottom = kGy + 5 * kPitch;
  struct P {
    int x, y, colour;
  };
  // clang-format off
  const P empty_grid[] = {
      {kGx, kGy, 0},          {kGx, bottom, 0},         {right, kGy + 7, 0},  {right, bottom, 0},
      {kGx + 50, kGy, 0},     {kGx + 50, kGy + 16, 0},  {kGx + 50, bottom, 0},
      {kGx + 1, kGy + 1, 10}, {kGx + 320, kGy + 15, 10},                     // row 0
      {kGx + 1, kGy + 33, 4}, {kGx + 320, kGy + 47, 4},                      // the bar, row 2
      {kGx + 10, kGy + 35, 4},                                               // no entries yet
      {right + 1, kGy + 8, 5}, {kGx - 1, kGy + 8, 5},                        // the panel's face around it
      {134 + 20, 373 - 26 + 3, 15}, {134 + 21, 373 - 26 + 20, 0},            // prompt with its shadow
  };
  // clang-format on
  for (const P& p : empty_grid) EXPECT_EQ(px(p.x, p.y), p.colour) << p.x << "," << p.y;

  keys_on_demand({KEY_ENTER});
  ui_pick_list_select(list, KEY_ESC);
  EXPECT_EQ(gfx_font_current(), FontSlots[FONT_DIALOG_13]);
  // Entry 0 on the bar in bar_text at column 0 (x + 5 + 1, y + 1 + 1), its second
  // column at x + 250 + 1; entry 1 below in row_text.
  EXPECT_EQ(px(kGx + 6, kGy + 2 * kPitch + 2), 15);
  EXPECT_EQ(px(kGx + 5, kGy + 2 * kPitch + 2), 4);
  EXPECT_EQ(px(kGx + 251, kGy + 2 * kPitch + 2), 15);
  EXPECT_EQ(px(kGx + 6, kGy + 3 * kPitch + 2), 0);
  EXPECT_EQ(px(kGx + 251, kGy + 3 * kPitch + 2), 0);
}

}  // namespace
