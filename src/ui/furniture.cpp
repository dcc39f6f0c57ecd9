/*
 * Paints the fixed parts of a screen: background areas, panels, button and field frames, and the
 * focus ring. Nearly everything is built from solid rectangles that go through ui_fill_rect, which
 * clips them and sets the driver's area before filling. Within a frame the order of the fills
 * matters, because later strips overwrite earlier ones to shape the corners. Light strips at the
 * top left with dark ones at the bottom right make a box look raised; the reverse makes it look
 * sunken. Panel titles come last, on top of the finished face.
 */
#include "ui/furniture.h"

#include <algorithm>
#include <cstring>

#include "base/app_globals.h"
#include "base/data_path.h"
#include "gfx/font.h"
#include "ui_types/colours.h"

// A rectangle reaching off the screen is clipped to it: the driver would refuse the
// area and the fill would then paint whatever area was set before.
void ui_fill_rect(const Rect& rect, int16_t colour) {
  // Sorts the corners, then clips to 0..639 by 0..479. Columns 20 to -5 become 0 to 20; columns
  // 650 to 700 become 650 to 639, which the next test rejects as empty.
  Rect r{std::max<int16_t>(std::min(rect.x1, rect.x2), 0), std::max<int16_t>(std::min(rect.y1, rect.y2), 0),
         std::min<int16_t>(std::max(rect.x1, rect.x2), 639), std::min<int16_t>(std::max(rect.y1, rect.y2), 479)};
  if (r.x1 > r.x2 || r.y1 > r.y2) return;
  int16_t status = 0;
  gfx_set_area(0, &r, &status);
  gfx_fill_area(colour, &status);
}

namespace {

// Takes int so that the frame routines can pass sums of coordinates without a cast for each one.
void fill(int x1, int y1, int x2, int y2, int16_t colour) {
  ui_fill_rect(Rect{static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                    static_cast<int16_t>(y2)},
               colour);
}

void draw_panel_title(const Panel& panel) {
  if (!panel.title || panel.title[0] == '\0') return;
  int16_t status = 0;
  gfx_font_select(FontSlots[FONT_HELVB_22], &status);
  const Rect& r = panel.rect;
  auto len = static_cast<int16_t>(std::strlen(panel.title));
  auto width = static_cast<int16_t>(r.x2 - r.x1 + 1);
  // The black copy goes first, one pixel right and down, so that the white title lies over it.
  // Both are centred in the same width, which keeps the offset constant.
  gfx_text_draw(panel.title, len, COLOUR_SHADOW, -1, static_cast<int16_t>(r.x1 + 1),
                static_cast<int16_t>(r.y1 + panel.title_dy + 1), 0, TEXT_CENTRE, width, &status);
  gfx_text_draw(panel.title, len, COLOUR_WHITE, -1, r.x1, static_cast<int16_t>(r.y1 + panel.title_dy), 0, TEXT_CENTRE,
                width, &status);
}

}  // namespace

void ui_draw_screen_furniture() {
  int16_t status = 0;
  gfx_set_area(0, &TOP_LEFT_IMAGE_AREA, &status);
  gfx_load_image(0, app_data_path("TOPLEFT.QRV"), &status);
  ui_fill_rect(HEADING_STRIP, COLOUR_WHITE);
  ui_clear_work_area();
}

void ui_clear_work_area() { ui_fill_rect(WORK_AREA, COLOUR_WORK_AREA); }

void ui_clear_lower_area() { ui_fill_rect(LOWER_AREA, COLOUR_WORK_AREA); }

// Works from the outside in. For x1 = 0 and x2 = 99 the light strip takes columns 0 to 2, the face
// 3 to 95, the dark strip 96 to 98 and the edge 99.
void ui_draw_panel_frame(const Rect& r, int16_t edge, int16_t light, int16_t fill_colour, int16_t dark,
                         int16_t shadow) {
  const int x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
  fill(x1 + 3, y1 + 3, x2 - 4, y2 - 4, fill_colour);
  fill(x2, y1, x2, y2, edge);
  fill(x1, y2, x2, y2, edge);
  fill(x1, y1, x1 + 2, y2 - 1, light);
  fill(x1, y1, x2 - 1, y1 + 2, light);
  // Each dark line further out starts one pixel nearer the corner. Drawn over the light strips,
  // they cut the top right and bottom left corners diagonally, so they must follow them.
  fill(x2 - 3, y1 + 3, x2 - 3, y2 - 1, dark);
  fill(x2 - 2, y1 + 2, x2 - 2, y2 - 1, dark);
  fill(x2 - 1, y1 + 1, x2 - 1, y2 - 1, dark);
  fill(x1 + 3, y2 - 3, x2 - 1, y2 - 3, dark);
  fill(x1 + 2, y2 - 2, x2 - 1, y2 - 2, dark);
  fill(x1 + 1, y2 - 1, x2 - 1, y2 - 1, dark);
  // The inner line five pixels in has its colours reversed, dark at the top left and light at the
  // bottom right, which makes it look like a groove.
  fill(x1 + 5, y1 + 5, x1 + 5, y2 - 6, dark);
  fill(x1 + 5, y1 + 5, x2 - 6, y1 + 5, dark);
  fill(x2 - 6, y1 + 6, x2 - 6, y2 - 6, light);
  fill(x1 + 6, y2 - 6, x2 - 6, y2 - 6, light);
  if (shadow != NO_SHADOW) {
    // The shadow lies outside the rectangle, reaching 5 pixels beyond its right and bottom edges,
    // so wiping a panel means clearing that margin too.
    fill(x2 + 1, y1 + 5, x2 + 5, y2 + 5, shadow);
    fill(x1 + 5, y2 + 1, x2 + 5, y2 + 5, shadow);
  }
}

