/*
 * Runs the keyboard loop that edits one field in place. ui_edit_input_field paints the box in the
 * editing colours, hands the buffer to ui_edit_field and afterwards restores the normal look.
 * Inside the loop a key is first tested as an exit key, then as Ins, and only then reaches
 * apply_key; the field is redrawn after each key. FieldOverwrite is shared state: it is set from
 * the Insert lock when editing starts, flipped by Ins, and read by both the cursor drawing and the
 * typing code. A screen that wants a certain mode must therefore call ui_set_overwrite_start
 * before the edit begins.
 */
#include "ui/field_editor.h"

#include <cstring>

#include "base/app_globals.h"
#include "ui_types/colours.h"
#include "ui/furniture.h"
#include "util/strings.h"

// Holds only 0 or 1, since Ins flips it by computing 1 - value. The starting value here is
// replaced at the start of each edit.
int16_t FieldOverwrite = 1;

namespace {

constexpr int16_t kEditedInterior = COLOUR_EDITING_FIELD;
constexpr int16_t kEditedText = COLOUR_WHITE;
constexpr int kCursorBarRows = 2;
constexpr int kTabStop = 4;
// Cells of a proportional font, which no field uses, are taken as 8 pixels wide.
constexpr int kDefaultCellWidth = 8;

struct Cells {
  int width;
  int height;
};

Cells cells_of(FontHandle font) {
  if (!font) return {kDefaultCellWidth, 0};
  return {font->fixed_width != 0 ? font->fixed_width : kDefaultCellWidth, font->height};
}

// The list ends at code 0, so 0 itself can never be an exit key. ui_edit_field returns only on a
// match, so its caller must list at least one key.
bool is_exit_key(KeyCode key, const KeyCode* exit_keys) {
  if (!exit_keys) return false;
  for (const KeyCode* k = exit_keys; *k != 0; ++k)
    if (*k == key) return true;
  return false;
}

// Relies on apply_key having limited the key to 32..255, which is why ANY can accept without a
// further test.
bool accepted(KeyCode key, FieldClass classes, const char* extra) {
  if (ui_field_takes(classes, FieldClass::ANY)) return true;
  if (ui_field_takes(classes, FieldClass::LETTERS) && ui_is_letter(key)) return true;
  if (ui_field_takes(classes, FieldClass::DIGITS) && key >= '0' && key <= '9') return true;
  if (!extra) return false;
  for (const char* c = extra; *c != '\0'; ++c)
    if (static_cast<uint8_t>(*c) == key) return true;
  return false;
}

// The whole field on a solid background, then the cursor: a block (the character in
// swapped colours) in insert mode, a two-pixel bar under the cell in overwrite mode.
void draw_field(const char* buffer, int16_t length, int pos, int16_t x, int16_t y, int16_t fg, int16_t bg,
                Cells cells) {
  int16_t status = 0;
  // Drawing every cell on the solid background also wipes the cursor left by the previous redraw.
  gfx_text_draw(buffer, length, fg, bg, x, y, 0, TEXT_LEFT, 640, &status);
  auto cx = static_cast<int16_t>(x + pos * cells.width);
  if (FieldOverwrite == 0) {
    gfx_text_draw(buffer + pos, 1, bg, fg, cx, y, 0, TEXT_LEFT, 640, &status);
  } else {
    // With cells 8 by 14, x = 104 and pos = 3, the bar covers columns 128 to 135 in rows y + 12
    // and y + 13.
    ui_fill_rect(Rect{cx, static_cast<int16_t>(y + cells.height - kCursorBarRows),
                      static_cast<int16_t>(cx + cells.width - 1), static_cast<int16_t>(y + cells.height - 1)},
                 fg);
  }
}

// One key that is not an exit key, applied to the buffer and the cursor.
void apply_key(KeyCode key, char* buffer, int length, int& pos, FieldClass classes, const char* extra) {
  // Each branch keeps pos within 0..last and the buffer at exactly length characters, with spaces
  // filling the freed cells.
  const int last = length - 1;
  switch (key) {
    case KEY_BACKSPACE:
      if (pos > 0) {
        // With "ABCD " and pos 2, three characters move left, giving "ACD  " and pos 1. The ranges
        // overlap, hence memmove.
        std::memmove(buffer + pos - 1, buffer + pos, static_cast<size_t>(length - pos));
        buffer[last] = ' ';
        --pos;
      }
      return;
    case KEY_DEL:
      std::memmove(buffer + pos, buffer + pos + 1, static_cast<size_t>(last - pos));
      buffer[last] = ' ';
      return;
    case KEY_TAB: {
      // Rounds down to a multiple of 4 and adds 4, so 4 and 5 both go to 8. If that stop lies
      // beyond the last cell, the cursor stays.
      int p = (pos & ~(kTabStop - 1)) + kTabStop;
      if (p <= last) pos = p;
      return;
    }
    case KEY_SHIFT_TAB:
      // Subtracting 1 first makes a cursor on a stop go to the one before: 5 goes to 4, but 4 goes
      // to 0.
      if (pos > 0) pos = (pos - 1) & ~(kTabStop - 1);
      return;
    case KEY_HOME: pos = 0; return;
    case KEY_LEFT:
      if (pos > 0) --pos;
      return;
    case KEY_RIGHT:
      if (pos < last) ++pos;
      return;
    case KEY_END:
      pos = util_trimmed_length(buffer, length);
      // A full field gives a position one past the end, so the cursor is put on the last cell
      // instead.
      if (pos == length) pos = last;
      return;
    default: break;
  }
  if (key < 32 || key > 255 || !accepted(key, classes, extra)) return;
  if (FieldOverwrite == 0) {
    if (buffer[last] != ' ') return;  // full: nothing may drop out
    std::memmove(buffer + pos + 1, buffer + pos, static_cast<size_t>(last - pos));
  }
  buffer[pos] = static_cast<char>(key);
  // On the last cell the cursor stays put, so in overwrite mode further typing keeps replacing
  // that character.
  if (pos < last) ++pos;
}

}  // namespace

