/*
 * Draws help pages: titles with a drop shadow, and body text whose lines may carry layout commands
 * and inline marks. A page's lines are walked in order; a command line changes the layout for the
 * lines after it, and any other line goes to the marked-line routine, which cuts it into text and
 * marks and then draws from left to right. The page routines find their page through
 * help_require_page, so an unknown id ends in the fatal report.
 */
#include <cstring>

#include "base/app_globals.h"
#include "util/strings.h"
#include "text/help_internal.h"
#include "ui_types/toolkit_types.h"
#include "util/numbers.h"

namespace {

constexpr int kMaxPieces = 50;

void select(FontHandle font) {
  int16_t status = 0;
  gfx_font_select(font, &status);
}

void draw(const char* text, int len, int16_t fg, int16_t bg, int x, int y) {
  int16_t status = 0;
  gfx_text_draw(text, static_cast<int16_t>(len), fg, bg, static_cast<int16_t>(x), static_cast<int16_t>(y), 0, TEXT_LEFT,
                0, &status);
}

// A mark is '#', H or T, and three digits, wholly inside the text.
bool mark_at(const char* text, int length, int i) {
  // The length test comes first, so the four characters after '#' are read only when they lie
  // inside the text.
  return i + 5 <= length && text[i] == '#' && (text[i + 1] == 'H' || text[i + 1] == 'T') &&
         util_is_digit(text[i + 2]) && util_is_digit(text[i + 3]) && util_is_digit(text[i + 4]);
}

struct Piece {
  int start, length;
  char mark;  // 0 for text, else 'H' or 'T'
  int value;
};

}  // namespace

// The first letter is set apart, its face ending against x = 86 whatever its width: at 40 pixels
// wide it starts at 46, with its shadow at 48. The remaining letters run on from x = 89, 3 pixels
// apart, each drawn over a shadow 2 pixels right and down.
void help_draw_heading(PageId id) {
  const char* title = Help.page_titles[help_require_page(id)];
  if (!title || title[0] == '\0') return;
  select(FontSlots[FONT_TIMES_73]);
  int w = help_width(title, 1);
  draw(title, 1, 0, -1, 88 - w, 9);
  draw(title, 1, 10, -1, 86 - w, 7);
  int x = 89;
  for (const char* c = title + 1; *c; ++c) {
    draw(c, 1, 14, -1, x + 2, 9);
    draw(c, 1, 12, -1, x, 7);
    x += help_width(c, 1) + 3;
  }
}

void help_draw_box_title(PageId id, const Panel& panel, FontHandle font, int16_t dy, int16_t colour) {
  const char* title = Help.page_titles[help_require_page(id)];
  if (!title || title[0] == '\0') return;
  select(font);
  int16_t status = 0;
  auto len = static_cast<int16_t>(std::strlen(title));
  // Both edges belong to the panel, hence the 1: x1 = 10 and x2 = 109 give 100. Shadow and face
  // are centred in the same width, so they stay exactly one pixel apart.
  auto width = static_cast<int16_t>(panel.rect.x2 - panel.rect.x1 + 1);
  gfx_text_draw(title, len, 0, -1, static_cast<int16_t>(panel.rect.x1 + 1),
                static_cast<int16_t>(panel.rect.y1 + dy + 1), 0, TEXT_CENTRE, width, &status);
  gfx_text_draw(title, len, colour, -1, panel.rect.x1, static_cast<int16_t>(panel.rect.y1 + dy), 0, TEXT_CENTRE, width,
                &status);
}

