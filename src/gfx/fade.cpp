// The palette fade of the logo screen.
#include "gfx/fade.h"

#include "gfx/palette.h"
#include "platform/machine.h"
#include "util/timing.h"

namespace {

// A display shows a new frame this often; colours written faster than that are seen
// only as the last one written before the frame.
constexpr double kFrameSeconds = 1.0 / 60.0;

// The program fades with unit = the calibration value and factor 8; that pacing is
// meant to last a quarter of a second whatever the machine.
constexpr double kProgramFadeSeconds = 0.25;
constexpr long kProgramFactor = 8;

int16_t interpolate(int16_t from, int16_t to, int16_t step, int16_t steps) {
  return static_cast<int16_t>(from + (to - from) * step / steps);
}

}  // namespace

double gfx_fade_seconds(int16_t unit, int16_t factor) {
  long iterations = static_cast<long>(unit) * factor * 10;
  if (iterations <= 0) return 0.0;
  long per_program_fade = static_cast<long>(util_calibrate_ticks()) * kProgramFactor * 10;
  return kProgramFadeSeconds * static_cast<double>(iterations) / static_cast<double>(per_program_fade);
}

void gfx_fade_palette(const DacTable16* from, const DacTable16* to, int16_t steps, int16_t unit, int16_t factor) {
  if (steps <= 0) return;
  auto& machine = platform::machine();
  const double step_seconds = gfx_fade_seconds(unit, factor) / steps;
  double owed = 0.0;  // pacing time not yet spent
  DacTable16 work = dac_black;
  for (int16_t j = 1; j <= steps; ++j) {
    for (int k = 0; k < 16; ++k) {
      const DacEntry& a = from->entries[k];
      const DacEntry& b = to->entries[k];
      DacEntry& e = work.entries[k];
      e.red = static_cast<uint8_t>(interpolate(a.red, b.red, j, steps));
      e.green = static_cast<uint8_t>(interpolate(a.green, b.green, j, steps));
      e.blue = static_cast<uint8_t>(interpolate(a.blue, b.blue, j, steps));
    }
    gfx_write_dac(16, work.entries);
    owed += step_seconds;
    // Show the step at the next frame once a frame's worth of the fade has passed, and
    // always the last one; the retrace wait itself is part of the pacing.
    if (owed >= kFrameSeconds || j == steps) {
      machine.display().wait_retrace();
      owed -= kFrameSeconds;
      if (owed > 0.0) {
        machine.clock().sleep(owed);
        owed = 0.0;
      }
    }
  }
}
