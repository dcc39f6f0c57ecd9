#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/square_wave.h"

namespace {

// Rising edges in a buffer: one per period of the wave.
int periods(const std::vector<int16_t>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] > 0;
  return n;
}

TEST(SquareWave, PitchSetsThePeriodAcrossBuffers) {
  for (double hz : {440.0, 880.0, 1000.0}) {
    double phase = 0.0;
    std::vector<int16_t> second(44100);
    // Two half-second buffers: the phase carries on, so no period is lost or gained.
    platform::fill_square_wave(second.data(), 22050, hz, 44100, phase);
    platform::fill_square_wave(second.data() + 22050, 22050, hz, 44100, phase);
    EXPECT_NEAR(periods(second), hz, 1.0) << hz;
    int high = 0;
    for (int16_t v : second) high += v > 0;
    EXPECT_NEAR(high, 22050, hz) << hz;  // half the time up, to a sample a period
  }
}

TEST(SquareWave, NoPitchIsSilence) {
  std::vector<int16_t> s(512, 7);
  double phase = 0.3;
  platform::fill_square_wave(s.data(), s.size(), 0.0, 44100, phase);
  EXPECT_EQ(s, std::vector<int16_t>(512, 0));
}

}  // namespace
