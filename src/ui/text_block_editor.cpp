// The comment editor's key loop: cursor keys, typing, the undo key, and what each key
// redraws.
#include "ui/text_block_editor.h"

#include <algorithm>

#include "ui/text_block_internal.h"
#include "util/timing.h"

namespace text_block {

void move_down(TextBlockEditor& e) {
  if (e.row < e.rows - 1) {
    ++e.row;
  } else if (e.bottom < e.line_count - 1) {
    ++e.top;
    ++e.bottom;
  }
}

void move_up(TextBlockEditor& e) {
  if (e.row > 0) {
    --e.row;
  } else if (e.top > 0) {
    --e.top;
    --e.bottom;
  }
}

void save_line(TextBlockEditor& e) {
  std::memcpy(e.saved_line, line_at(e, e.top + e.row), static_cast<size_t>(e.columns));
  e.saved_col = e.col;
}

void beep() { util_tone(880.0, 0.2); }

}  // namespace text_block

namespace {

using namespace text_block;

void set_window(TextBlockEditor& e, int top) {
  e.top = static_cast<int16_t>(top);
  e.bottom = static_cast<int16_t>(top + e.rows - 1);
}

void page_up(TextBlockEditor& e) {
  if (e.top > 0)
    set_window(e, std::max(0, e.top - e.rows));
  else
    e.row = 0;
}

void page_down(TextBlockEditor& e) {
  if (e.bottom < e.line_count - 1)
    set_window(e, std::min(e.line_count - 1, e.bottom + e.rows) - e.rows + 1);
  else
    e.row = static_cast<int16_t>(e.rows - 1);
}

// After a character went in at col: the next column, or past the last one column 0 of
// the next line.
void advance_after_typing(TextBlockEditor& e) {
  if (++e.col < e.columns) return;
  e.col = 0;
  move_down(e);
}

// Typing; true when lines other than the current one changed.
bool type_character(TextBlockEditor& e, char c) {
  char* line = line_at(e, e.current);
  if (e.col == e.columns - 1 && c != ' ') {
    if (!word_wrap(e, c)) {
      beep();
      return false;
    }
    save_line(e);
    return true;
  }
  if (!e.insert) {
    line[e.col] = c;
  } else {
    char rebuilt[TEXT_BLOCK_MAX_COLUMNS + 1];
    std::memcpy(rebuilt, line, static_cast<size_t>(e.col));
    rebuilt[e.col] = c;
    std::memcpy(rebuilt + e.col + 1, line + e.col, static_cast<size_t>(e.columns - e.col));
    if (rebuilt[e.columns] != ' ') {
      // The line's last character is pushed out: the following lines take it, or, when
      // they cannot, nothing changes.
      if (e.current == e.line_count - 1 || !reflow(e, rebuilt, e.columns + 1, false)) {
        beep();
        return false;
      }
      reflow(e, rebuilt, e.columns + 1, true);
      advance_after_typing(e);
      save_line(e);
      return true;
    }
    std::memcpy(line, rebuilt, static_cast<size_t>(e.columns));
  }
  const int16_t row = e.row, top = e.top;
  advance_after_typing(e);
  if (e.row != row || e.top != top) save_line(e);
  return false;
}

// What a key may have changed on the screen.
enum class Redraw { kNone, kCursorRows, kAllRows };

// A refused line operation beeps and changes nothing, not even the undo copy.
Redraw refuse() {
  beep();
  return Redraw::kNone;
}

// Ctrl+Enter, Ctrl+Backspace, Alt+S, Alt+J, Alt+P; kNone also when the key is none of them.
Redraw line_operation(TextBlockEditor& e, KeyCode key) {
  switch (key) {
    case KEY_CTRL_ENTER:
      if (!room_for_a_line(e)) return refuse();
      open_line_after(e, e.current);
      e.col = 0;
      move_down(e);
      break;
    case KEY_CTRL_BACKSPACE: delete_line(e, e.current); break;
    case KEY_ALT_S:
      if (!room_for_a_line(e)) return refuse();
      split_line(e);
      break;
    case KEY_ALT_J:
      if (!join_next_line(e)) return refuse();
      break;
    case KEY_ALT_P: reformat_paragraph(e); break;
    default: return Redraw::kNone;
  }
  save_line(e);
  return Redraw::kAllRows;
}

bool is_line_operation(KeyCode key) {
  return key == KEY_CTRL_ENTER || key == KEY_CTRL_BACKSPACE || key == KEY_ALT_S || key == KEY_ALT_J || key == KEY_ALT_P;
}

// Keys that only move the cursor; false when the key is none of them.
bool cursor_key(TextBlockEditor& e, KeyCode key) {
  const int last = e.columns - 1;
  switch (key) {
    case KEY_LEFT:
      if (e.col > 0) --e.col;
      return true;
    case KEY_RIGHT:
      if (e.col < last) ++e.col;
      return true;
    case KEY_HOME: e.col = 0; return true;
    case KEY_END: e.col = static_cast<int16_t>(std::min(text_length(e, e.current), last)); return true;
    case KEY_TAB: e.col = static_cast<int16_t>(std::min((e.col + 8) / 8 * 8, last)); return true;
    case KEY_SHIFT_TAB:
      if (e.col > 0) e.col = static_cast<int16_t>((e.col - 1) / 8 * 8);
      return true;
    case KEY_INS: e.insert = e.insert ? 0 : 1; return true;
    default: break;
  }
  // Moves between lines; each saves the line it arrives on.
  switch (key) {
    case KEY_UP: move_up(e); break;
    case KEY_DOWN: move_down(e); break;
    case KEY_ENTER:
      e.col = 0;
      move_down(e);
      break;
    case KEY_PGUP: page_up(e); break;
    case KEY_PGDN: page_down(e); break;
    case KEY_CTRL_HOME:
      e.col = e.row = 0;
      set_window(e, 0);
      break;
    case KEY_CTRL_END:
      e.col = 0;
      e.row = static_cast<int16_t>(e.rows - 1);
      set_window(e, e.line_count - e.rows);
      break;
    default: return false;
  }
  save_line(e);
  return true;
}

// Editing within the current line.
void line_edit(TextBlockEditor& e, KeyCode key) {
  char* line = line_at(e, e.current);
  const int last = e.columns - 1;
  if (key == e.undo_key) {
    std::memcpy(line, e.saved_line, static_cast<size_t>(e.columns));
    e.col = e.saved_col;
  } else if (key == KEY_BACKSPACE) {
    if (e.col == 0) return;
    std::memmove(line + e.col - 1, line + e.col, static_cast<size_t>(e.columns - e.col));
    line[last] = ' ';
    --e.col;
  } else if (key == KEY_DEL) {
    std::memmove(line + e.col, line + e.col + 1, static_cast<size_t>(last - e.col));
    line[last] = ' ';
  }
}

// Acts on the key; kAllRows when more than the cursor's rows may have changed.
Redraw act(TextBlockEditor& e, KeyCode key) {
  if (key == e.undo_key || key == KEY_BACKSPACE || key == KEY_DEL) {
    line_edit(e, key);
    return Redraw::kCursorRows;
  }
  if (is_line_operation(key)) return line_operation(e, key);
  if (cursor_key(e, key)) return Redraw::kCursorRows;
  if (key >= 32 && key <= 255)
    return type_character(e, static_cast<char>(key)) ? Redraw::kAllRows : Redraw::kCursorRows;
  return Redraw::kNone;
}

}  // namespace

