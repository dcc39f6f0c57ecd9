// The comment text editor: a window of fixed-pitch cells over an array of fixed-length,
// space-padded lines, edited in place.
//
// How a screen uses it (the comments screen, for instance):
//
//   char comment[20][61];                    // 20 lines; the editor uses as many columns
//   char* lines[20];                         // as the window holds (52 here) and writes
//   for (int i = 0; i < 20; ++i) {           // a NUL after them
//     std::memset(comment[i], ' ', 60);
//     lines[i] = comment[i];
//   }
//   static const KeyCode exits[] = {KEY_ESC, KEY_F1, KEY_F7, KEY_F10, 0};
//   const TextBlockLayout layout = {.rect = {138, 145, 567, 357}, .margin_x = 6, .margin_y = 6,
//                                   .lines = lines, .line_count = 20, .line_size = sizeof comment[0],
//                                   .font = FontSlots[FONT_8X14], .fg = 0, .bg = 10,
//                                   .status_x = 144, .status_y = 366, .status_fg = 15, .status_bg = 12,
//                                   .undo_key = KEY_ALT_U};
//   KeyCode key = ui_edit_text_block(layout, exits);
//
// The caller paints the window's background and frame before the call; the editor draws
// only the character cells and the status line. It returns when one of the exit keys is
// pressed, with the text as the user left it; calling it again with the same lines goes
// on editing that text (the cursor starts again at line 0, column 0).
//
// Keys inside the editor:
//   Left Right Home End Tab Shift+Tab   move within the line (tab stops every 8 columns)
//   Up Down Enter PgUp PgDn              move between lines, scrolling the window
//   Ctrl+Home Ctrl+End                   to the start / to the last window of the text
//   Ins                                  insert or overwrite mode (block or bar cursor)
//   Backspace Del                        delete within the line; the line's end fills with spaces
//   Ctrl+Enter                           insert a blank line after this one and go to it
//   Ctrl+Backspace                       delete this line
//   Alt+S / Alt+J                        split the line at the cursor / join the next line on
//   Alt+P                                refill the paragraph from this line to the next blank line
//   the undo key                         this line as it was when the cursor came to it, or
//                                        after the last operation that changed other lines
//   32..255                              typed; words wrap at the last column, and in insert
//                                        mode a full line pushes its last word into the next
// An operation that has no room (a line pushed off the last line, a join that does not
// fit) beeps and changes nothing.
#pragma once

#include <cstdint>

#include "gfx/driver.h"
#include "gfx/font.h"
#include "ui/edit_mode.h"
#include "ui/keyboard.h"

// The longest line the editor keeps a copy of; a wider window edits this many columns.
inline constexpr int TEXT_BLOCK_MAX_COLUMNS = 128;
// Work buffers: two lines joined or reflowed, and one paragraph.
inline constexpr int TEXT_BLOCK_WORK_SIZE = 400;
inline constexpr int TEXT_BLOCK_PARAGRAPH_SIZE = 4000;

// The editor's state for one call.
struct TextBlockEditor {
  Rect rect;
  int16_t margin_x, margin_y;  // inset of the first cell from the window's left and top edge
  char* const* lines;          // line_count lines of columns characters and a NUL
  int16_t line_count;
  int16_t cell_w, cell_h;  // from the font
  int16_t fg, bg;
  int16_t gap;  // extra pixels between rows (and per column when counting them)
  int16_t rows, columns;
  int16_t col, row;                                                   // cursor: column in the line, row in the window
  int16_t top, bottom;                                                // first and last line shown
  int16_t current;                                                    // top + row, taken at the start of each key
  uint8_t insert;                                                     // 1 insert, 0 overwrite
  int16_t status_x, status_y, status_fg, status_bg;                   // status_x -1: no status line
  int16_t previous_col, previous_row, previous_top, previous_insert;  // at the last status update
  char saved_line[TEXT_BLOCK_MAX_COLUMNS];                            // for the undo key
  int16_t saved_col;
  KeyCode undo_key;
};

// What one editing call works on and how it looks. rows = window height / cell height and
// columns = window width / (cell width + gap); at most line_count rows are shown.
struct TextBlockLayout {
  Rect rect;                           // the window
  int16_t margin_x = 0, margin_y = 0;  // inset of its first cell
  char* const* lines = nullptr;        // the text: line_count pointers to lines of line_size bytes
  int16_t line_count = 0;
  // Bytes of each line; the editor uses at most line_size - 1 columns (and at most
  // TEXT_BLOCK_MAX_COLUMNS), so nothing is written past a line.
  int16_t line_size = 0;
  FontHandle font = nullptr;  // selected at the start and left selected; its cell is the grid
  int16_t fg = 0, bg = 0;     // text colours
  int16_t gap = 0;            // extra pixels between rows (0 normally)
  EditMode start_mode = EditMode::OVERWRITE;
  // Where "Line n    Col n    Ins" goes (status_x -1: nowhere), in which colours.
  int16_t status_x = -1, status_y = 0;
  int16_t status_fg = 0, status_bg = 0;
  KeyCode undo_key = 0;  // the key that restores the current line
};

// Edits the layout's lines in place until one of exit_keys (a list ended by 0) is
// pressed, and returns that key. A window of no row or column, or no lines, only waits
// for an exit key.
KeyCode ui_edit_text_block(const TextBlockLayout& layout, const KeyCode* exit_keys);

// The steps of ui_edit_text_block, for a caller that reads its own keys (and for tests).
// Start: lays out the window, terminates every line, selects the font, draws the window
// and saves line 0 for undo. Returns false, drawing nothing, when there is nothing to edit.
bool ui_text_block_start(TextBlockEditor& editor, const TextBlockLayout& layout);
// Draws the status line if the cursor's line, column, window or mode changed since it was
// last drawn (always the first time).
void ui_text_block_update_status(TextBlockEditor& editor);
// Acts on one key that is not an exit key and redraws what it changed.
void ui_text_block_key(TextBlockEditor& editor, KeyCode key);
// Draws every visible row and the cursor.
void ui_text_block_draw_window(const TextBlockEditor& editor);