int16_t help_draw_page_text(PageId id, FontHandle font, int16_t x, int16_t y, int16_t indent, int16_t width,
                            int16_t line_gap, int16_t colour, int16_t background, int16_t shadow,
                            int16_t initial_mode) {
  int page = help_require_page(id);
  select(font);
  int16_t mode = initial_mode;
  int line_y = y;
  for (int i = 0; i < Help.body_line_count[page]; ++i) {
    const char* line = Help.body_lines[Help.first_body_line[page] + i];
    auto len = static_cast<int16_t>(std::strlen(line));
    // Only a command of exactly five characters carries a number: "#C200" centres and sets the
    // width to 200, "#L015" aligns left with an indent of 15. At other lengths the mode changes
    // and the earlier width or indent stays. Command lines draw nothing and take no vertical
    // space.
    bool command_length = len == 5;
    if (std::strncmp(line, "#C", 2) == 0) {
      mode = HELP_CENTRED;
      if (command_length) width = util_atoi_n(line + 2, 3);
    } else if (std::strncmp(line, "#L", 2) == 0) {
      mode = HELP_LEFT;
      if (command_length) indent = util_atoi_n(line + 2, 3);
    } else {
      auto at_x = static_cast<int16_t>(mode == HELP_LEFT ? x + indent : x);
      help_draw_marked_line(line, len, colour, background, at_x, static_cast<int16_t>(line_y), 0, mode, width, font,
                            shadow);
      line_y += help_font_height(font) + line_gap;
    }
  }
  // Counts command lines too, so this can exceed the number of lines drawn.
  return static_cast<int16_t>(Help.body_line_count[page]);
}

void help_draw_page_body(PageId id, const Rect& rect, int16_t y_offset) {
  help_draw_page_text(id, FontSlots[FONT_HELVB_22], rect.x1, static_cast<int16_t>(rect.y1 + y_offset), 10,
                      static_cast<int16_t>(rect.x2 - rect.x1 + 1), 2, 12, -1, 0, HELP_CENTRED);
}

void help_draw_marked_line(const char* text, int16_t length, int16_t colour, int16_t background, int16_t x, int16_t y,
                           int16_t spacing, int16_t justify, int16_t box_width, FontHandle font, int16_t shadow) {
  if (!text || length <= 0) return;
  select(font);
  int16_t status = 0;
  int whole = gfx_text_width(text, length, spacing, &status);
  int start_x = x;
  // For right alignment x is the last pixel covered: x = 100 and a width of 40 start at 61.
  if (justify == HELP_RIGHT) start_x = x - whole + 1;
  if (justify == HELP_CENTRED) start_x = x + (box_width - whole) / 2;

  Piece pieces[kMaxPieces];
  int count = 0;
  int text_start = 0;
  auto add = [&](Piece p) {
    if (count < kMaxPieces) pieces[count++] = p;  // pieces past the table are dropped
  };
  for (int i = 0; i < length;) {
    if (!mark_at(text, length, i)) {
      ++i;
      continue;
    }
    // "AB#H012CD" becomes three pieces: text at 0 of length 2, an 'H' mark of value 12, and text
    // at 7 of length 2.
    if (i > text_start) add({text_start, i - text_start, 0, 0});
    add({i, 5, text[i + 1], util_atoi_n(text + i + 2, 3)});
    i += 5;
    text_start = i;
  }
  if (length > text_start) add({text_start, length - text_start, 0, 0});

  int cx = start_x;
  // A colour set by an 'H' mark lasts to the end of this line; the next call starts from its own
  // colour again.
  int16_t current = colour;
  for (int p = 0; p < count; ++p) {
    const Piece& piece = pieces[p];
    if (piece.mark == 'H') {
      current = static_cast<int16_t>(piece.value);
    } else if (piece.mark == 'T') {
      // Tab stops count from the start of the line and never move back: with start_x 20, a value
      // of 50 leads to 70, but a cx already at 80 stays.
      if (start_x + piece.value > cx) cx = start_x + piece.value;
    } else {
      const char* s = text + piece.start;
      auto len = static_cast<int16_t>(piece.length);
      // The shadow goes first so that the text covers it where they overlap.
      if (shadow != 0)
        gfx_text_draw(s, len, 0, -1, static_cast<int16_t>(cx + shadow), static_cast<int16_t>(y + shadow), spacing,
                      TEXT_LEFT, 0, &status);
      gfx_text_draw(s, len, current, background, static_cast<int16_t>(cx), y, spacing, TEXT_LEFT, 0, &status);
      cx += gfx_text_width(s, len, spacing, &status);
    }
  }
}
