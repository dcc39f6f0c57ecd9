#include "util/timing.h"

#include "platform/machine.h"

namespace {

// The design's tick rate; delays count whole ticks at this rate.
constexpr double kTicksPerSecond = 18.2;
constexpr double kLongestTone = 36.0;

int16_t calibration = 0;

// One pass of the busy loop being calibrated: 79 divisions.
void busy_pass() {
  volatile uint16_t sink = 0;
  for (uint16_t step = 0; step < 79; ++step) sink = static_cast<uint16_t>((step + 2345) / (step + 1137));
  (void)sink;
}

}  // namespace

uint32_t util_bios_ticks() { return platform::machine().clock().ticks(); }

void util_delay_seconds(double seconds) {
  if (!(seconds > 0.0)) return;
  auto n = static_cast<long>(seconds * kTicksPerSecond);
  auto& clock = platform::machine().clock();
  uint32_t noted = clock.ticks();
  long count = 0;
  while (count < n) {
    if (clock.ticks() != noted) {
      noted = clock.ticks();
      ++count;
    } else {
      clock.idle();
    }
  }
}

int16_t util_calibrate_ticks() {
  if (calibration != 0) return calibration;
  auto& clock = platform::machine().clock();
  uint32_t start = clock.ticks();
  while (clock.ticks() == start) clock.idle();
  uint32_t noted = clock.ticks();
  long passes = 0;
  while (clock.ticks() == noted) {
    busy_pass();
    ++passes;
  }
  if (passes < 1) passes = 1;
  if (passes > INT16_MAX) passes = INT16_MAX;
  calibration = static_cast<int16_t>(passes);
  return calibration;
}

void util_tone(double hertz, double seconds) {
  if (seconds > kLongestTone) return;
  auto& speaker = platform::machine().speaker();
  // A pitch of 0 or below has no timer divisor: stay silent but keep the time.
  if (hertz > 0.0) speaker.tone_on(hertz);
  util_delay_seconds(seconds);
  if (hertz > 0.0) speaker.tone_off();
}
