/*
 * Tests loading, selecting, measuring, drawing and freeing fonts, using small font files that the
 * helpers build byte by byte. A test writes a file, loads it into the global font list and selects
 * it; measuring and drawing then use the selected font. Drawn text is read back from the headless
 * screen as rows of hex digits. The font list and the memory manager outlive a single test, so
 * TearDown empties the first and restores the second. Damaged files and missing expanded memory
 * must give a null handle, status 1 and an unchanged list.
 */
#include "gfx/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/ems.h"
#include "platform/headless/headless_machine.h"
#include "support/temp_dir.h"

namespace {

// One glyph for the file builders below. In a bitmap byte the highest bit is the leftmost pixel,
// so 0xA0 begins 101.
struct TestGlyph {
  uint8_t code;
  uint8_t width;
  std::vector<uint8_t> bitmap;  // height rows of ceil(width / 8) bytes
};

// Writes the number low byte first, as the font header and glyph table hold it. The string must
// already reach to at + 4.
void put_u32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}

// A proportional font file; glyph data start data_gap bytes after the table.
std::string proportional_font(uint8_t height, const std::vector<TestGlyph>& glyphs, uint32_t data_gap = 0) {
  std::string file(FONT_TABLE_END, '\0');
  // Byte 0 stays 0, which marks the font as proportional; a fixed-width file has its width there.
  file[1] = static_cast<char>(height);
  std::string data(data_gap, '\0');
  for (const TestGlyph& g : glyphs) {
    // After a 16-byte header come 5-byte entries, a width and then a 4-byte offset. The entry for
    // 'A', code 65, starts at 16 + 325 = 341.
    size_t entry = 16 + 5 * g.code;
    file[entry] = static_cast<char>(g.width);
    // The offset counts from the start of the file and is taken before the bitmap is appended, so
    // it points at the glyph's first byte.
    put_u32(file, entry + 1, FONT_TABLE_END + static_cast<uint32_t>(data.size()));
    data.append(g.bitmap.begin(), g.bitmap.end());
  }
  file += data;
  // The header holds the length of the whole file, so it is written after the data have been
  // added.
  put_u32(file, 2, static_cast<uint32_t>(file.size()));
  return file;
}

// A fixed-width font file, glyphs not given left empty.
std::string fixed_font(uint8_t width, uint8_t height, const std::vector<TestGlyph>& glyphs) {
  // The width is rounded up to whole bytes before the multiplication: 9 by 2 gives 2 x 2 = 4 bytes
  // a glyph.
  size_t glyph_bytes = (width + 7) / 8 * height;
  std::string file(2 + 256 * glyph_bytes, '\0');
  file[0] = static_cast<char>(width);
  file[1] = static_cast<char>(height);
  // Glyphs lie in code order without a table, so a bitmap must not be longer than glyph_bytes or
  // it would run into the next one.
  for (const TestGlyph& g : glyphs) std::memcpy(&file[2 + g.code * glyph_bytes], g.bitmap.data(), g.bitmap.size());
  return file;
}

// Height 3: A = 101/010/111, B = 11/00/01, space 2 wide and empty, W 10 wide (two
// bytes a row); every other code has width 0.
std::string small_font() {
  return proportional_font(3, {{'A', 3, {0xA0, 0x40, 0xE0}},
                               {'B', 2, {0xC0, 0x00, 0x40}},
                               {' ', 2, {0x00, 0x00, 0x00}},
                               {'W', 10, {0x80, 0x40, 0x00, 0x00, 0x7F, 0x80}}});
}

// Differs from the colours 1 and 2 used for most text, so a pixel painted in the background colour
// can be told from one not painted at all.
constexpr uint8_t kUntouched = 7;

class FontTest : public testing::Test {
 protected:
  // The drawing tests also call this between cases to get a clean screen. The selected font stays
  // selected through it.
  void SetUp() override {
    platform::install_headless();
    std::memset(platform::machine().display().pixels(), kUntouched, 640 * 480);
  }
  void TearDown() override {
    // Frees from the head until the list is empty. If a font cannot be freed, the assertion leaves
    // the loop, which would otherwise meet the same font for ever.
    while (FontHandle f = gfx_font_state.list_head.next) {
      int16_t status = -1;
      gfx_font_free(f, &status);
      ASSERT_EQ(status, 0);
    }
    // Comes after the freeing, because a font in expanded memory must give its pages back to the
    // manager that lent them.
    ems_install_manager(256, 4);
  }

