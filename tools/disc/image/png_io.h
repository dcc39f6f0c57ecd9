// PNG pictures for the image tool: read as RGB (refusing pictures larger than the
// screen before their pixels are read), written as 16-colour indexed PNG.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace imagetool {

struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3, row by row
};

// False with a reason in error when the file is not a readable PNG or is larger than
// max_width x max_height (room says where that room is). Transparent pixels are laid
// on black.
bool read_png(const std::string& path, int max_width, int max_height, const std::string& room, RgbPicture& out,
              std::string& error);

using Rgb = std::array<uint8_t, 3>;

// Writes width x height colour indexes (0..15) as an indexed PNG with the 16 colours.
bool write_indexed_png(const std::string& path, int width, int height, const std::vector<uint8_t>& indexes,
                       const std::array<Rgb, 16>& colours, std::string& error);

}  // namespace imagetool
