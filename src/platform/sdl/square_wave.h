// The speaker's sound: a square wave like the timer's, at a modest volume.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Fills n mono samples at the sample rate with a square wave of the pitch (0 or less:
// silence), carrying the phase (0 <= phase < 1) on from one buffer to the next.
void fill_square_wave(int16_t* out, size_t n, double hertz, int sample_rate, double& phase);

}  // namespace platform
