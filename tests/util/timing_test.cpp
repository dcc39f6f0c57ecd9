/*
 * Checks tick counting, delays, calibration and tones against a virtual clock, so no real time
 * passes. Durations become clock ticks at 18.2 a second with the fraction dropped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/headless_machine.h"
#include "util/timing.h"

namespace {

class UtilTiming : public testing::Test {
 protected:
  // Must stay above clock, which is initialised from it.
  platform::HeadlessMachine& m = platform::install_headless();
  platform::VirtualClock& clock = m.virtual_clock();
};

TEST_F(UtilTiming, TicksComeFromTheClock) {
  uint32_t before = util_bios_ticks();
  clock.sleep(10.0);
  EXPECT_EQ(util_bios_ticks() - before, 182u);
}

// 0.2 seconds is 3.64 ticks and waits for 3; 0.05 is 0.91 and does not wait, nor does a negative
// time.
TEST_F(UtilTiming, DelayCountsTruncatedTickChanges) {
  struct Case {
    double seconds;
    uint32_t tick_changes;
  } const cases[] = {{0.05, 0}, {0.0, 0}, {-1.0, 0}, {1.0, 18}, {0.2, 3}, {2.5, 45}};
  for (const auto& c : cases) {
    uint32_t before = util_bios_ticks();
    util_delay_seconds(c.seconds);
    EXPECT_EQ(util_bios_ticks() - before, c.tick_changes) << c.seconds;
  }
}

TEST_F(UtilTiming, CalibrationIsMeasuredOnceAndCached) {
  int16_t first = util_calibrate_ticks();
  // On the virtual clock each read costs 10 us, so a tick holds thousands of passes.
  EXPECT_GT(first, 1000);
  // At 1 ms a read, a tick would hold only about 55 reads, so an equal result must be the stored
  // one.
  clock.read_cost = 1e-3;  // a slower machine would measure fewer passes
  EXPECT_EQ(util_calibrate_ticks(), first);
}

TEST_F(UtilTiming, ToneSoundsForItsDuration) {
  util_tone(880.0, 0.2);
  auto& events = m.tones().events;
  // One event starts the tone and the other, at 0 hertz, ends it.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_DOUBLE_EQ(events[0].hertz, 880.0);
  EXPECT_DOUBLE_EQ(events[1].hertz, 0.0);
  auto tick_of = [](double at) { return static_cast<long>(std::floor(at * platform::kTicksPerSecond)); };
  EXPECT_EQ(tick_of(events[1].at) - tick_of(events[0].at), 3);  // 0.2 x 18.2 tick changes
}

// A tone that is too long is dropped without waiting, so the ticks stand still; exactly 36 seconds
// is still played.
TEST_F(UtilTiming, ToneLongerThan36SecondsIsNotPlayed) {
  uint32_t before = util_bios_ticks();
  util_tone(440.0, 40.0);
  EXPECT_TRUE(m.tones().events.empty());
  EXPECT_EQ(util_bios_ticks(), before);
  util_tone(440.0, 36.0);
  EXPECT_EQ(m.tones().events.size(), 2u);
}

}  // namespace
