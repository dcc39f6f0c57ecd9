/*
 * Exercises the graphics driver's mode setting, work areas, area fill and palette, checking status
 * numbers, stored state and pixels. Setting a graphics mode comes first: without one the other
 * calls answer "not ready" and draw nothing. A mode set gives the pages whole-screen areas, which
 * later calls narrow and the fill then obeys. Tests therefore begin with a mode and look at page
 * 0, the visible screen. In a status the hundreds name the operation and the rest the reason, so
 * 203 is reason 3 from setting an area.
 */
#include "gfx/driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx_fixture.h"

namespace {

using DriverTest = GfxTest;

// Arguments big enough for any opcode, all zero (page 0, colour 0, file name "").
struct ZeroArgs {
  // Each argument gets a block of its own, so a call that writes a result through one argument
  // does not alter another.
  int16_t words[64] = {};
};

TEST_F(DriverTest, EveryOpcodeButSetModeIsNotReadyBeforeAModeAndAfterTextMode) {
  // Phase 0 runs before any mode is set. Phase 1 enters graphics and returns to text mode 3, which
  // must make the driver unready again.
  for (int phase = 0; phase < 2; ++phase) {
    if (phase == 1) {
      graphics();
      int16_t status = -1;
      // The status is not checked here; the text mode test below expects 401 from this same call.
      gfx_set_mode(3, -1, &status);
      EXPECT_EQ(machine_->display().video_mode(), 3);
    }
    std::vector<uint8_t> before(screen(), screen() + 640 * 480);
    for (int16_t op = SET_AREA; op <= RECOLOUR; ++op) {
      ZeroArgs a1, a2, a3, a4;
      // Reason 1 stands for "not ready", so opcode 2 answers 201. SET_POINT is the exception: it
      // answers 1201, in the range used by the line statuses.
      EXPECT_EQ(call(op, &a1, &a2, &a3, &a4), op == SET_POINT ? 1201 : 100 * op + 1)
          << "opcode " << op << " phase " << phase;
    }
    // A refused call must not touch the screen.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), screen()));
  }
}

TEST_F(DriverTest, SetModeGivesWholeScreenAreasAndTheStandardPalette) {
  graphics();
  EXPECT_EQ(machine_->display().video_mode(), 0x12);
  EXPECT_EQ(get_area(0), (Rect{0, 0, 639, 479}));
  EXPECT_EQ(get_area(2), (Rect{0, 0, 639, 479}));
  // Colours 0 to 7 use registers of the same value; 8 to 15 use 56 to 63, for example 48 + 8 = 56.
  for (int c = 0; c < 16; ++c) EXPECT_EQ(machine_->display().palette_register(c), c < 8 ? c : 48 + c) << c;
  PaletteTable16 t{};
  int16_t status = -1;
  gfx_get_palette(&t, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::memcmp(&t, &standard_palette, sizeof t), 0);
}

TEST_F(DriverTest, SetModeStatuses) {
  struct Case {
    int16_t mode, pages, status;
  } cases[] = {
      {3, -1, 0},                       // back to text mode
      {3, 0, 101},                      // text mode without the negative count
      {0x10, 0, 101},                   // a table mode this driver does not offer
      {0x13, -1, 101}, {0x12, 8, 104},  // 8 x 0x2000 paragraphs pass 16 bits
      {0x12, 7, 0},
  };
  // The cases run one after another on the same driver, so the last one also shows that a mode can
  // be set after several refusals. Its 7 pages need 7 x 0x2000 = 0xE000 paragraphs, which still
  // fit 16 bits.
  for (const Case& c : cases) {
    int16_t mode = c.mode, pages = c.pages;
    EXPECT_EQ(call(SET_MODE, &mode, &pages), c.status) << c.mode << "/" << c.pages;
  }
}

TEST_F(DriverTest, TextModeLeavesDriverStateForTheNextGraphicsMode) {
  graphics();
  ASSERT_EQ(set_area(0, {10, 10, 20, 20}), 0);
  int16_t status = -1;
  gfx_set_mode(3, -1, &status);
  EXPECT_EQ(status, 401);  // the palette that follows finds the adapter in text mode
  // The fill must be refused even though a work area was set before the return to text mode.
  gfx_fill_area(1, &status);
  EXPECT_EQ(status, 1001);
  graphics();
  // The small area set at the start is not carried over: the new mode gives page 0 the whole
  // screen again.
  EXPECT_EQ(get_area(0), (Rect{0, 0, 639, 479}));
}

TEST_F(DriverTest, SecondSetModeKeepsTheProgrammedPalette) {
  graphics();
  PaletteTable16 grey{};
  // All three components at 1 make register value 56, the value standard colour 8 has.
  for (auto& e : grey.colours) e = {1, 1, 1};
  int16_t status = -1;
  gfx_set_palette(&grey, &status);
  ASSERT_EQ(status, 0);
  int16_t mode = 0x12, pages = 0;
  ASSERT_EQ(call(SET_MODE, &mode, &pages), 0);
  // Colour 3 would be 3 in the standard palette, so 56 shows that the second mode set did not
  // reload it.
  EXPECT_EQ(machine_->display().palette_register(3), 56);
}

TEST_F(DriverTest, SetAreaTakesCornersInEitherOrderAndChecksBounds) {
  graphics();
  // The order of the cases matters. A refused area must leave the previous one in force, so the
  // three 203 cases expect {5, 6, 5, 6} from the case before them.
  struct Case {
    Rect given;
    int16_t status;
    Rect area;  // page 0's work area afterwards
  } cases[] = {
      {{10, 20, 30, 40}, 0, {10, 20, 30, 40}}, {{30, 40, 10, 20}, 0, {10, 20, 30, 40}},
      {{30, 20, 10, 40}, 0, {10, 20, 30, 40}}, {{5, 6, 5, 6}, 0, {5, 6, 5, 6}},
      {{0, 0, 640, 479}, 203, {5, 6, 5, 6}},   {{0, 0, 639, 480}, 203, {5, 6, 5, 6}},
      {{-1, 0, 10, 10}, 203, {5, 6, 5, 6}},    {{639, 479, 0, 0}, 0, {0, 0, 639, 479}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(set_area(0, c.given), c.status)
        << c.given.x1 << "," << c.given.y1 << "," << c.given.x2 << "," << c.given.y2;
    EXPECT_EQ(get_area(0), c.area);
  }
}

TEST_F(DriverTest, PageOneOnlyWhenReserved) {
  graphics(0);
  Rect r{};
  int16_t status = -1;
  // Page 1 exists but was not reserved, and gets the same status as page 3. Setting and reading an
  // area both check this.
  EXPECT_EQ(set_area(1, {0, 0, 9, 9}), 202);
  gfx_get_area(1, &r, &status);
  EXPECT_EQ(status, 302);
  EXPECT_EQ(set_area(3, {0, 0, 9, 9}), 202);
  gfx_get_area(3, &r, &status);
  EXPECT_EQ(status, 302);
  // Page 2 needs no reservation.
  EXPECT_EQ(set_area(2, {0, 0, 9, 9}), 0);

  graphics(1);
  EXPECT_EQ(set_area(1, {0, 0, 9, 9}), 0);
  EXPECT_EQ(get_area(1), (Rect{0, 0, 9, 9}));
}

TEST_F(DriverTest, FillChangesExactlyItsColumnsAndRows) {
  graphics();
  fill({0, 0, 639, 479}, 7);
  // Columns 3 to 12 start and end inside a byte, since this mode stores eight pixels to a byte.
  // The neighbours in those bytes must keep colour 7.
  fill({3, 1, 12, 2}, 9);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) {
      bool inside = x >= 3 && x <= 12 && y >= 1 && y <= 2;
      EXPECT_EQ(pixel(x, y), inside ? 9 : 7) << x << "," << y;
    }
  // An area of one pixel in the last corner is the smallest fill, and its neighbours must stay as
  // they were.
  fill({639, 479, 639, 479}, 15);
  EXPECT_EQ(pixel(639, 479), 15);
  EXPECT_EQ(pixel(638, 479), 7);
  EXPECT_EQ(pixel(639, 478), 7);
}

TEST_F(DriverTest, FillRefusesColourSixteenAndAlwaysUsesPageZerosArea) {
  graphics(1);
  fill({0, 0, 639, 479}, 0);
  int16_t status = -1;
  gfx_fill_area(16, &status);
  EXPECT_EQ(status, 1002);
  EXPECT_EQ(pixel(100, 100), 0);

  // Page 0's area is two pixels wide and page 1's lies elsewhere. Pixels (0,0) and (1,0) change,
  // while (100,100) stays 0.
  ASSERT_EQ(set_area(0, {0, 0, 1, 0}), 0);
  ASSERT_EQ(set_area(1, {100, 100, 200, 200}), 0);
  gfx_fill_area(4, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pixel(0, 0), 4);
  EXPECT_EQ(pixel(1, 0), 4);
  EXPECT_EQ(pixel(2, 0), 0);
  EXPECT_EQ(pixel(100, 100), 0);
}

TEST_F(DriverTest, ResetAreaAndUnknownOpcode) {
  graphics();
  ASSERT_EQ(set_area(0, {1, 2, 3, 4}), 0);
  int16_t status = -1;
  gfx_reset_area(0, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(get_area(0), (Rect{0, 0, 639, 479}));
  // 15 and 0 are not opcodes of the driver. Any status but 0 will do.
  EXPECT_NE(call(15), 0);
  EXPECT_NE(call(0), 0);
}

}  // namespace
