// The search screen's subject list as the toolkit tests lay it out: its panel, title,
// prompt, grid and colours, one column of names, letter jump on.
#pragma once

#include "base/app_globals.h"
#include "ui/pick_list.h"

inline PickList subject_list_layout(const char* const* names, int16_t count, int16_t rows) {
  PickList list{};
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
  list.row_fill = 10;
  list.bar_fill = 4;
  list.row_text = 0;
  list.bar_text = 15;
  list.column_x[0] = 5;
  list.column_y[0] = 1;
  list.column_text[0] = names;
  list.count = count;
  list.letter_jump = 1;
  return list;
}
