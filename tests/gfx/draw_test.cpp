// RECOLOUR, DRAW_LINE and COPY_PAGE.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "gfx/driver_state.h"
#include "gfx_fixture.h"

namespace {

using DrawTest = GfxTest;
using Pixels = std::vector<uint8_t>;

// Copies the pixels by value, so the result stays as it was while later calls draw on the page.
Pixels page_copy(int page) { return Pixels(gfx_page_pixels(page), gfx_page_pixels(page) + GFX_PAGE_PIXELS); }

// A page full of a pattern no two neighbouring rows or columns share.
void pattern(int page, int seed) {
  // The seed shifts every pixel by the same amount, so two pages whose seeds differ by 1 to 15
  // differ at every pixel. The transition tests depend on that to notice a pixel that was not
  // copied.
  uint8_t* p = gfx_page_pixels(page);
  // With seed 0, pixel (1,0) is 7 and pixel (0,1) is 3. As 7 is odd, any 16 neighbouring pixels in
  // a row hold all 16 colours.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) p[y * 640 + x] = static_cast<uint8_t>((x * 7 + y * 3 + seed) % 16);
}

TEST_F(DrawTest, RecolourReplacesOnlyTheOldColourInsideTheArea) {
  graphics(1);
  pattern(1, 0);
  // The corners are inclusive: 20 columns by 10 rows. Pixel (10,10) holds (70 + 30) % 16 = 4, so
  // the old colour does occur in the area, at its very corner.
  ASSERT_EQ(set_area(1, {10, 10, 29, 19}), 0);
  Pixels before = page_copy(1);
  // Replacing a colour by itself succeeds and changes nothing.
  int16_t page = 1, old_colour = 4, new_colour = 4;
  EXPECT_EQ(call(RECOLOUR, &page, &old_colour, &new_colour), 0);
  EXPECT_EQ(page_copy(1), before);
  // No pixel can hold colour 16. As the old colour it is accepted with status 0 and simply matches
  // nothing.
  old_colour = 16, new_colour = 0;
  EXPECT_EQ(call(RECOLOUR, &page, &old_colour, &new_colour), 0);
  EXPECT_EQ(page_copy(1), before);

  old_colour = 4, new_colour = 9;
  EXPECT_EQ(call(RECOLOUR, &page, &old_colour, &new_colour), 0);
  // This points at the live page, while "before" is the copy taken ahead of the calls.
  const uint8_t* p = gfx_page_pixels(1);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      bool inside = x >= 10 && x <= 29 && y >= 10 && y <= 19;
      uint8_t was = before[y * 640 + x];
      // Checks both halves of the rule: a 4 inside the area becomes 9, and a 4 outside it stays 4.
      ASSERT_EQ(p[y * 640 + x], inside && was == 4 ? 9 : was) << x << "," << y;
    }

  // A page number above 2 and a page that was not reserved give the same status.
  page = 3;
  EXPECT_EQ(call(RECOLOUR, &page, &old_colour, &new_colour), 1402);
  graphics(0);
  page = 1;
  EXPECT_EQ(call(RECOLOUR, &page, &old_colour, &new_colour), 1402);
}

// Draws one line in colour 12 on page 0 and returns the coordinates of the lit pixels. A graphics
// mode must already be set. The result is a set, so two lines compare equal whichever end was
// drawn first.
std::set<std::pair<int, int>> draw_line(GfxTest& t, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Clears the page first, or pixels of the previous line would be counted with this one.
  std::fill_n(gfx_page_pixels(0), GFX_PAGE_PIXELS, 0);
  int16_t colour = 12;
  int16_t ends[4] = {x1, y1, x2, y2};
  int16_t op = DRAW_LINE, status = -1;
  gfx_driver_call(&op, &colour, ends, nullptr, nullptr, &status);
  EXPECT_EQ(status, 0);
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (t.pixel(x, y) == 12) lit.insert({x, y});
  return lit;
}

