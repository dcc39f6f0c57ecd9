/*
 * Checks how palette levels, palette registers and the colour table travel through the gfx_ calls
 * to the headless display. Levels are first packed into register values, then tables are written
 * and read back, and finally fades are watched frame by frame. Frames are observed through the
 * display's on_retrace callback, so a test must install it before the call whose frames it wants
 * to see.
 */
#include "gfx/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gfx_fixture.h"
#include "util/timing.h"

namespace {

using PaletteTest = GfxTest;

// Level bit 2 gives register bits 4, 2, 1 for red, green, blue, and level bit 1 gives 32, 16, 8.
// So {1, 1, 3} is 32 + 16 + (1 + 8) = 57.
TEST(PaletteRegister, LevelsBecomeEgaBits) {
  struct Case {
    PaletteEntry e;
    uint8_t value;
    // clang-format off
  } cases[] = {
      {{0, 0, 0}, 0},     {{0, 0, 2}, 1},     {{0, 2, 0}, 2},     {{2, 0, 0}, 4},
      {{0, 0, 1}, 8},     {{0, 1, 0}, 16},    {{1, 0, 0}, 32},    {{3, 3, 3}, 63},
      {{1, 1, 3}, 57},    {{3, 1, 0}, 36 | 16}, {{2, 3, 1}, 4 | 2 | 16 | 8},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(gfx_palette_register_value(c.e), c.value) << c.e.red << c.e.green << c.e.blue;
}

TEST_F(PaletteTest, SetPaletteOutOfRangeChangesNothing) {
  graphics();
  for (int16_t bad : {4, -1}) {
    // Fields 0 and 47 are the first and last of 16 x 3 levels, so a check that stops early is
    // caught.
    for (int field = 0; field < 48; field += 47) {
      PaletteTable16 t = standard_palette;
      // The valid levels differ from the standard table too, so a partly applied table would show
      // in the comparison below.
      for (auto& e : t.colours) e = {3, 0, 0};
      reinterpret_cast<int16_t*>(&t)[field] = bad;
      int16_t status = -1;
      gfx_set_palette(&t, &status);
      EXPECT_EQ(status, 402);
      PaletteTable16 now{};
      gfx_get_palette(&now, &status);
      EXPECT_EQ(std::memcmp(&now, &standard_palette, sizeof now), 0);
      EXPECT_EQ(machine_->display().palette_register(9), 57);
    }
  }
}

TEST_F(PaletteTest, DacTablesWriteAndReadBack) {
  gfx_load_dac16(&dac_screen);
  EXPECT_EQ(machine_->display().colour(60), (std::array<uint8_t, 3>{4, 32, 36}));
  DacTable16 back{};
  gfx_read_dac16(&back);
  EXPECT_EQ(std::memcmp(&back, &dac_screen, sizeof back), 0);
  std::vector<uint8_t> all(768);
  gfx_read_dac256(all.data());
  // Levels come back multiplied by four: 59 reads as 236 and the full 63 as 252, not 255.
  EXPECT_EQ(all[3 * 58], 59 * 4);
  EXPECT_EQ(all[3 * 58 + 2], 63 * 4);
}

TEST_F(PaletteTest, WriteDacWaitsForRetraceBeforeEachRunOfSixtyFour) {
  // A wait falls where the number of entries still to write is a multiple of 64, so a write of 16
  // has none.
  int retraces = 0;
  machine_->headless_display().on_retrace = [&] { ++retraces; };
  std::vector<DacEntry> entries(130, DacEntry{9, 1, 2, 3});
  gfx_write_dac(16, entries.data());
  EXPECT_EQ(retraces, 0);
  gfx_write_dac(130, entries.data());
  EXPECT_EQ(retraces, 2);  // before entries 2 and 66 (128 and 64 still to write)
}

// Records the colour of every colour-table register an index reaches at each frame.
struct FrameLog {
  // The callback keeps this, so the log must stay at its address while frames are shown. Sleeping
  // a sixtieth of a second moves the virtual clock on, which paced fades depend on.
  explicit FrameLog(platform::HeadlessMachine& m) : machine(m) {
    m.headless_display().on_retrace = [this] {
      DacTable16 t{};
      gfx_read_dac16(&t);
      frames.push_back(t);
      machine.virtual_clock().sleep(1.0 / 60.0);
    };
  }
  platform::HeadlessMachine& machine;
  std::vector<DacTable16> frames;
};

TEST_F(PaletteTest, FadeOfOneStepShowsTheTargetAtOnce) {
  gfx_load_dac16(&dac_black);
  FrameLog log(*machine_);
  gfx_fade_palette(&dac_black, &dac_screen, 1, util_calibrate_ticks(), 8);
  // The single frame already holds the target, so the step is written before its retrace is
  // awaited.
  ASSERT_EQ(log.frames.size(), 1u);
  EXPECT_EQ(std::memcmp(&log.frames[0], &dac_screen, sizeof(DacTable16)), 0);
}

TEST_F(PaletteTest, FadesRiseAndFallStepwiseToTheirEndStates) {
  gfx_load_dac16(&dac_black);
  FrameLog log(*machine_);
  int16_t unit = util_calibrate_ticks();
  gfx_fade_palette(&dac_black, &dac_screen, 63, unit, 8);
  // Two frames are needed for the comparison of neighbours below to check anything.
  ASSERT_GE(log.frames.size(), 2u);
  for (size_t f = 1; f < log.frames.size(); ++f)
    for (int k = 0; k < 16; ++k) {
      EXPECT_GE(log.frames[f].entries[k].red, log.frames[f - 1].entries[k].red);
      EXPECT_GE(log.frames[f].entries[k].blue, log.frames[f - 1].entries[k].blue);
    }
  EXPECT_LT(log.frames.front().entries[15].red, 63);
  EXPECT_EQ(std::memcmp(&log.frames.back(), &dac_screen, sizeof(DacTable16)), 0);

  // The log is still attached, so clearing it leaves just the frames of the fall.
  log.frames.clear();
  gfx_fade_palette(&dac_screen, &dac_black, 63, unit, 8);
  EXPECT_EQ(std::memcmp(&log.frames.back(), &dac_black, sizeof(DacTable16)), 0);
  DacTable16 now{};
  gfx_read_dac16(&now);
  EXPECT_EQ(std::memcmp(&now, &dac_black, sizeof now), 0);
}

TEST_F(PaletteTest, FadeStepsTruncateTowardsZero) {
  DacTable16 white = dac_black;
  for (auto& e : white.entries) e.red = e.green = e.blue = 63;
  std::vector<uint8_t> seen;
  machine_->headless_display().on_retrace = [&] { seen.push_back(machine_->display().colour(7)[0]); };
  int16_t slow = util_calibrate_ticks();  // with factor 800 every step has frames of its own

  gfx_fade_palette(&white, &dac_black, 2, slow, 800);
  EXPECT_EQ(seen, (std::vector<uint8_t>{32, 0}));  // 63 + (0 - 63) * 1 / 2 = 63 - 31
  seen.clear();
  gfx_fade_palette(&dac_black, &white, 2, slow, 800);
  // Rising, 0 + 63 * 1 / 2 = 31, so the halfway level differs from the 32 of the fall.
  EXPECT_EQ(seen, (std::vector<uint8_t>{31, 63}));

  seen.clear();
  gfx_fade_palette(&white, &dac_black, 2, 0, 0);  // unpaced: only the end is shown
  EXPECT_EQ(seen, (std::vector<uint8_t>{0}));
}

}  // namespace
