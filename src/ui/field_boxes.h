// Field boxes: input fields (editable, in the fixed-cell font 8X14.14N, labels in
// DIALOG.16P) and output fields (read-only, DIALOG.13P, one or two lines). Every box sits
// in a sunken frame whose interior is colour 10.
#pragma once

#include <cstdint>

#include "gfx/driver.h"

// One editable field. Screens keep arrays of these and draw them through a FieldList.
struct InputField {
  Rect rect;
  char* buffer;       // exactly length characters, space-padded, not terminated
  int16_t length;     // characters, one 8-pixel cell each
  const char* label;  // drawn left of the box; null or "" for none
};

// The width in pixels of an input field's box for length characters: a cell of the
// fixed-cell font for each and half a cell's margin each side.
constexpr int16_t ui_input_field_width(int length) { return static_cast<int16_t>(8 * (length + 1)); }
// The box of an input field of length characters with its top left corner at x, y.
constexpr Rect ui_input_field_box(int x, int y, int length) {
  return {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + ui_input_field_width(length) - 1),
          static_cast<int16_t>(y + 19)};
}

// A field whose box is sized by its length, with the top left corner at x, y.
constexpr InputField ui_input_field_at(int x, int y, char* buffer, int length, const char* label) {
  return {ui_input_field_box(x, y, length), buffer, static_cast<int16_t>(length), label};
}

// One read-only display field.
struct OutputField {
  Rect rect;
  const char* text;   // terminated; null, "" or all spaces shows an empty box
  int16_t reserved;   // not used by the toolkit
  int16_t align;      // 0 left-aligned at x1 + 4; any other value right-aligned ending at x2 - 4
  uint8_t two_lines;  // 1: the text may wrap onto a second line, 17 pixels lower
  const char* label;  // drawn left of the box; null or "" for none
};

// The fields of a screen, drawn in order. Null entries are skipped.
template <typename Field>
struct FieldList {
  Field** items;
  uint16_t count;
};

// Interior of a field box: x1 + 2, y1 + 2 to x2 - 2, y2 - 2.
Rect ui_field_interior(const Rect& rect);

// The sunken frame, then the text in colour 0 on 10.
void ui_draw_input_field(const InputField& field);
// Fills the interior with bg; then, unless the buffer is null, of no length or all
// spaces, selects 8X14.14N and draws the length characters at x1 + 4, y1 + 3 in fg with a
// transparent background.
void ui_draw_field_text(const InputField& field, int16_t fg, int16_t bg);
void ui_draw_input_fields(const FieldList<InputField>& fields);
// The label right-aligned ending at x1 - 6, y1 + 1, in DIALOG.16P: colour 15 over a black
// shadow one pixel right and down. DIALOG.16P stays selected when a label was drawn.
void ui_draw_field_label(const InputField& field);

// The sunken frame, then the text in colour 0.
void ui_draw_output_field(const OutputField& field);
// Fills the interior with 10, then draws the text in the colour, in DIALOG.13P, cut to
// x2 - x1 - 9 pixels: one line at y1 + 3, or with two_lines a first line broken at a
// space and the rest (cut) at y1 + 17.
void ui_draw_output_field_text(const OutputField& field, int16_t colour);
void ui_draw_output_fields(const FieldList<OutputField>& fields);
// Like ui_draw_field_label, ending at x1 - 4, at y1 + 1, or y1 + 8 for a two-line field.
void ui_draw_output_field_label(const OutputField& field);
