// The window's icon: a picture shrunk into a square, its colours averaged, the margins
// left transparent.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/snapshot.h"

namespace platform {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, row by row
};

// The picture fitted into size x size, its aspect kept and centred; each icon pixel
// the average of the picture's pixels it covers. An empty picture gives an empty image.
RgbaImage icon_from_picture(const IndexedPicture& picture, int size);

}  // namespace platform