TEST_F(DrawTest, LinesHaveTheLongerSpanPlusOnePixelsAndAreTheSameBothWays) {
  graphics();
  // The cases cover a single point, an exact diagonal, shallow and steep slopes, a line from
  // corner to corner, and vertical and horizontal lines.
  struct Case {
    int16_t x1, y1, x2, y2;
  } cases[] = {{0, 0, 0, 0},     {0, 0, 10, 10},  {3, 5, 40, 9},  {100, 7, 90, 300},
               {639, 0, 0, 479}, {20, 30, 20, 5}, {5, 8, 600, 8}, {1, 1, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    auto forward = draw_line(*this, c.x1, c.y1, c.x2, c.y2);
    auto backward = draw_line(*this, c.x2, c.y2, c.x1, c.y1);
    EXPECT_EQ(forward, backward);
    // For (3,5) to (40,9) the spans are 37 and 4, so 38 pixels must be lit: one per column, with
    // both ends included.
    size_t longer = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
    EXPECT_EQ(forward.size(), longer);
    EXPECT_TRUE(forward.count({c.x1, c.y1}));
    EXPECT_TRUE(forward.count({c.x2, c.y2}));
  }
}

TEST_F(DrawTest, LineStatuses) {
  graphics();
  // 1202 answers a colour above 15 and 1203 an end point off the screen, whether past the far edge
  // or negative. Such a line is refused, not clipped.
  struct Case {
    int16_t colour, x1, y1, x2, y2, status;
  } cases[] = {{16, 0, 0, 1, 1, 1202},
               {1, 0, 0, 640, 1, 1203},
               {1, 0, 480, 1, 1, 1203},
               {1, -1, 0, 1, 1, 1203},
               {1, 0, 0, 1, -5, 1203}};
  for (const Case& c : cases) {
    int16_t colour = c.colour, ends[4] = {c.x1, c.y1, c.x2, c.y2};
    EXPECT_EQ(call(DRAW_LINE, &colour, ends), c.status);
  }
  // Every pixel must still be 0, so a refused line leaves no part of itself behind, even where one
  // end was on the screen.
  EXPECT_EQ(std::count(screen(), screen() + GFX_PAGE_PIXELS, 0), GFX_PAGE_PIXELS);
}

// The driver takes its arguments by address, so this wraps plain values. The hundreds of the last
// argument choose the transition: 300 is transition 3 and 0 a plain copy.
int16_t copy_page(GfxTest& t, int16_t from, int16_t to, int16_t transition) {
  return t.call(COPY_PAGE, &from, &to, &transition);
}

TEST_F(DrawTest, PlainCopyTakesTheOverlapOfTheTwoAreaSizes) {
  graphics(1);
  pattern(1, 5);
  pattern(0, 0);
  Pixels before = page_copy(0);
  // The overlap takes the smaller of each dimension, width 30 and height 50, with both areas
  // aligned at their top left corners.
  ASSERT_EQ(set_area(1, {3, 4, 102, 53}), 0);       // 100 x 50
  ASSERT_EQ(set_area(0, {200, 100, 229, 179}), 0);  // 30 x 80
  EXPECT_EQ(copy_page(*this, 1, 0, 42), 0);         // the remainder has no effect
  const uint8_t* src = gfx_page_pixels(1);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      bool inside = x >= 200 && x < 230 && y >= 100 && y < 150;
      // Screen pixel (200,100) comes from source pixel (3,4), and (229,149) from (32,53).
      // Everything outside must keep its old pattern.
      uint8_t want = inside ? src[(y - 100 + 4) * 640 + (x - 200 + 3)] : before[y * 640 + x];
      ASSERT_EQ(pixel(x, y), want) << x << "," << y;
    }
}

TEST_F(DrawTest, CopyStatuses) {
  graphics(1);
  // 802 is about the source, 803 the target, 804 equal pages and 805 the transition number. A
  // plain copy may go to page 2, but the transitions tried here with a target other than page 0,
  // or with page 0 as source, are refused.
  struct Case {
    const char* what;
    int16_t from, to, transition, status;
    // clang-format off
  } cases[] = {
      {"source above 2", 3, 0, 0, 802},      {"target above 2", 0, 3, 0, 803},
      {"same page", 1, 1, 0, 804},           {"transition 9", 1, 0, 900, 805},
      {"transition from the screen", 0, 1, 100, 802}, {"transition to page 2", 1, 2, 100, 803},
      {"plain copy to page 2", 1, 2, 0, 0},  {"transition 8 with a remainder", 1, 0, 899, 0},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(copy_page(*this, c.from, c.to, c.transition), c.status) << c.what;

  // The source is 100 by 100 and the target 101 by 100. Transition 3 refuses unequal sizes with
  // 806, where a plain copy would take the overlap.
  ASSERT_EQ(set_area(1, {0, 0, 99, 99}), 0);
  ASSERT_EQ(set_area(0, {8, 8, 108, 107}), 0);
  EXPECT_EQ(copy_page(*this, 1, 0, 300), 806);
  // Now both areas are 100 by 100, yet a target starting at x = 4 gets 807. The row transition
  // test below is accepted with its target at x = 16 and its source at x = 1.
  ASSERT_EQ(set_area(0, {4, 8, 103, 107}), 0);
  EXPECT_EQ(copy_page(*this, 1, 0, 300), 807);

  // With no page reserved, page 1 is refused as a source and as a target, each with its own
  // status.
  graphics(0);
  EXPECT_EQ(copy_page(*this, 1, 0, 0), 802);
  EXPECT_EQ(copy_page(*this, 0, 1, 0), 803);
}

TEST_F(DrawTest, WholeScreenTransitionsEndShowingTheSource) {
  graphics(2);
  for (int16_t t = 1; t <= 8; ++t) {
    // Transition 3 works on the areas and has its own test below.
    if (t == 3) continue;
    pattern(0, 0);
    // The seeds 1 to 8 differ from page 0's seed 0, so before the copy no pixel matches and one
    // left out would be noticed.
    pattern(2, t);
    EXPECT_EQ(copy_page(*this, 2, 0, t * 100), 0);
    EXPECT_EQ(page_copy(0), page_copy(2)) << "transition " << t;
  }
}

TEST_F(DrawTest, RowTransitionCoversOnlyTheTargetArea) {
  graphics(1);
  pattern(0, 0);
  pattern(1, 3);
  Pixels before = page_copy(0);
  // Both areas are 80 by 40, as this transition needs equal sizes, but they start at different
  // places. Screen pixel (16,24) must come from source pixel (1,2).
  ASSERT_EQ(set_area(1, {1, 2, 80, 41}), 0);
  ASSERT_EQ(set_area(0, {16, 24, 95, 63}), 0);
  EXPECT_EQ(copy_page(*this, 1, 0, 300), 0);
  const uint8_t* src = gfx_page_pixels(1);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      bool inside = x >= 16 && x <= 95 && y >= 24 && y <= 63;
      uint8_t want = inside ? src[(y - 24 + 2) * 640 + (x - 16 + 1)] : before[y * 640 + x];
      ASSERT_EQ(pixel(x, y), want) << x << "," << y;
    }
}

