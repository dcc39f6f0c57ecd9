// The one-line field editor of every text field, and the keyboard's Insert lock that
// chooses its insert or overwrite mode.
//
// Overwrite mode shows a two-pixel bar under the cursor cell and replaces the character
// there; insert mode shows a block cursor (the character in swapped colours) and pushes
// the rest of the field right, refusing characters while the last cell holds one. Ins
// toggles the mode, and the keyboard toggles its Insert lock with it, so the next field
// starts in the mode the user left.
//
// Keys: Backspace deletes before the cursor, Del at it; Left, Right, Home, End move (End
// to just after the last non-space, or the last cell); Tab and Shift+Tab move between
// stops every 4 cells unless the caller lists them as exit keys. Characters outside the
// field's classes, unhandled keys and moves past either end are ignored.
#pragma once

#include <cstdint>

#include "gfx/font.h"
#include "ui/edit_mode.h"
#include "ui/field_boxes.h"
#include "ui/keyboard.h"

// The editor's mode during ui_edit_field: 1 overwrite, 0 insert. Read from the Insert
// lock when editing starts.
extern int16_t FieldOverwrite;

// Sets the Insert lock (on for insert mode, off for overwrite) so that the next
// ui_edit_field starts in the mode asked for. Screens ask for overwrite before their
// first field edit.
void ui_set_overwrite_start(EditMode start);

// The character classes of a field, combined with |: ui_edit_field's four yes-or-no
// flags (upper-case, any printable, letters, digits) as one set.
enum class FieldClass : uint8_t {
  NONE = 0,
  UPPER_CASE = 1 << 0,  // a..z become A..Z before anything else, exit keys included
  ANY = 1 << 1,         // every code 32..255
  LETTERS = 1 << 2,     // A..Z and a..z
  DIGITS = 1 << 3,      // 0..9
};
constexpr FieldClass operator|(FieldClass a, FieldClass b) {
  return static_cast<FieldClass>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
// Does the set hold the class?
constexpr bool ui_field_takes(FieldClass set, FieldClass one) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(one)) != 0;
}

// Edits length characters of buffer in place, drawn from the cell at x, y in fg on bg in
// the font. Type-ahead is discarded first; the cursor starts on the first cell. A
// character is accepted when it is of one of the classes or listed in extra (terminated,
// may be null). exit_keys is a list of key codes ended by 0. Returns the exit key that
// ended editing; the font current before the call is selected again. A null buffer or a
// length below 1 edits nothing and only waits for an exit key.
KeyCode ui_edit_field(char* buffer, int16_t length, int16_t x, int16_t y, int16_t fg, int16_t bg, FontHandle font,
                      FieldClass classes, const char* extra, const KeyCode* exit_keys);

// What one field takes, as ui_edit_field takes it.
struct FieldClasses {
  FieldClass classes;
  const char* extra;  // null or "" for none
};

// The field protocol of the screens: paints the box's interior in colour 4, edits the
// field with ui_edit_field at x1 + 4, y1 + 3 in 15 on 4 in 8X14.14N, then draws it again
// with ui_draw_field_text 0 on 10. Returns the exit key.
KeyCode ui_edit_input_field(const InputField& field, const FieldClasses& classes, const KeyCode* exit_keys);
