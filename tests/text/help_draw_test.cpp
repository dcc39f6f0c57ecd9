/*
 * Checks the drawing and wrapping of help text. Drawn text is read back as pixels, one character
 * for each colour number, and since the test glyphs are solid blocks of known width, the expected
 * row follows from the letters. Many rows take in a pixel of background beside the text, so that
 * text shifted by one pixel fails.
 */
#include <cstring>
#include <string>

#include "base/app_globals.h"
#include "text/help_test_support.h"
#include "ui/furniture.h"

namespace {

constexpr int W = testsupport::kTestGlyphWidth;

// A row as row() shows it: the pixels before, n pixels of one colour, the pixels after.
std::string pixel_run(const char* before, int n, char colour, const char* after) {
  std::string s = before;
  s.append(static_cast<size_t>(n), colour);
  return s += after;
}

// Draws in colour 7, so text without a colour mark reads back as '7'.
void marked(const char* text, int16_t x, int16_t y, int16_t justify = HELP_LEFT, int16_t box = 0, int16_t shadow = 0) {
  help_draw_marked_line(text, static_cast<int16_t>(std::strlen(text)), 7, -1, x, y, 0, justify, box,
                        FontSlots[FONT_DIALOG_13], shadow);
}

TEST_F(HelpTest, TabAndColourMarks) {
  // The tab counts from the line's x: 10 + 200 = 210 is where "new" starts, in colour 4. The marks
  // themselves take no room, so background follows right after the 5 letters of "Price".
  marked("Price#T200#H004new", 10, 100);
  EXPECT_EQ(row(10, 100, 5 * W + 1), std::string(5 * W, '7') + "0");
  EXPECT_EQ(row(210 - 1, 100, 3 * W + 2), pixel_run("0", 3 * W, '4', "0"));
  // A tab to a position already passed moves nothing.
  marked("abcdef#T003g", 10, 150);
  // "abcdef" already reaches 36 pixels, past the tab at 3, so g follows directly and 7 glyphs
  // stand in one block.
  EXPECT_EQ(row(10, 150, 7 * W + 1), std::string(7 * W, '7') + "0");
}

TEST_F(HelpTest, MarksCutShortOrNotDigitsAreText) {
  marked("ab#H01", 10, 100);  // the mark would end past the line
  // Digits have widths of their own: four glyphs of 6 pixels, then 4 for '0' and 5 for '1', make
  // 33.
  int width = testsupport::test_text_width("ab#H01");
  EXPECT_EQ(row(10, 100, width + 1), std::string(width, '7') + "0");
  marked("#Hello", 10, 150);
  EXPECT_EQ(row(10, 150, 6 * W + 1), std::string(6 * W, '7') + "0");
}

TEST_F(HelpTest, JustifyAndShadow) {
  marked("abc", 100, 100, HELP_RIGHT);  // ends at x
  // The ink covers 83 to 100, x itself included, so the row begins one pixel earlier at 82.
  EXPECT_EQ(row(100 - 3 * W, 100, 3 * W + 2), pixel_run("0", 3 * W, '7', "0"));
  marked("ab", 300, 150, HELP_CENTRED, 101);  // (101 - 12) / 2 = 44
  EXPECT_EQ(row(300 + 43, 150, 2 * W + 2), pixel_run("0", 2 * W, '7', "0"));
  // The shadow is colour 0 like the empty screen, so it can only be seen on a ground filled with
  // another colour.
  ui_fill_rect(Rect{390, 190, 450, 250}, 15);
  marked("a", 400, 200, HELP_LEFT, 0, 2);
  int h = FontSlots[FONT_DIALOG_13]->height;
  EXPECT_EQ(row(400, 200 + h - 1, W + 3), std::string(W, '7') + "00F");   // shadow 2 right
  EXPECT_EQ(row(400, 200 + h + 1, W + 3), pixel_run("FF", W, '0', "F"));  // and 2 down
  EXPECT_EQ(row(400, 199, W), std::string(W, 'F'));
}

TEST_F(HelpTest, CentredAndLeftModesOfPageText) {
  load_help("2000\nT\n#C300\nab\n#L020\ncd\n#L\nef\n#C\ngh\n$$$$\n");
  FontHandle f = FontSlots[FONT_DIALOG_13];
  int16_t n = help_draw_page_text("2000", f, 100, 50, 10, 200, 3, 9, -1, 0, HELP_LEFT);
  // The count takes in the four mark lines as well as the four text lines, though the marks use no
  // height: the texts stand one step apart.
  EXPECT_EQ(n, 8);
  int step = f->height + 3;
  // (300 - 12) / 2 = 144, so the text starts at x 244 and 243 is still background.
  EXPECT_EQ(px(100 + (300 - 2 * W) / 2, 50), 9);  // centred in the 300-pixel box
  EXPECT_EQ(px(100 + (300 - 2 * W) / 2 - 1, 50), 0);
  EXPECT_EQ(px(120, 50 + step), 9);  // left, indent 20
  EXPECT_EQ(px(119, 50 + step), 0);
  EXPECT_EQ(px(120, 50 + 2 * step), 9);                      // "#L" alone keeps the indent
  EXPECT_EQ(px(100 + (300 - 2 * W) / 2, 50 + 3 * step), 9);  // "#C" alone keeps the width
}

TEST_F(HelpTest, EmptyPageBodyDrawsNothing) {
  load_help("1001\nTitle only\n$$$$\n");
  EXPECT_EQ(help_draw_page_text("1001", FontSlots[FONT_DIALOG_13], 0, 0, 0, 640, 0, 15, -1, 0, HELP_LEFT), 0);
  // Every seventh row is enough, since the lowest test font is 13 pixels high and a solid glyph
  // would cross one of them.
  for (int y = 0; y < 480; y += 7) EXPECT_EQ(row(0, y, 640), std::string(640, '0'));
}

TEST_F(HelpTest, HeadingHasALargeInitialAndShadowedLetters) {
  load_help("0100\nABC\n$$$$\n");
  help_draw_heading("0100");
  int h = FontSlots[FONT_TIMES_73]->height;
  // The row runs from 79 to 86, with the 6 pixels of the initial at 80 to 85.
  EXPECT_EQ(row(86 - W - 1, 7, W + 2), pixel_run("0", W, 'A', "0"));  // first letter ends at 85
  EXPECT_EQ(px(87, 9 + h - 1), 0);                                    // its shadow: black
  EXPECT_EQ(row(89, 7, W), std::string(W, 'C'));
  EXPECT_EQ(row(91 + W - 2, 9 + h - 1, 2), "EE");  // shadow 2 right and down
  // The second letter starts at 89 + 6 + 3 = 98. Row 7 lies above the shadows, which begin at 9,
  // so the gap at 97 reads as background.
  EXPECT_EQ(px(89 + W + 3, 7), 12);                // next letter 3 pixels on
  EXPECT_EQ(px(89 + W + 2, 7), 0);
}

TEST_F(HelpTest, WrapText) {
  struct Case {
    const char* text;
    int chars_wide;
    std::vector<std::string> lines;
  };
  // A space at the break stays when it fits: at 7 glyphs the line is "aaaa " with its space, but
  // at 9 "aaaa bbbb" fills the line and the next space belongs to no line. Further spaces are
  // skipped, and a word wider than the line is cut at the width.
  const Case cases[] = {
      {"aaaa bbbb cccc", 9, {"aaaa bbbb", "cccc"}},
      {"aaaa bbbb cccc", 7, {"aaaa ", "bbbb ", "cccc"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"short", 40, {"short"}},
      {"one   two", 4, {"one ", "two"}},
  };
  for (const Case& c : cases) {
    int16_t starts[20], lengths[20], n = 0;
    help_wrap_text(c.text, static_cast<int16_t>(std::strlen(c.text)), FontSlots[FONT_DIALOG_16],
                   static_cast<int16_t>(c.chars_wide * W), starts, lengths, &n, 20);
    std::vector<std::string> got;
    // Lines come back as offsets and lengths into the text, not as terminated strings.
    for (int i = 0; i < n; ++i) got.emplace_back(c.text + starts[i], lengths[i]);
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

TEST_F(HelpTest, WrapTwoLinesAndFit) {
  struct Case {
    const char* text;
    int chars_wide;
    const char *first, *second;
  };
  // Here the space at the break is dropped even where it would fit: "Hello world" is 11 glyphs of
  // 12. What does not fit the second line is lost, as with the letters from q on.
  const Case cases[] = {
      {"", 10, "", ""},
      {"fits here", 10, "fits here", ""},
      {"Hello world again", 12, "Hello world", "again"},
      {"aaaa bbbbbbbbbbbbbbbbbbbb", 8, "aaaa", "bbbbbbbb"},
      {"abcdefghijklmnopqrstuvwxyz", 8, "abcdefgh", "ijklmnop"},
      {" abcdefghijkl", 8, "", "abcdefgh"},  // the only space is the first character
  };
  // A font other than the one passed in is selected, so the last check can tell whether it was
  // restored.
  gfx_font_select(FontSlots[FONT_HELVB_28], nullptr);
  for (const Case& c : cases) {
    char first[64], second[64];
    help_wrap_two_lines(c.text, FontSlots[FONT_DIALOG_16], static_cast<int16_t>(c.chars_wide * W), first, second);
    EXPECT_STREQ(first, c.first) << c.text;
    EXPECT_STREQ(second, c.second) << c.text;
  }
  char out[16];
  // Whole glyphs only are kept, and trailing spaces go even when there is room: 12 pixels give
  // "ab", 118 give "abc", and 5 cannot hold one letter.
  help_fit_text("abc   ", 6, FontSlots[FONT_DIALOG_16], 2 * W, out);
  EXPECT_STREQ(out, "ab");
  help_fit_text("abc   ", 6, FontSlots[FONT_DIALOG_16], 3 * W + 100, out);
  EXPECT_STREQ(out, "abc");
  help_fit_text("abc", 3, FontSlots[FONT_DIALOG_16], W - 1, out);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(gfx_font_current(), FontSlots[FONT_HELVB_28]);  // the caller's font is back
}

}  // namespace
