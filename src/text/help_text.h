// The help text file: every running text of the screens, in pages with an id, a title
// and body lines. Titles make the screens' headings, bodies their introductions, and
// runs of consecutive ids the paged help and information documents.
#pragma once

#include <cstdint>

#include "gfx/driver.h"
#include "gfx/font.h"
#include "ui_types/toolkit_types.h"

// The text id of a page, four digits by convention ("9010").
using PageId = const char*;

inline constexpr int HELP_POOL_SIZE = 30000;
inline constexpr int HELP_MAX_PAGES = 150;
inline constexpr int HELP_MAX_BODY_LINES = 1500;
inline constexpr int HELP_MAX_LINE = 999;

struct HelpText {
  char* pool;  // every id, title and body line with its terminator
  uint16_t pool_used;
  uint16_t page_count;
  char* page_ids[HELP_MAX_PAGES];
  char* page_titles[HELP_MAX_PAGES];
  uint16_t first_body_line[HELP_MAX_PAGES];
  uint16_t body_line_count[HELP_MAX_PAGES];
  char* body_lines[HELP_MAX_BODY_LINES];  // all pages' body lines in file order
  uint16_t body_line_total;
};
extern HelpText Help;

// Alignment of body lines and marked lines.
constexpr int16_t HELP_LEFT = 0;
constexpr int16_t HELP_RIGHT = 1;
constexpr int16_t HELP_CENTRED = 2;

// Builds Help from the file (through app_data_path). Each page is an id line, a title
// line, body lines, and a line beginning "$$$$" (or the end of the file). Fatal 1091
// when the file cannot be opened, 1000 without memory, 1092 when the 30000-byte pool is
// full, 1093 on a 151st page, 1094 on a 1501st body line.
void help_load_text(const char* file_name);

// Title of the first page whose id equals id, letter case ignored; null when none.
void help_page_title(PageId id, const char** title);
// The page's first body line (index into Help.body_lines) and count; first is -1 when
// there is no such page.
void help_page_lines(PageId id, int16_t* first, int16_t* count);

// Every drawing routine below ends the program with fatal 1095 ("  Page id is [%s]")
// when the page does not exist.

// The page title as the screen's large heading, in TIMES.73P.
void help_draw_heading(PageId id);
// The page title centred across the panel's width, dy below its top, with a black
// shadow one pixel down and right.
void help_draw_box_title(PageId id, const Panel& panel, FontHandle font, int16_t dy, int16_t colour);
// The page body with its markup: "#C" lines centre (a 5-character "#Cnnn" sets the box
// width), "#L" lines align left ("#Lnnn" sets the indent); neither is drawn. Returns
// the page's body line count.
int16_t help_draw_page_text(PageId id, FontHandle font, int16_t x, int16_t y, int16_t indent, int16_t width,
                            int16_t line_gap, int16_t colour, int16_t background, int16_t shadow, int16_t initial_mode);
// A screen's introductory text: HELVB.22P, colour 12, centred across the rectangle,
// from y_offset below its top.
void help_draw_page_body(PageId id, const Rect& rect, int16_t y_offset);
// One line with inline marks "#Hnnn" (colour nnn from here on) and "#Tnnn" (move to nnn
// pixels after the line's start unless already further right). justify: 0 left at x,
// 1 ending at x, 2 centred in box_width from x. A shadow s > 0 draws each text piece
// first in black s pixels down and right.
void help_draw_marked_line(const char* text, int16_t length, int16_t colour, int16_t background, int16_t x, int16_t y,
                           int16_t spacing, int16_t justify, int16_t box_width, FontHandle font, int16_t shadow);

// Word-wraps length characters of text to lines of at most width pixels: line i is
// starts[i], lengths[i]. At most max_lines lines are made. The current font is kept.
void help_wrap_text(const char* text, int16_t length, FontHandle font, int16_t width, int16_t* starts, int16_t* lengths,
                    int16_t* line_count, int16_t max_lines);
// Splits text over two lines of at most width pixels for two-line fields; first and
// second must hold the text's length + 1 bytes. The current font is kept.
void help_wrap_two_lines(const char* text, FontHandle font, int16_t width, char* first, char* second);
// The longest beginning of the field, less trailing spaces, that fits in width pixels
// (output: length + 1 bytes; empty when not one character fits). The current font is kept.
void help_fit_text(const char* field, int16_t length, FontHandle font, int16_t width, char* output);
