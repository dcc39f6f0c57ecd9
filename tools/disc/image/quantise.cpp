/*
 * Maps RGB pixels to indexes into the 16 colours taken from dac_screen at each call. The picture
 * is handled in one pass, row by row, on a float copy, where dithering adds each pixel's error to
 * pixels still to come.
 */
#include "quantise.h"

#include <algorithm>

#include "gfx/palette.h"

namespace imagetool {

namespace {

int nearest(const std::array<Rgb, 16>& colours, float r, float g, float b) {
  int best = 0;
  float best_d = 0;
  for (int c = 0; c < 16; ++c) {
    float dr = r - colours[c][0], dg = g - colours[c][1], db = b - colours[c][2];
    float d = dr * dr + dg * dg + db * db;
    if (c == 0 || d < best_d) best = c, best_d = d;
  }
  return best;
}

}  // namespace

std::array<Rgb, 16> screen_colours() {
  std::array<Rgb, 16> out{};
  for (int c = 0; c < 16; ++c) {
    const DacEntry& e = dac_screen.entries[c];
    // Scales in integers, rounding down: 63 gives 255, 42 gives 170, 32 gives 129.
    out[c] = {static_cast<uint8_t>(e.red * 255 / 63), static_cast<uint8_t>(e.green * 255 / 63),
              static_cast<uint8_t>(e.blue * 255 / 63)};
  }
  return out;
}

std::vector<uint8_t> quantise(const RgbPicture& picture, bool dither) {
  const auto colours = screen_colours();
  const int w = picture.width, h = picture.height;
  std::vector<float> work(picture.rgb.begin(), picture.rgb.end());
  std::vector<uint8_t> out(static_cast<size_t>(w) * h);
  auto spread = [&](int x, int y, const float* error, float weight) {
    // Shares that would fall outside the picture are dropped. y needs no lower bound, as it is
    // never less than the current row.
    if (x < 0 || x >= w || y >= h) return;
    float* p = &work[(static_cast<size_t>(y) * w + x) * 3];
    for (int k = 0; k < 3; ++k) p[k] += error[k] * weight;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float* p = &work[(static_cast<size_t>(y) * w + x) * 3];
      // Added errors can push a channel outside 0..255; clamping before the match also limits the
      // error passed on.
      for (int k = 0; k < 3; ++k) p[k] = std::clamp(p[k], 0.0f, 255.0f);
      int c = nearest(colours, p[0], p[1], p[2]);
      out[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(c);
      if (!dither) continue;
      float error[3] = {p[0] - colours[c][0], p[1] - colours[c][1], p[2] - colours[c][2]};
      // The four weights add up to 16/16. A channel of 100 matched to 85 leaves 15, of which the
      // right neighbour gets 6.5625.
      spread(x + 1, y, error, 7.0f / 16);
      spread(x - 1, y + 1, error, 3.0f / 16);
      spread(x, y + 1, error, 5.0f / 16);
      spread(x + 1, y + 1, error, 1.0f / 16);
    }
  return out;
}

}  // namespace imagetool