void ui_draw_panel(const Panel& panel) {
  ui_draw_panel_frame(panel.rect, COLOUR_PANEL_EDGE, COLOUR_PANEL_LIGHT, COLOUR_PANEL_FACE, COLOUR_PANEL_DARK,
                      COLOUR_PANEL_SHADOW);
  draw_panel_title(panel);
}

void ui_draw_dialog_panel(const Panel& panel) {
  ui_draw_panel_frame(panel.rect, COLOUR_BLACK, COLOUR_DIALOG_LIGHT, COLOUR_DIALOG_FACE, COLOUR_DIALOG_DARK,
                      COLOUR_SHADOW);
  draw_panel_title(panel);
}

// Unlike the panel there is no separate edge line: the dark strip runs out to x2 and y2. The inner
// line is shaded the same way as the border, and the shadow reaches only 3 pixels.
void ui_draw_button_frame(const Rect& r, int16_t light, int16_t face, int16_t dark, int16_t shadow) {
  const int x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
  fill(x1 + 3, y1 + 3, x2 - 3, y2 - 3, face);
  fill(x1, y1, x1 + 2, y2, light);
  fill(x1, y1, x2, y1 + 2, light);
  fill(x2 - 2, y1 + 3, x2 - 2, y2, dark);
  fill(x2 - 1, y1 + 2, x2 - 1, y2, dark);
  fill(x2, y1 + 1, x2, y2, dark);
  fill(x1 + 3, y2 - 2, x2, y2 - 2, dark);
  fill(x1 + 2, y2 - 1, x2, y2 - 1, dark);
  fill(x1 + 1, y2, x2, y2, dark);
  fill(x1 + 5, y1 + 5, x1 + 5, y2 - 5, light);
  fill(x1 + 5, y1 + 5, x2 - 5, y1 + 5, light);
  fill(x2 - 5, y1 + 5, x2 - 5, y2 - 5, dark);
  fill(x1 + 5, y2 - 5, x2 - 5, y2 - 5, dark);
  if (shadow != NO_SHADOW) {
    fill(x2 + 1, y1 + 3, x2 + 3, y2 + 3, shadow);
    fill(x1 + 3, y2 + 1, x2 + 3, y2 + 3, shadow);
  }
}

// The ring is two pixels thick and fits between the border of ui_draw_button_frame (pixels 0 to 2)
// and its inner line (pixel 5), so on such a button it covers only face colour.
void ui_draw_focus_frame(const Rect& r, int16_t colour) {
  const int x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
  fill(x1 + 3, y1 + 3, x1 + 4, y2 - 4, colour);
  fill(x1 + 3, y1 + 3, x2 - 4, y1 + 4, colour);
  fill(x2 - 4, y1 + 3, x2 - 3, y2 - 4, colour);
  fill(x1 + 3, y2 - 4, x2 - 4, y2 - 3, colour);
}

void ui_draw_field_frame(const Rect& r) {
  const int x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
  // Covers the same rectangle as ui_field_interior, so a later refill of the text area matches the
  // frame exactly.
  fill(x1 + 2, y1 + 2, x2 - 2, y2 - 2, COLOUR_FIELD_INTERIOR);
  fill(x1, y1, x1 + 1, y2, COLOUR_PANEL_DARK);
  fill(x1, y1, x2, y1 + 1, COLOUR_PANEL_DARK);
  fill(x2 - 1, y1 + 2, x2 - 1, y2, COLOUR_PANEL_LIGHT);
  fill(x2, y1 + 1, x2, y2, COLOUR_PANEL_LIGHT);
  fill(x1 + 2, y2 - 1, x2, y2 - 1, COLOUR_PANEL_LIGHT);
  fill(x1 + 1, y2, x2, y2, COLOUR_PANEL_LIGHT);
}
