#include "ui/pick_list.h"

#include <cstring>

#include "base/app_globals.h"
#include "text/help_text.h"
#include "ui_types/colours.h"
#include "ui/furniture.h"

namespace {

constexpr int16_t kGridLine = 0;

struct Grid {
  int gx, gy;  // top-left corner of the grid lines
  int pitch;   // a row and the line under it
  int mid;     // the bar row
};

Grid grid_of(const PickList& list) {
  return {list.rect.x1 + list.grid_x, list.rect.y1 + list.grid_y, list.row_height + 1, list.rows / 2};
}

void fill(int x1, int y1, int x2, int y2, int16_t colour) {
  ui_fill_rect(Rect{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                    static_cast<int16_t>(y2)},
               colour);
}

void fill_row(const PickList& list, const Grid& g, int r) {
  fill(g.gx + 1, g.gy + 1 + g.pitch * r, g.gx + list.row_width, g.gy + g.pitch * r + list.row_height,
       r == g.mid ? list.bar_fill : list.row_fill);
}

// Every row, with the entries that fall on them when selected is on the bar.
void draw_rows(const PickList& list, const Grid& g, int selected) {
  int16_t status = 0;
  for (int r = 0; r < list.rows; ++r) {
    fill_row(list, g, r);
    int i = selected - g.mid + r;
    if (i < 0 || i >= list.count) continue;
    int16_t colour = r == g.mid ? list.bar_text : list.row_text;
    for (int j = 0; j < PICK_LIST_COLUMNS; ++j) {
      if (!list.column_text[j] || !list.column_text[j][i]) continue;
      const char* text = list.column_text[j][i];
      gfx_text_draw(text, static_cast<int16_t>(std::strlen(text)), colour, -1,
                    static_cast<int16_t>(g.gx + list.column_x[j] + 1),
                    static_cast<int16_t>(g.gy + list.column_y[j] + g.pitch * r + 1), 0, TEXT_LEFT, 0, &status);
    }
  }
}

// The first entry whose column-0 text begins with letter or a later character, or the
// last entry.
int letter_jump(const PickList& list, KeyCode letter) {
  for (int i = 0; i < list.count; ++i) {
    const char* text = list.column_text[0][i];
    if (static_cast<uint8_t>(text ? text[0] : 0) >= letter) return i;
  }
  return list.count - 1;
}

// The entry a key moves the bar to; *moved says whether the rows are drawn again.
int move(const PickList& list, KeyCode key, int selected, bool* moved) {
  const int last = list.count - 1;
  int next = selected;
  *moved = false;
  if (list.count <= 0) return selected;  // Enter hands back the initial index as it came
  switch (key) {
    case KEY_UP:
      if (selected > 0) next = selected - 1;
      break;
    case KEY_DOWN:
      if (selected < last) next = selected + 1;
      break;
    case KEY_PGUP:
      if (selected > 0) next = selected < list.rows ? 0 : selected - list.rows;
      break;
    case KEY_PGDN:
      if (selected < last) next = selected < list.count - list.rows - 1 ? selected + list.rows : last;
      break;
    case KEY_HOME:
      if (selected > 0) next = 0;
      break;
    case KEY_END:
      if (selected < last) next = last;
      break;
    default:
      if (list.letter_jump == 1 && ui_is_letter(key) && list.column_text[0]) {
        *moved = true;  // drawn again even when the bar stays
        return letter_jump(list, ui_key_upper(key));
      }
      return selected;
  }
  *moved = next != selected;
  return next;
}

}  // namespace

void ui_draw_pick_list(const PickList& list) {
  ui_draw_dialog_panel(Panel{list.rect, list.title, list.title_dy});
  const Rect& r = list.rect;
  if (list.prompt && list.prompt[0] != '\0')
    help_draw_marked_line(list.prompt, static_cast<int16_t>(std::strlen(list.prompt)), COLOUR_WHITE, -1,
                          static_cast<int16_t>(r.x1 + 20), static_cast<int16_t>(r.y2 - 26), 0, HELP_LEFT,
                          static_cast<int16_t>(r.x2 - r.x1 - 19), FontSlots[FONT_DIALOG_16], 1);
  const Grid g = grid_of(list);
  const int right = g.gx + list.row_width + 1;
  const int bottom = g.gy + g.pitch * list.rows;
  fill(g.gx, g.gy, g.gx, bottom, kGridLine);
  fill(right, g.gy, right, bottom, kGridLine);
  for (int k = 0; k <= list.rows; ++k) fill(g.gx, g.gy + g.pitch * k, right, g.gy + g.pitch * k, kGridLine);
  for (int row = 0; row < list.rows; ++row) fill_row(list, g, row);
}

int16_t ui_pick_list_select(const PickList& list, KeyCode exit_key) {
  const Grid g = grid_of(list);
  int16_t status = 0;
  gfx_font_select(list.font, &status);
  int selected = list.initial;
  // An initial index outside the list would be handed back by Enter as a choice.
  if (list.count > 0 && (selected < 0 || selected >= list.count)) selected = selected < 0 ? 0 : list.count - 1;
  bool redraw = true;
  for (;;) {
    if (redraw) draw_rows(list, g, selected);
    ui_flush_keyboard();
    KeyCode key = ui_get_key();
    if (key == exit_key) return static_cast<int16_t>(-exit_key);
    if (key == KEY_ENTER) return static_cast<int16_t>(selected);
    selected = move(list, key, selected, &redraw);
  }
}
