// Real pictures for the image tests, rendered at test time with ImageMagick's built-in
// images (so that no picture is kept in the repository) and mapped to the 16 colours.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/palette.h"
#include "platform/snapshot.h"

namespace testpicture {

// Renders an ImageMagick built-in picture ("logo:", "rose:", "granite:") resized to
// width x height into a PNG; false when ImageMagick is not there.
inline bool render_png(const std::string& builtin, int width, int height, const std::filesystem::path& png) {
  std::string cmd = "convert " + builtin + " -resize " + std::to_string(width) + "x" + std::to_string(height) +
                    "! PNG24:'" + png.string() + "' >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0 && std::filesystem::exists(png);
}

// The nearest of the screen colours for an RGB triple.
inline uint8_t nearest_screen_colour(const uint8_t* rgb) {
  int best = 0;
  long best_d = -1;
  for (int c = 0; c < 16; ++c) {
    const DacEntry& e = dac_screen.entries[c];
    long d = 0;
    const int level[3] = {e.red, e.green, e.blue};
    for (int k = 0; k < 3; ++k) {
      long diff = rgb[k] - level[k] * 255 / 63;
      d += diff * diff;
    }
    if (best_d < 0 || d < best_d) best_d = d, best = c;
  }
  return static_cast<uint8_t>(best);
}

// A picture as colour indexes, row by row; empty when it cannot be made.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline Picture render_indexed(const std::string& builtin, int width, int height, const std::filesystem::path& png) {
  Picture p;
  platform::RgbImage rgb;
  if (!render_png(builtin, width, height, png) || !platform::read_png_rgb(png.string(), rgb)) return p;
  p.width = rgb.width;
  p.height = rgb.height;
  p.pixels.resize(static_cast<size_t>(p.width) * p.height);
  for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = nearest_screen_colour(&rgb.rgb[3 * i]);
  return p;
}

}  // namespace testpicture