void ui_set_overwrite_start(EditMode start) {
  uint8_t flags[SHIFT_FLAG_COUNT];
  // All flags are read first and written back, so that only the Insert lock changes.
  ui_read_shift_state(flags);
  flags[LOCK_INSERT] = start == EditMode::INSERT ? 1 : 0;
  ui_write_shift_state(flags);
}

KeyCode ui_edit_field(char* buffer, int16_t length, int16_t x, int16_t y, int16_t fg, int16_t bg, FontHandle font,
                      FieldClass classes, const char* extra, const KeyCode* exit_keys) {
  ui_flush_keyboard();
  uint8_t flags[SHIFT_FLAG_COUNT];
  ui_read_shift_state(flags);
  FieldOverwrite = flags[LOCK_INSERT] == 1 ? 0 : 1;

  FontHandle remembered = gfx_font_current();
  int16_t status = 0;
  if (remembered != font) gfx_font_select(font, &status);
  const Cells cells = cells_of(font);
  const bool editable = buffer && length >= 1;

  int pos = 0;
  auto redraw = [&] {
    if (editable) draw_field(buffer, length, pos, x, y, fg, bg, cells);
  };
  redraw();
  KeyCode key;
  for (;;) {
    key = ui_get_key();
    // Comes before the exit test, so the exit list of an upper-case field must name letters as
    // capitals.
    if (ui_field_takes(classes, FieldClass::UPPER_CASE)) key = ui_key_upper(key);
    // Tested before the editing keys, so a caller can claim Tab or Home for itself by listing it.
    if (is_exit_key(key, exit_keys)) break;
    if (key == KEY_INS)
      FieldOverwrite = static_cast<int16_t>(1 - FieldOverwrite);
    else if (editable)
      apply_key(key, buffer, length, pos, classes, extra);
    redraw();
  }
  redraw();
  if (remembered != font) gfx_font_select(remembered, &status);
  return key;
}

KeyCode ui_edit_input_field(const InputField& field, const FieldClasses& classes, const KeyCode* exit_keys) {
  const Rect& r = field.rect;
  ui_fill_rect(ui_field_interior(r), kEditedInterior);
  KeyCode key =
      ui_edit_field(field.buffer, field.length, static_cast<int16_t>(r.x1 + 4), static_cast<int16_t>(r.y1 + 3),
                    kEditedText, kEditedInterior, FontSlots[FONT_8X14], classes.classes, classes.extra, exit_keys);
  // Refilling the interior removes both the editing colour and the cursor that the last redraw
  // left behind.
  ui_draw_field_text(field, COLOUR_FIELD_TEXT, COLOUR_FIELD_INTERIOR);
  return key;
}
