// Drawing the comment editor: rows of cells, the cursor, the status line.
#include <cstdio>

#include "ui/furniture.h"
#include "ui/text_block_internal.h"

namespace text_block {

namespace {

int cell_x(const TextBlockEditor& e, int c) { return e.rect.x1 + e.margin_x + c * e.cell_w; }
// The row pitch includes the gap: with cell_h 16 and gap 2, row 3 starts 54 pixels below row 0.
int cell_y(const TextBlockEditor& e, int r) { return e.rect.y1 + e.margin_y + r * (e.cell_h + e.gap); }

// Cells a..b - 1 of row r in the background colour.
void fill_cells(const TextBlockEditor& e, int r, int a, int b) {
  // Lets draw_row pass an empty range when the text touches either end of the span.
  if (a >= b) return;
  const int y = cell_y(e, r);
  ui_fill_rect(Rect{static_cast<int16_t>(cell_x(e, a)), static_cast<int16_t>(y), static_cast<int16_t>(cell_x(e, b) - 1),
                    static_cast<int16_t>(y + e.cell_h - 1)},
               e.bg);
}

void draw_text(const char* text, int len, int16_t fg, int16_t bg, int x, int y) {
  int16_t status = 0;
  gfx_text_draw(text, static_cast<int16_t>(len), fg, bg, static_cast<int16_t>(x), static_cast<int16_t>(y), 0, TEXT_LEFT,
                640, &status);
}

// Insert mode: the character under the cursor in swapped colours; overwrite mode: a bar
// over the cell's two bottom pixel rows.
void draw_cursor(const TextBlockEditor& e) {
  const int x = cell_x(e, e.col), y = cell_y(e, e.row);
  if (e.insert) {
    draw_text(line_at(e, e.top + e.row) + e.col, 1, e.bg, e.fg, x, y);
    return;
  }
  ui_fill_rect(Rect{static_cast<int16_t>(x), static_cast<int16_t>(y + e.cell_h - 2),
                    static_cast<int16_t>(x + e.cell_w - 1), static_cast<int16_t>(y + e.cell_h - 1)},
               e.fg);
}

}  // namespace

// Splits cells a to b - 1 into background, one text run and background. For two spaces, "ab" and
// two spaces, first is 2 and last is 3, so cells 0-1 and 4-5 are filled.
void draw_row(const TextBlockEditor& e, int r, int a, int b) {
  const char* s = line_at(e, e.top + r);
  int first = a;
  while (first < b && s[first] == ' ') ++first;
  if (first == b) {
    fill_cells(e, r, a, b);
  } else {
    // Needs no lower bound: s[first] is not a space, so the scan stops there at the latest.
    int last = b - 1;
    while (s[last] == ' ') --last;
    fill_cells(e, r, a, first);
    draw_text(s + first, last - first + 1, e.fg, e.bg, cell_x(e, first), cell_y(e, r));
    fill_cells(e, r, last + 1, b);
  }
  // Comes last, since the cells would paint over it. An old cursor disappears only if its column
  // lies within a to b - 1.
  if (r == e.row) draw_cursor(e);
}

}  // namespace text_block

void ui_text_block_draw_window(const TextBlockEditor& e) {
  for (int r = 0; r < e.rows; ++r) text_block::draw_row(e, r, 0, e.columns);
}

void ui_text_block_update_status(TextBlockEditor& e) {
  // ui_text_block_start sets the previous values to -1, so the first call always counts as a
  // change.
  const bool changed =
      e.col != e.previous_col || e.row != e.previous_row || e.top != e.previous_top || e.insert != e.previous_insert;
  e.previous_col = e.col;
  e.previous_row = e.row;
  e.previous_top = e.top;
  e.previous_insert = e.insert;
  if (e.status_x == -1 || !changed) return;
  char text[48];
  // The padded fields keep the text at 22 characters for numbers up to 9999, so a shorter number
  // overwrites all of a longer one.
  const int len =
      std::snprintf(text, sizeof text, "Line %-4d Col %-4d %s", e.top + e.row + 1, e.col + 1, e.insert ? "Ins" : "Ovr");
  text_block::draw_text(text, len, e.status_fg, e.status_bg, e.status_x, e.status_y);
}
