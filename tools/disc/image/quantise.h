// Mapping a picture's colours to the 16 colours the program shows (dac_screen).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "png_io.h"

namespace imagetool {

// The 8-bit RGB of each colour index as the screens show it (level * 255 / 63).
std::array<Rgb, 16> screen_colours();

// Each pixel the nearest screen colour (least squared distance, the lower index on a
// tie); with dither, the error of each pixel is spread over its neighbours
// (Floyd-Steinberg), so that areas between two colours mix them.
std::vector<uint8_t> quantise(const RgbPicture& picture, bool dither);

}  // namespace imagetool