  // Loads a font that is expected to be good. The checks do not stop the test, so a caller that
  // needs the handle may still have to test it for null.
  FontHandle load(const std::string& bytes, FontMemory memory = FontMemory::ORDINARY) {
    dir_.write("font.bin", bytes);
    int16_t status = -1;
    FontHandle f = gfx_font_load((dir_ / "font.bin").c_str(), memory, &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(f, nullptr);
    return f;
  }
  FontHandle load_selected(const std::string& bytes, FontMemory memory = FontMemory::ORDINARY) {
    FontHandle f = load(bytes, memory);
    int16_t status = -1;
    gfx_font_select(f, &status);
    EXPECT_EQ(status, 0);
    return f;
  }

  // Rows of the screen as hex digits of the colour indexes.
  static std::vector<std::string> picture(int x, int y, int w, int h) {
    std::vector<std::string> rows;
    for (int r = 0; r < h; ++r) {
      std::string row;
      for (int c = 0; c < w; ++c) row += "0123456789ABCDEF"[platform::machine().display().pixel(x + c, y + r) & 15];
      rows.push_back(row);
    }
    return rows;
  }

  testsupport::TempDir dir_;
};

TEST_F(FontTest, LoadsBothKindsIntoTheFontList) {
  uint16_t before = gfx_font_state.count;
  FontHandle p = load(small_font());
  FontHandle f = load(fixed_font(8, 14, {}));
  EXPECT_EQ(gfx_font_state.count, before + 2);
  EXPECT_EQ(p->fixed_width, 0);
  EXPECT_EQ(p->height, 3);
  // Counts the glyph data alone, without header and table: three bytes each for A, B and the space
  // and six for W, 15 in all.
  EXPECT_EQ(p->size, 3u + 3 + 3 + 6);
  ASSERT_NE(p->glyphs, nullptr);
  EXPECT_EQ(p->glyphs[uint8_t{'B'}].width, 2);
  // In the file the offset counts from the file's start; once loaded it counts from the first
  // glyph byte. A's three bytes come before B.
  EXPECT_EQ(uint32_t{p->glyphs[uint8_t{'B'}].offset}, 3u);  // relative to the glyph data (a packed field)
  EXPECT_EQ(f->fixed_width, 8);
  EXPECT_EQ(f->height, 14);
  EXPECT_EQ(f->size, 14u * 256);
  EXPECT_EQ(f->glyphs, nullptr);
  // Two header bytes and 256 glyphs of 14 bytes.
  EXPECT_EQ(fixed_font(8, 14, {}).size(), 3586u);
  // Fonts are added at the end of the list, so they stand in the order they were loaded. This
  // needs a list that was empty when the test began.
  EXPECT_EQ(gfx_font_state.list_head.next, p);
  EXPECT_EQ(p->next, f);
}

TEST_F(FontTest, LoadFailuresLeaveTheListAsItWas) {
  uint16_t before = gfx_font_state.count;
  std::string short_length = small_font();
  // Gives a length that ends one byte before the glyph table does.
  put_u32(short_length, 2, FONT_TABLE_END - 1);
  std::string huge = small_font();
  put_u32(huge, 2, 0xFFFFFFF0u);
  // The four files are an empty one, one that stops after its first byte, one whose stated length
  // is too short and one whose length is close to the 32-bit limit.
  for (const std::string& bytes : {std::string(), std::string("\x08"), short_length, huge}) {
    dir_.write("bad.bin", bytes);
    int16_t status = -1;
    EXPECT_EQ(gfx_font_load((dir_ / "bad.bin").c_str(), FontMemory::ORDINARY, &status), nullptr);
    EXPECT_EQ(status, 1);
  }
  int16_t status = -1;
  EXPECT_EQ(gfx_font_load((dir_ / "missing.14N").c_str(), FontMemory::ORDINARY, &status), nullptr);
  EXPECT_EQ(status, 1);
  // None of the five failures may leave a record in the list.
  EXPECT_EQ(gfx_font_state.count, before);
}

TEST_F(FontTest, MeasuresWithTheCurrentFont) {
  int16_t status = -1;
  // Without a font the width is 0 and the status 1.
  EXPECT_EQ(gfx_text_width("AB", 2, 0, &status), 0);  // nothing selected yet
  EXPECT_EQ(status, 1);

  load_selected(small_font());
  struct Case {
    const char* text;
    int16_t spacing;
    uint16_t width;
    int16_t status;
  };
  // Spacing counts between characters, not after the last: "A B W" is 19 wide with 4 gaps of 2, so
  // 27. A total of 0 is reported as status 1. Two characters of width 0 therefore fail without
  // spacing but give 4 with a spacing of 4.
  for (Case c :
       {Case{"", 3, 0, 1}, Case{"A", 5, 3, 0}, Case{"AB", 0, 5, 0}, Case{"AB", 1, 6, 0},
        Case{"A B W", 2, 3 + 2 + 2 + 2 + 10 + 4 * 2, 0}, Case{"\x01\x02", 0, 0, 1}, Case{"\x01\x02", 4, 4, 0}}) {
    status = -1;
    EXPECT_EQ(gfx_text_width(c.text, static_cast<int16_t>(std::strlen(c.text)), c.spacing, &status), c.width) << c.text;
    EXPECT_EQ(status, c.status) << c.text;
  }

  load_selected(fixed_font(9, 2, {}));
  EXPECT_EQ(gfx_text_width("xyz", 3, 2, &status), 9 * 3 + 2 * 2);
  // A single character has no gap, so the spacing of 7 adds nothing.
  EXPECT_EQ(gfx_text_width("x", 1, 7, &status), 9);
}

// Text drawn at y = 0 in fg 1 on bg 2 over a screen of 7s, columns 0 to 23.
struct DrawCase {
  const char* name;
  const char* text;
  int16_t x, spacing, justify, box_width;
  std::vector<std::string> rows;
};

// Right-justified text ends just before x: six columns at x = 20 fill 14 to 19. Centring halves
// box and text separately, so a box of 20 and a text of 5 start at 10 - 2 = 8, not at 7. Spreading
// "A B", 7 wide, over 17 adds 10 columns after the space, and B ends at column 17. With two runs
// of spaces the surplus is shared: 20 - 14 = 6 gives 3 to each, placed after the run's first
// space.
TEST_F(FontTest, DrawsEachJustification) {
  // clang-format off
  const std::vector<DrawCase> cases = {
      {"left", "AB", 2, 1, TEXT_LEFT, 0,
       {"771217117777777777777777", "772127227777777777777777", "771117217777777777777777"}},
      {"unknown justify is left", "AB", 2, 1, 9, 0,
       {"771217117777777777777777", "772127227777777777777777", "771117217777777777777777"}},
      {"right ends at x - 1", "AB", 20, 1, TEXT_RIGHT, 0,
       {"777777777777771217117777", "777777777777772127227777", "777777777777771117217777"}},
      {"centred: x + 21/2 - 6/2", "AB", 0, 1, TEXT_CENTRE, 21,
       {"777777712171177777777777", "777777721272277777777777", "777777711172177777777777"}},
      {"centred halves each width on its own: x + 20/2 - 5/2", "AB", 0, 0, TEXT_CENTRE, 20,
       {"777777771211177777777777", "777777772122277777777777", "777777771112177777777777"}},
      {"spread over the box", "A B", 1, 0, TEXT_SPREAD, 17,
       {"712122777777777711777777", "721222777777777722777777", "711122777777777721777777"}},
      {"spread in a box as wide as the text", "A B", 1, 0, TEXT_SPREAD, 7,
       {"712122117777777777777777", "721222227777777777777777", "711122217777777777777777"}},
      {"spread once per run of spaces", "A  B A", 0, 0, TEXT_SPREAD, 20,
       {"121227772211227771217777", "212227772222227772127777", "111227772221227771117777"}},
      {"spread of one word", "AB", 0, 0, TEXT_SPREAD, 20,
       {"121117777777777777777777", "212227777777777777777777", "111217777777777777777777"}},
      {"clipped at the left edge", "AB", -2, 0, TEXT_LEFT, 0,
       {"111777777777777777777777", "222777777777777777777777", "121777777777777777777777"}},
  };
  // clang-format on
  load_selected(small_font());
  // The columns added by spacing or spreading keep the screen's 7s. The background colour fills
  // just the glyphs' own cells, including that of a space.
  for (const DrawCase& c : cases) {
    // Repaints the screen, or the text of the previous case would show through.
    SetUp();
    int16_t status = -1;
    gfx_text_draw(c.text, static_cast<int16_t>(std::strlen(c.text)), 1, 2, c.x, 0, c.spacing, c.justify, c.box_width,
                  &status);
    EXPECT_EQ(status, 0) << c.name;
    EXPECT_EQ(picture(0, 0, 24, 3), c.rows) << c.name;
    // The font is 3 rows high, so the row below the text must be untouched.
    EXPECT_EQ(picture(0, 3, 24, 1), std::vector<std::string>{std::string(24, '7')}) << c.name;
  }
}

TEST_F(FontTest, WideGlyphsAndFixedWidthFonts) {
  load_selected(small_font());
  gfx_text_draw("W", 1, 15, 0, 100, 50, 0, TEXT_LEFT, 0, nullptr);
  // W takes two bytes a row: 0x80 0x40 lights columns 0 and 9, and 0x7F 0x80 lights columns 1 to
  // 8. The eleventh column lies past the glyph and stays 7.
  EXPECT_EQ(picture(100, 50, 11, 3), (std::vector<std::string>{"F00000000F7", "00000000007", "0FFFFFFFF07"}));

  load_selected(fixed_font(9, 2, {{'x', 9, {0xFF, 0x80, 0x80, 0x80}}, {'o', 9, {0x41, 0x00, 0x00, 0x80}}}));
  gfx_text_draw("xo", 2, 4, 5, 10, 20, 1, TEXT_LEFT, 0, nullptr);
  // The x fills columns 0 to 8 and the o columns 10 to 18. Column 9 is the spacing and column 19
  // lies past the text; both keep the 7.
  EXPECT_EQ(picture(10, 20, 20, 2), (std::vector<std::string>{"44444444475455555457", "45555555475555555547"}));
}

TEST_F(FontTest, TransparentColoursLeaveThePixelsBelow) {
  struct Case {
    int16_t fg, bg;
    std::vector<std::string> rows;
  };
  load_selected(small_font());
  // A colour whose low byte is 255 is transparent: -1, 255 and 0x1FF act alike. This holds for the
  // foreground too: with -1 on 15 the letter's own pixels keep the 7 and its gaps turn F.
  for (const Case& c : {Case{1, -1, {"1717", "7177", "1117"}}, Case{1, 255, {"1717", "7177", "1117"}},
                        Case{1, 0x1FF, {"1717", "7177", "1117"}}, Case{-1, 15, {"7F77", "F7F7", "7777"}},
                        Case{1, 15, {"1F17", "F1F7", "1117"}}}) {
    SetUp();
    gfx_text_draw("A", 1, c.fg, c.bg, 5, 5, 0, TEXT_LEFT, 0, nullptr);
    EXPECT_EQ(picture(5, 5, 4, 3), c.rows) << c.fg << " on " << c.bg;
  }
}

TEST_F(FontTest, ClipsAtEveryScreenEdge) {
  load_selected(small_font());
  gfx_text_draw("A", 1, 1, 2, 638, 478, 0, TEXT_LEFT, 0, nullptr);
  // Two of the three columns and two of the three rows fit on the screen.
  EXPECT_EQ(picture(638, 478, 2, 2), (std::vector<std::string>{"12", "21"}));
  gfx_text_draw("A", 1, 1, 2, 5, -2, 0, TEXT_LEFT, 0, nullptr);
  // With y = -2 just the last row of A, 111, is visible.
  EXPECT_EQ(picture(5, 0, 3, 1), (std::vector<std::string>{"111"}));
  gfx_text_draw("AAAA", 4, 1, 2, -32000, -32000, 0, TEXT_RIGHT, 0, nullptr);  // nowhere on screen
  // The last A would start at 32000 + 3 x 30003 = 122009, far beyond 16 bits. This call and the
  // one before have no picture to match: they need only return.
  gfx_text_draw("AAAA", 4, 1, 2, 32000, 32000, 30000, TEXT_LEFT, 0, nullptr);
}

TEST_F(FontTest, SelectionAndDrawingWithoutAFont) {
  FontHandle a = load(small_font());
  FontHandle b = load(fixed_font(8, 14, {}));
  int16_t status = -1;
  gfx_font_select(a, &status);
  // Selecting the current font again succeeds and keeps it.
  gfx_font_select(a, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(gfx_font_current(), a);
  gfx_font_select(b, &status);
  EXPECT_EQ(gfx_font_current(), b);

  // Selecting null reports a failure, yet it does take effect: the previous font is no longer
  // current.
  gfx_font_select(nullptr, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(gfx_font_current(), nullptr);
  gfx_text_draw("A", 1, 1, 2, 0, 0, 0, TEXT_LEFT, 0, &status);
  EXPECT_EQ(status, 1);
  gfx_text_draw("A", 0, 1, 2, 0, 0, 0, TEXT_LEFT, 0, &status);  // len 0 is no failure
  EXPECT_EQ(status, 0);
  // Neither draw call may have painted anything, not even a background.
  EXPECT_EQ(picture(0, 0, 8, 3), std::vector<std::string>(3, std::string(8, '7')));
}

TEST_F(FontTest, FreeingUnlinksAndClearsTheCurrentFont) {
  FontHandle a = load(small_font());
  FontHandle b = load(small_font());
  FontHandle c = load(small_font());
  uint16_t before = gfx_font_state.count;
  int16_t status = -1;
  gfx_font_select(a, &status);
  // Frees the middle of three fonts while another one is selected. The handle b must not be used
  // after this.
  gfx_font_free(b, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(gfx_font_current(), nullptr);  // whichever font is freed
  EXPECT_EQ(gfx_font_state.count, before - 1);
  // The neighbours are linked to each other once b is gone.
  EXPECT_EQ(a->next, c);

  FontRecord stranger{};
  // A record that is not in the list is refused and the count stays as it was, as it does for
  // null.
  gfx_font_free(&stranger, &status);
  EXPECT_EQ(status, 1);
  gfx_font_free(nullptr, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(gfx_font_state.count, before - 1);
}

TEST_F(FontTest, FontsInExpandedMemoryDrawLikeOrdinaryOnes) {
  ems_install_manager(16, 4);
  // A glyph past the first three pages: the copy must come back page by page.
  std::string bytes = proportional_font(3, {{'A', 3, {0xA0, 0x40, 0xE0}}}, 3 * EMS_PAGE_SIZE + 100);
  // The glyph data are 3 pages, 100 bytes and the 3 bytes of A, so the font needs 4 pages and A
  // lies in the last of them.
  FontHandle f = load(bytes, FontMemory::EXPANDED);
  ASSERT_NE(f, nullptr);
  // A font in expanded memory has no ordinary data pointer.
  EXPECT_EQ(f->data, nullptr);
  EXPECT_EQ(ems_free_pages(), 12);

  int16_t status = -1;
  // Drawing needs the glyph data within reach, so selecting the font is the step that fetches them
  // from expanded memory and can fail.
  gfx_font_select(f, &status);
  ASSERT_EQ(status, 0);
  gfx_text_draw("A", 1, 1, 2, 5, 5, 0, TEXT_LEFT, 0, nullptr);
  EXPECT_EQ(picture(5, 5, 3, 3), (std::vector<std::string>{"121", "212", "111"}));

  gfx_font_free(f, &status);
  EXPECT_EQ(status, 0);
  // All 4 pages are back with the manager.
  EXPECT_EQ(ems_free_pages(), 16);
}

TEST_F(FontTest, ExpandedMemoryThatIsNotThereFailsTheLoad) {
  uint16_t before = gfx_font_state.count;
  // Two full pages and three bytes make this font need 3 pages.
  std::string bytes = proportional_font(3, {{'A', 3, {0xA0, 0x40, 0xE0}}}, 2 * EMS_PAGE_SIZE);
  dir_.write("font.bin", bytes);
  int16_t status = -1;
  // No manager at all, too few pages, and enough pages but no physical page 1 to use as a window.
  // The plus signs turn the lambdas into plain function pointers, so the list has one element
  // type.
  for (auto manager :
       {+[] { ems_remove_manager(); }, +[] { ems_install_manager(2, 4); }, +[] { ems_install_manager(16, 1); }}) {
    manager();
    EXPECT_EQ(gfx_font_load((dir_ / "font.bin").c_str(), FontMemory::EXPANDED, &status), nullptr);
    EXPECT_EQ(status, 1);
  }
  EXPECT_EQ(gfx_font_state.count, before);
  ems_install_manager(4, 4);
  EXPECT_NE(gfx_font_load((dir_ / "font.bin").c_str(), FontMemory::EXPANDED, &status), nullptr);
  // With 4 pages the same file loads and leaves one free, so the failures above were due to the
  // memory and not to the file.
  EXPECT_EQ(ems_free_pages(), 1);
}

TEST_F(FontTest, ExpandedMemoryLostWhileSelectedLeavesNoFont) {
  FontHandle f = load(small_font(), FontMemory::EXPANDED);
  ASSERT_NE(f, nullptr);
  int16_t status = -1;
  ems_install_manager(16, 4);  // the font's handle is gone
  // The record still holds the old handle, which the new manager does not know, so the data cannot
  // be fetched and no font becomes current.
  gfx_font_select(f, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(gfx_font_current(), nullptr);
  EXPECT_EQ(gfx_text_width("A", 1, 0, &status), 0);
  gfx_font_free(f, &status);  // its expanded memory cannot be released: it stays listed
  EXPECT_EQ(status, 1);
  EXPECT_EQ(gfx_font_state.list_head.next, f);
  f->data = static_cast<uint8_t*>(std::calloc(1, 1));  // let TearDown free it
}

// A damaged font is refused (start-up then names the file) rather than drawing blank
// or partial glyphs: a header cut or of no rows, data shorter than the header says, a
// glyph outside the data, something other than a file.
TEST_F(FontTest, DamagedFontsAreRefused) {
  // Gives the place of a glyph's offset field, one byte after its width: 342 for 'A'.
  auto entry = [](uint8_t code) { return 16 + 5 * code + 1; };
  const std::string font = small_font();
  const std::string fixed = fixed_font(8, 2, {{'a', 8, {0xFF, 0x81}}});
  // Takes the bytes by value, so the good font stays intact for the next case.
  auto with = [](std::string bytes, size_t at, uint32_t v) {
    put_u32(bytes, at, v);
    return bytes;
  };
  // Replaces both the width and the offset of one glyph, leaving the rest of the file valid.
  auto glyph = [&](uint8_t code, uint8_t width, uint32_t offset) {
    std::string bytes = with(font, entry(code), offset);
    bytes[entry(code) - 1] = static_cast<char>(width);
    return bytes;
  };
  std::string no_rows = font;
  no_rows[1] = 0;
  const struct {
    const char* what;
    // Each case damages one thing in a font that otherwise loads. In the last, W at 17 wide needs
    // 3 bytes for each of 3 rows, so from offset 9 it would end at 18, past the 15 bytes of data.
    std::string bytes;
    // clang-format off
  } cases[] = {
      {"glyph table cut", font.substr(0, 16 + 5 * 'B' + 1)},
      {"data cut", font.substr(0, font.size() - 2)},
      {"length past the file", with(font, 2, static_cast<uint32_t>(font.size() + 1000))},
      {"no rows", no_rows},
      {"fixed-width data cut", fixed.substr(0, fixed.size() - 1)},
      {"fixed-width of no rows", std::string("\x08\x00", 2)},
      {"glyph far past the end", glyph('C', 8, 0xFFFFFFFFu)},
      {"glyph into the header", glyph('A', 3, 4)},
      {"glyph rows past the data", glyph('W', 17, FONT_TABLE_END + 9)},  // three bytes a row from W's place
  };
  // clang-format on
  for (const auto& c : cases) {
    dir_.write("bad.bin", c.bytes);
    int16_t status = -1;
    EXPECT_EQ(gfx_font_load((dir_ / "bad.bin").c_str(), FontMemory::ORDINARY, &status), nullptr) << c.what;
    EXPECT_EQ(status, 1) << c.what;
  }
  int16_t status = -1;
  EXPECT_EQ(gfx_font_load(dir_.path().c_str(), FontMemory::ORDINARY, &status), nullptr) << "a folder";
  // Reading /dev/zero never reaches an end, so the loader must give up by itself for this test to
  // finish.
  EXPECT_EQ(gfx_font_load("/dev/zero", FontMemory::ORDINARY, &status), nullptr) << "an endless device";
  EXPECT_EQ(status, 1);
  // Trailing bytes past what the header says are no damage.
  load(font + "tail");
  // The fixed-width font accepts extra bytes as the proportional one does, though its header holds
  // no length: its size follows from width and height.
  load(fixed + "tail");
}

}  // namespace
