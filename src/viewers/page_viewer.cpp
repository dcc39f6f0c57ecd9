/*
 * Shows text in a dialog one page at a time: either a run of numbered help pages or one long text
 * wrapped to the panel. Both viewers work out the page count first, draw the surroundings once,
 * then give page_through a callback that redraws the inner frame, the page's text and its number.
 * Pages count from 0 in the code and from 1 on the screen.
 */
#include "viewers/page_viewer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/app_globals.h"
#include "text/help_internal.h"
#include "ui_types/colours.h"
#include "ui/furniture.h"
#include "ui/keyboard.h"

namespace {

// Wrapped lines of the longest synopsis, with room to spare.
constexpr int kMaxTextLines = 500;

// Corners of the framed text area. The 30 below it leave room for the page number and the key
// hints.
struct Inner {
  int16_t x1, y1, x2, y2;
};

Inner inner_area(const Panel& panel) {
  const Rect& r = panel.rect;
  return {static_cast<int16_t>(r.x1 + 20), static_cast<int16_t>(r.y1 + 40), static_cast<int16_t>(r.x2 - 20),
          static_cast<int16_t>(r.y2 - 30)};
}

void draw_shadowed(const char* text, int16_t x, int16_t y, int16_t justify, int16_t box_width) {
  help_draw_marked_line(text, static_cast<int16_t>(std::strlen(text)), COLOUR_WHITE, -1, x, y, 0, justify, box_width,
                        FontSlots[FONT_DIALOG_16], 1);
}

// The dialog panel, its inner frame's surroundings and the key hints.
void draw_viewer_frame(const Panel& panel, int pages) {
  ui_draw_dialog_panel(panel);
  const Rect& r = panel.rect;
  draw_shadowed("Esc to exit", static_cast<int16_t>(r.x2 - 20), static_cast<int16_t>(r.y2 - 26), HELP_RIGHT, 0);
  if (pages > 1)
    draw_shadowed("Page Up / Page Down to view", r.x1, static_cast<int16_t>(r.y2 - 26), HELP_CENTRED,
                  static_cast<int16_t>(r.x2 - r.x1 + 1));
}

void draw_page_number(const Inner& in, int current, int pages) {
  int16_t height = help_font_height(FontSlots[FONT_DIALOG_16]);
  // Clears the old number first, so that going from page 10 back to 9 leaves no stray characters.
  ui_fill_rect(Rect{in.x1, static_cast<int16_t>(in.y2 + 3), static_cast<int16_t>(in.x1 + 120),
                    static_cast<int16_t>(in.y2 + 3 + height)},
               COLOUR_DIALOG_FACE);
  char text[40];
  std::snprintf(text, sizeof text, "Page %u of %u", static_cast<unsigned>(current + 1), static_cast<unsigned>(pages));
  draw_shadowed(text, in.x1, static_cast<int16_t>(in.y2 + 3), HELP_LEFT, 0);
}

// Reads keys until Esc; Page Up and Page Down move within 0..pages-1 and show.
template <typename Show>
void page_through(int current, int pages, Show show) {
  show(current);
  for (;;) {
    ui_flush_keyboard();
    KeyCode key = ui_get_key();
    if (key == KEY_ESC) return;
    // The bounds are tested before current moves, so a key at either end of the run draws nothing.
    if (key == KEY_PGUP && current > 0) show(--current);
    if (key == KEY_PGDN && current + 1 < pages) show(++current);
  }
}

void format_id(int number, char (&id)[12]) { std::snprintf(id, sizeof id, "%04d", number); }

}  // namespace

void help_view_pages(const Panel& panel, PageId first, PageId start) {
  help_require_page(first);
  help_require_page(start);
  int first_number = std::atoi(first);
  int pages = 0;
  char id[12];
  // Tries consecutive ids until one reports a negative line: from "0100", with 0102 the last
  // present, pages ends at 3.
  for (;; ++pages) {
    format_id(first_number + pages, id);
    int16_t line = 0, count = 0;
    help_page_lines(id, &line, &count);
    if (line < 0) break;
  }
  if (pages < 1) pages = 1;  // the first page exists, whatever its id looks like
  int current = std::atoi(start) - first_number;
  // A start outside the run opens the first page instead.
  if (current < 0 || current >= pages) current = 0;

  draw_viewer_frame(panel, pages);
  Inner in = inner_area(panel);
  page_through(current, pages, [&](int page) {
    ui_draw_field_frame(Rect{in.x1, in.y1, in.x2, in.y2});
    // The first id is used as given, since it need not have the four-digit form that format_id
    // would produce.
    if (page == 0)
      std::snprintf(id, sizeof id, "%.11s", first);
    else
      format_id(first_number + page, id);
    help_draw_page_text(id, FontSlots[FONT_DIALOG_16], static_cast<int16_t>(in.x1 + 10),
                        static_cast<int16_t>(in.y1 + 10), 0, static_cast<int16_t>(in.x2 - in.x1 + 1), 0, 0, -1, 0,
                        HELP_LEFT);
    draw_page_number(in, page, pages);
  });
}

int16_t help_view_text(const Panel& panel, const char* text, int16_t length) {
  FontHandle font = FontSlots[FONT_DIALOG_16];
  Inner in = inner_area(panel);
  // Static, so these 2,000 bytes stay off the stack; each call overwrites the lines of the one
  // before.
  static int16_t starts[kMaxTextLines], lengths[kMaxTextLines];
  int16_t lines = 0;
  help_wrap_text(text, length, font, static_cast<int16_t>(in.x2 - in.x1 - 19), starts, lengths, &lines, kMaxTextLines);
  int height = help_font_height(font);
  // Leaves 10 free above and below. From y1 = 100 to y2 = 400 there are 301 rows, less 20 is 281,
  // which holds 17 lines of height 16. The minimum of 1 keeps the division below valid.
  int per_page = height > 0 ? (in.y2 - in.y1 - 19) / height : 0;
  if (per_page < 1) per_page = 1;
  // Rounds up: 35 lines at 17 a page give 51 / 17 = 3 pages.
  int pages = (lines + per_page - 1) / per_page;  // an empty text has none: "Page 1 of 0"

  draw_viewer_frame(panel, pages);
  page_through(0, pages, [&](int page) {
    ui_draw_field_frame(Rect{in.x1, in.y1, in.x2, in.y2});
    for (int k = 0; k < per_page; ++k) {
      int line = page * per_page + k;
      if (line >= lines) break;
      help_draw_marked_line(text + starts[line], lengths[line], 0, -1, static_cast<int16_t>(in.x1 + 10),
                            static_cast<int16_t>(in.y1 + 10 + k * height), 0, HELP_LEFT, 0, font, 0);
    }
    draw_page_number(in, page, pages);
  });
  return 0;
}
