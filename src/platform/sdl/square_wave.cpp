/*
 * Steps a phase through 0..1 once per period, high in the first half and low in the second; at
 * 1000 Hz and 48000 samples a second each half lasts about 24 samples.
 */
#include "platform/sdl/square_wave.h"

#include <cmath>

namespace platform {

void fill_square_wave(int16_t* out, size_t n, double hertz, int sample_rate, double& phase) {
  constexpr int16_t kLevel = 3000;
  const double step = hertz > 0.0 && sample_rate > 0 ? hertz / sample_rate : 0.0;
  for (size_t i = 0; i < n; ++i) {
    if (step == 0.0) {
      out[i] = 0;
      continue;
    }
    out[i] = phase < 0.5 ? kLevel : static_cast<int16_t>(-kLevel);
    phase += step;
    phase -= std::floor(phase);
  }
}

}  // namespace platform
