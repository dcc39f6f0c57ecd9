/*
 * Paints the boxes, texts and labels of input and output fields. Each box is drawn in two steps,
 * the frame first and then the text; the text step refills the interior itself, so a changed value
 * can be redrawn without its frame. Input text goes to the driver as it stands in its fixed-length
 * buffer, while output text is first cut or wrapped to the box's width by the help text routines.
 * Labels lie outside the box and need a call of their own. Whatever font a routine selects stays
 * selected when it returns.
 */
#include "ui/field_boxes.h"

#include <cstring>
#include <string>

#include "base/app_globals.h"
#include "gfx/font.h"
#include "text/help_text.h"
#include "ui_types/colours.h"
#include "ui/furniture.h"
#include "util/strings.h"

namespace {

constexpr int16_t kFieldInterior = COLOUR_FIELD_INTERIOR;
constexpr int16_t kFieldTextColour = COLOUR_FIELD_TEXT;
constexpr int kOutputLineTwoDy = 17;

// The driver takes 16-bit lengths, so a longer text is counted as 32767 characters; a plain cast
// would turn 40000 into -25536.
int16_t text_length(const char* text) {
  size_t n = std::strlen(text);
  return static_cast<int16_t>(n > INT16_MAX ? INT16_MAX : n);
}

// A label right-aligned ending at x: a black shadow one pixel right and down, then white.
void draw_label(const char* label, int x, int y) {
  if (!label || label[0] == '\0') return;
  int16_t status = 0;
  gfx_font_select(FontSlots[FONT_DIALOG_16], &status);
  int16_t len = text_length(label);
  // The shadow goes first so that the white text covers it where the two overlap; the transparent
  // background (-1) of the second call leaves the rest of the shadow visible.
  gfx_text_draw(label, len, COLOUR_SHADOW, -1, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), 0, TEXT_RIGHT,
                0, &status);
  gfx_text_draw(label, len, COLOUR_WHITE, -1, static_cast<int16_t>(x), static_cast<int16_t>(y), 0, TEXT_RIGHT, 0,
                &status);
}

}  // namespace

// The inset of 2 is the thickness of the frame drawn by ui_draw_field_frame, so filling this
// rectangle never touches the frame.
Rect ui_field_interior(const Rect& r) {
  return Rect{static_cast<int16_t>(r.x1 + 2), static_cast<int16_t>(r.y1 + 2), static_cast<int16_t>(r.x2 - 2),
              static_cast<int16_t>(r.y2 - 2)};
}

void ui_draw_field_text(const InputField& field, int16_t fg, int16_t bg) {
  // Filled before the blank test, so that a field that has just been emptied loses its old text.
  ui_fill_rect(ui_field_interior(field.rect), bg);
  if (!field.buffer || field.length <= 0 || util_trimmed_length(field.buffer, field.length) == 0) return;
  int16_t status = 0;
  gfx_font_select(FontSlots[FONT_8X14], &status);
  // For ten characters at x1 = 100 the box ends at 187 and its interior spans 102 to 185. The text
  // takes 104 to 183, which leaves two pixels free on each side.
  gfx_text_draw(field.buffer, field.length, fg, -1, static_cast<int16_t>(field.rect.x1 + 4),
                static_cast<int16_t>(field.rect.y1 + 3), 0, TEXT_LEFT, 0, &status);
}

void ui_draw_input_field(const InputField& field) {
  ui_draw_field_frame(field.rect);
  ui_draw_field_text(field, kFieldTextColour, kFieldInterior);
}

void ui_draw_input_fields(const FieldList<InputField>& fields) {
  for (uint16_t i = 0; i < fields.count; ++i)
    if (fields.items[i]) ui_draw_input_field(*fields.items[i]);
}

void ui_draw_field_label(const InputField& field) { draw_label(field.label, field.rect.x1 - 6, field.rect.y1 + 1); }

void ui_draw_output_field_text(const OutputField& field, int16_t colour) {
  const Rect& r = field.rect;
  ui_fill_rect(ui_field_interior(r), kFieldInterior);
  if (!field.text) return;
  int16_t length = text_length(field.text);
  if (util_trimmed_length(field.text, length) == 0) return;

  FontHandle font = FontSlots[FONT_DIALOG_13];
  // A box from 100 to 299 gives 190 pixels: left-aligned text starts at 104, right-aligned text
  // ends at 295, and both stay inside the interior.
  auto width = static_cast<int16_t>(r.x2 - r.x1 - 9);
  std::string one(static_cast<size_t>(length) + 1, '\0');
  std::string two(one.size(), '\0');
  if (field.two_lines == 1) {
    std::string rest(one.size(), '\0');
    help_wrap_two_lines(field.text, font, width, one.data(), rest.data());
    // The second line already fits the width; this pass drops its trailing spaces, which would
    // otherwise push right-aligned text away from the edge.
    help_fit_text(rest.data(), text_length(rest.data()), font, width, two.data());
  } else {
    help_fit_text(field.text, length, font, width, one.data());
  }

  int16_t status = 0;
  // The wrapping helpers put the previous font back when they return, so the font has to be
  // selected here for the drawing itself.
  gfx_font_select(font, &status);
  int16_t justify = field.align == 0 ? TEXT_LEFT : TEXT_RIGHT;
  auto x = static_cast<int16_t>(field.align == 0 ? r.x1 + 4 : r.x2 - 4);
  gfx_text_draw(one.data(), text_length(one.data()), colour, -1, x, static_cast<int16_t>(r.y1 + 3), 0, justify, 0,
                &status);
  if (field.two_lines == 1)
    gfx_text_draw(two.data(), text_length(two.data()), colour, -1, x, static_cast<int16_t>(r.y1 + kOutputLineTwoDy), 0,
                  justify, 0, &status);
}

void ui_draw_output_field(const OutputField& field) {
  ui_draw_field_frame(field.rect);
  ui_draw_output_field_text(field, kFieldTextColour);
}

void ui_draw_output_fields(const FieldList<OutputField>& fields) {
  for (uint16_t i = 0; i < fields.count; ++i)
    if (fields.items[i]) ui_draw_output_field(*fields.items[i]);
}

void ui_draw_output_field_label(const OutputField& field) {
  // The two text lines are 14 pixels apart (3 and 17), so a label 7 pixels lower sits midway
  // between them.
  draw_label(field.label, field.rect.x1 - 4, field.rect.y1 + (field.two_lines == 1 ? 8 : 1));
}