TEST_F(DrawTest, BlindsRevealOneRowOfEveryBandPerRetrace) {
  graphics(1);
  for (int16_t t : {6, 7}) {
    SCOPED_TRACE(testing::Message() << "transition " << t);
    // The screen is all 0 and the source all 1, so one pixel's value tells whether its row has
    // been revealed.
    std::fill_n(gfx_page_pixels(0), GFX_PAGE_PIXELS, 0);
    std::fill_n(gfx_page_pixels(1), GFX_PAGE_PIXELS, 1);
    std::vector<std::vector<bool>> frames;
    // The callback runs at each retrace while the copy is in progress, which makes the
    // intermediate frames visible to the test. Column 300 stands for the whole row.
    machine_->headless_display().on_retrace = [&] {
      std::vector<bool> shown(480);
      for (int y = 0; y < 480; ++y) shown[y] = pixel(300, y) == 1;
      frames.push_back(shown);
    };
    ASSERT_EQ(copy_page(*this, 1, 0, t * 100), 0);
    ASSERT_EQ(frames.size(), 20u);
    for (int k = 0; k < 20; ++k)
      for (int y = 0; y < 480; ++y) {
        int r = y % 20;
        // Transition 6 reveals each 20-row band from its top, transition 7 from its bottom. Frame
        // 0 shows nothing; frame 1 shows row 0 or row 19 of each band. Frame 19 still lacks one
        // row per band, which is drawn after the last retrace.
        bool want = t == 6 ? r < k : r > 19 - k;
        ASSERT_EQ(frames[k][y], want) << "frame " << k << " row " << y;
      }
  }
}

TEST_F(DrawTest, StripsAlternateDownAndUpTwentyRowsPerRetrace) {
  graphics(1);
  std::fill_n(gfx_page_pixels(0), GFX_PAGE_PIXELS, 0);
  std::fill_n(gfx_page_pixels(1), GFX_PAGE_PIXELS, 1);
  std::vector<std::vector<int>> frames;  // per frame: rows shown in strips 0 and 1
  machine_->headless_display().on_retrace = [&] {
    std::vector<int> f;
    for (int strip = 0; strip < 2; ++strip) {
      int shown = 0;
      // Strips are 80 pixels wide, so columns 40 and 120 are the middles of strips 0 and 1.
      for (int y = 0; y < 480; ++y) shown += pixel(80 * strip + 40, y) == 1;
      f.push_back(shown);
    }
    // Probes the top of strip 0, then the bottom and the top of strip 1. A count alone could not
    // tell the direction in which a strip fills.
    f.push_back(pixel(40, 0)), f.push_back(pixel(120, 479)), f.push_back(pixel(120, 0));
    frames.push_back(f);
  };
  ASSERT_EQ(copy_page(*this, 1, 0, 800), 0);
  // 640 / 80 gives 8 strips and 480 / 20 gives 24 steps for each, 192 retraces in all.
  ASSERT_EQ(frames.size(), 8u * 24u);
  // Here the first 20 rows are already drawn at the first retrace, unlike the blinds above.
  EXPECT_EQ(frames[0], (std::vector<int>{20, 0, 1, 0, 0}));  // strip 0 from the top
  EXPECT_EQ(frames[23], (std::vector<int>{480, 0, 1, 0, 0}));
  EXPECT_EQ(frames[24], (std::vector<int>{480, 20, 1, 1, 0}));  // strip 1 from the bottom
  // Strip 1 starts after strip 0 is complete and takes frames 24 to 47.
  EXPECT_EQ(frames[47], (std::vector<int>{480, 480, 1, 1, 1}));
}

}  // namespace
