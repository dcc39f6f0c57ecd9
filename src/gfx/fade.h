// Pacing of the palette fade (gfx_fade_palette is declared with the palettes).
#pragma once

#include <cstdint>

// How long a fade with this unit and factor lasts, in seconds: unit x factor x 10 loop
// passes of the original, a quarter of a second when unit is the tick calibration
// value and factor 8.
double gfx_fade_seconds(int16_t unit, int16_t factor);
