// Pick lists: a dialog panel with a grid of equal rows whose middle row is a fixed
// highlight bar. The list scrolls under the bar, so the entry on the bar is the choice;
// rows before the first entry and after the last stay empty.
//
// Keys: Up, Down one entry; PgUp, PgDn a page of rows (stopping at the ends); Home, End
// the first and last entry; Enter chooses; the caller's exit key cancels; with
// letter_jump a letter moves to the first entry whose first character (of column 0) is
// that upper-case letter or later, or to the last entry.
#pragma once

#include <cstdint>

#include "gfx/driver.h"
#include "gfx/font.h"
#include "ui/keyboard.h"

inline constexpr int PICK_LIST_COLUMNS = 4;

struct PickList {
  Rect rect;               // the dialog panel
  const char* title;       // panel title, null or "" for none
  int16_t title_dy;        // title offset below y1
  const char* prompt;      // one line at x1 + 20, y2 - 26; "" for none
  int16_t grid_x, grid_y;  // the grid's top-left corner from x1, y1
  int16_t row_width;       // inner width of a row
  int16_t row_height;      // inner height of a row
  int16_t rows;            // visible rows; the bar is row rows / 2
  FontHandle font;         // of the entries
  int16_t row_fill, bar_fill;
  int16_t row_text, bar_text;
  int16_t column_x[PICK_LIST_COLUMNS];  // text offsets inside a row
  int16_t column_y[PICK_LIST_COLUMNS];
  // Per column, the entries' terminated texts, index for index; null: column unused.
  const char* const* column_text[PICK_LIST_COLUMNS];
  int16_t count;        // entries
  int16_t initial;      // the entry that starts on the bar
  uint8_t letter_jump;  // 1: a typed letter jumps
};

// The panel, the prompt and the empty grid (the bar row in bar_fill).
void ui_draw_pick_list(const PickList& list);

// Lets the user choose, starting with entry initial on the bar (an initial outside
// 0..count - 1 starts on the nearest entry); type-ahead is dropped before every key.
// Returns the chosen entry's index, or minus exit_key when the user cancelled (the exit key
// is compared before every other key). On an empty list only Enter and the exit key act,
// and Enter returns initial unchanged. The list's font stays selected. Call
// ui_draw_pick_list first; afterwards the caller repaints over the panel.
int16_t ui_pick_list_select(const PickList& list, KeyCode exit_key);
