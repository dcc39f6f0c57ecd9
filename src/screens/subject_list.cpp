/*
 * Builds a pick list by value from a fixed layout and colours plus the caller's names, count and
 * rows.
 */
#include "screens/subject_list.h"

#include "base/app_globals.h"
#include "ui_types/colours.h"

PickList subject_pick_list(const char* const* names, int16_t count, int16_t rows) {
  PickList list = {};
  list.rect = {134, 173, 571, 373};
  list.title = "Use arrow keys and Enter to select";
  list.title_dy = 16;
  list.prompt = "Esc to cancel";
  list.grid_x = 59;
  list.grid_y = 50;
  list.row_width = 320;
  list.row_height = 15;
  list.rows = rows;
  list.font = FontSlots[FONT_DIALOG_13];
  list.row_fill = COLOUR_FIELD_INTERIOR;
  list.bar_fill = COLOUR_EDITING_FIELD;
  list.row_text = COLOUR_FIELD_TEXT;
  list.bar_text = COLOUR_WHITE;
  list.column_x[0] = 5;
  list.column_y[0] = 1;
  // Only the pointer is stored, so the names array must outlive the list and hold at least count
  // entries.
  list.column_text[0] = names;
  list.count = count;
  list.letter_jump = 1;
  return list;
}
