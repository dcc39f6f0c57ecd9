/*
 * Draws a page's body text, and finds, marks and unmarks the buttons that a screen's key loop
 * works with.
 */
#include "screens/screen_frame.h"

#include "ui_types/colours.h"
#include "ui/furniture.h"

namespace {
constexpr Rect kPageBodyArea = {112, 0, 597, 479};
constexpr int16_t kPageBodyY = 85;
}  // namespace

void screen_draw_page_body(PageId page) { help_draw_page_body(page, kPageBodyArea, kPageBodyY); }

const Button* screen_button_for(const KeyBar& bar, KeyCode key) {
  // When two buttons share a key, the earlier one on the bar is returned.
  for (uint16_t i = 0; i < bar.count; ++i)
    if (bar.items[i]->key == key) return bar.items[i];
  return nullptr;
}

void screen_mark(const Button& button) { ui_draw_focus_frame(button.rect, COLOUR_FOCUS_MARK); }
void screen_unmark(const Button& button) { ui_draw_focus_frame(button.rect, COLOUR_PANEL_FACE); }