bool ui_text_block_start(TextBlockEditor& e, const TextBlockLayout& layout) {
  const Rect& rect = layout.rect;
  const int16_t margin_x = layout.margin_x, margin_y = layout.margin_y, gap = layout.gap;
  const int16_t line_count = layout.line_count;
  char* const* lines = layout.lines;
  const FontHandle font = layout.font;
  e = TextBlockEditor{};
  e.rect = rect;
  e.margin_x = margin_x;
  e.margin_y = margin_y;
  e.lines = lines;
  e.line_count = line_count;
  e.fg = layout.fg;
  e.bg = layout.bg;
  e.gap = gap;
  e.insert = layout.start_mode == EditMode::INSERT ? 1 : 0;
  e.status_x = layout.status_x;
  e.status_y = layout.status_y;
  e.status_fg = layout.status_fg;
  e.status_bg = layout.status_bg;
  e.previous_col = e.previous_row = e.previous_top = e.previous_insert = -1;
  e.undo_key = layout.undo_key;

  int16_t status = 0;
  gfx_font_select(font, &status);
  if (!font || gfx_font_current() != font || !lines || line_count <= 0) return false;
  const int cell_w = font->fixed_width ? font->fixed_width : gfx_text_width("M", 1, 0, &status);
  const int cell_h = font->height;
  if (cell_w <= 0 || cell_h <= 0 || gap < 0) return false;
  e.cell_w = static_cast<int16_t>(cell_w);
  e.cell_h = static_cast<int16_t>(cell_h);
  // Rows count the gap between them, so that no row reaches below the window.
  const int rows = (rect.y2 - rect.y1 - 2 * margin_y + 1 + gap) / (cell_h + gap);
  const int columns = (rect.x2 - rect.x1 - 2 * margin_x + 1) / (cell_w + gap);
  e.rows = static_cast<int16_t>(std::min<int>(rows, line_count));
  e.columns = static_cast<int16_t>(std::min({columns, layout.line_size - 1, TEXT_BLOCK_MAX_COLUMNS}));
  if (e.rows < 1 || e.columns < 1) return false;

  for (int i = 0; i < line_count; ++i) lines[i][e.columns] = '\0';
  e.bottom = static_cast<int16_t>(e.rows - 1);
  ui_text_block_draw_window(e);
  save_line(e);
  return true;
}

void ui_text_block_key(TextBlockEditor& e, KeyCode key) {
  e.current = static_cast<int16_t>(e.top + e.row);
  char before[TEXT_BLOCK_MAX_COLUMNS];
  std::memcpy(before, line_at(e, e.current), static_cast<size_t>(e.columns));
  const int16_t col = e.col, row = e.row, top = e.top;
  const uint8_t insert = e.insert;

  const Redraw redraw = act(e, key);
  if (redraw == Redraw::kNone) return;
  if (redraw == Redraw::kAllRows || e.top != top) {
    ui_text_block_draw_window(e);
  } else if (e.row != row) {
    draw_row(e, row, 0, e.columns);
    draw_row(e, e.row, 0, e.columns);
  } else {
    // Within the row: from the first cell whose character or cursor changed.
    const char* line = line_at(e, e.current);
    int first = 0;
    while (first < e.columns && before[first] == line[first]) ++first;
    if (e.col != col || e.insert != insert) first = std::min<int>({first, col, e.col});
    if (first < e.columns) draw_row(e, e.row, first, e.columns);
  }
}

KeyCode ui_edit_text_block(const TextBlockLayout& layout, const KeyCode* exit_keys) {
  TextBlockEditor editor;
  const bool editable = ui_text_block_start(editor, layout);
  ui_flush_keyboard();
  for (;;) {
    if (editable) ui_text_block_update_status(editor);
    const KeyCode key = ui_get_key();
    for (const KeyCode* k = exit_keys; k && *k; ++k)
      if (*k == key) return key;
    if (editable) ui_text_block_key(editor, key);
  }
}
