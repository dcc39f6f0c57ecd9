/*
 * Drives the headless keyboard, clock and display directly, with a fresh object in each test.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_machine.h"

namespace {

TEST(HeadlessMachine, ExtendedKeysArriveAsZeroThenScanCode) {
  platform::HeadlessKeyboard kb;
  kb.push_key(1059);
  kb.push_key('a');
  EXPECT_TRUE(kb.key_waiting());
  EXPECT_EQ(kb.read_byte(), 0);
  EXPECT_EQ(kb.read_byte(), 59);
  EXPECT_EQ(kb.read_byte(), 'a');
  EXPECT_FALSE(kb.key_waiting());
}

TEST(HeadlessMachine, VirtualClockIdleMovesToTheNextTick) {
  platform::VirtualClock c;
  uint32_t t0 = c.ticks();
  c.idle();
  EXPECT_EQ(c.ticks(), t0 + 1);
  c.sleep(1.0);
  // The PC timer ticks about 18.2 times a second, so one second adds 18 whole ticks.
  EXPECT_EQ(c.ticks(), t0 + 1 + 18);
}

TEST(HeadlessMachine, ColourIndexShowsThroughPaletteAndColourTable) {
  platform::HeadlessDisplay d;
  d.set_palette_register(3, 60);
  d.set_colour(60, 63, 0, 21);
  // Index 3 leads through its register to colour 60, whose six-bit levels widen to eight: 21 * 255
  // / 63 = 85.
  auto rgb = d.shown_rgb(3);
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[1], 0);
  EXPECT_EQ(rgb[2], 85);
}

}  // namespace
