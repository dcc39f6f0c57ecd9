/*
 * Shrinks or enlarges a picture into a centred part of a square by averaging, for each icon pixel,
 * the block of source pixels behind it.
 */
#include "platform/sdl/window_icon.h"

#include <algorithm>

namespace platform {

RgbaImage icon_from_picture(const IndexedPicture& picture, int size) {
  RgbaImage icon;
  if (picture.empty() || size <= 0) return icon;
  icon.width = icon.height = size;
  icon.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  const int longer = std::max(picture.width, picture.height);
  // The picture's part of the square, at least one pixel each way.
  const int w = std::max(1, picture.width * size / longer), h = std::max(1, picture.height * size / longer);
  // A 640x480 picture in a 128 square becomes 128x96, with 16 transparent rows above and below.
  const int left = (size - w) / 2, top = (size - h) / 2;
  for (int y = 0; y < h; ++y) {
    // When the picture is smaller than its part of the icon, both bounds can coincide; y0 + 1
    // keeps the block from being empty and n from being zero.
    const int y0 = y * picture.height / h, y1 = std::max(y0 + 1, (y + 1) * picture.height / h);
    for (int x = 0; x < w; ++x) {
      const int x0 = x * picture.width / w, x1 = std::max(x0 + 1, (x + 1) * picture.width / w);
      unsigned sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const auto& c = picture.colours[picture.indexes[static_cast<size_t>(sy) * picture.width + sx] & 15];
          for (int k = 0; k < 3; ++k) sum[k] += c[k];
        }
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      uint8_t* out = &icon.rgba[(static_cast<size_t>(top + y) * size + left + x) * 4];
      // Adding n / 2 rounds to nearest: a sum of 5 over 2 pixels gives 3.
      for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>((sum[k] + n / 2) / n);
      out[3] = 255;
    }
  }
  return icon;
}

}  // namespace platform
