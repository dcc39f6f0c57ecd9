// Snapshots of the display: page 0 as a 640x480 indexed PNG whose 16 palette entries
// are the colours the indexes show now (Display::shown_rgb).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace platform {

// A picture of colour indexes (0..15, row by row) and the 16 colours they show.
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> indexes;
  std::array<std::array<uint8_t, 3>, 16> colours{};
  bool empty() const { return width <= 0 || height <= 0; }
};

// Writes width x height colour indexes (0..15, row by row) as a 4-bit indexed PNG with
// the 16 colours; false (with a reason in *error) when the file cannot be written.
bool write_indexed_png(const std::string& path, int width, int height, const uint8_t* indexes,
                       const std::array<std::array<uint8_t, 3>, 16>& colours, std::string* error = nullptr);

// Writes the snapshot; false (with a reason in *error) when the file cannot be written.
bool write_snapshot_png(const Display& display, const std::string& path, std::string* error = nullptr);

// Any PNG as 8-bit RGB, row by row (for comparing what different backends showed).
struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
};
bool read_png_rgb(const std::string& path, RgbImage& out, std::string* error = nullptr);

// The display as it shows now, as RGB.
RgbImage display_rgb(const Display& display);

}  // namespace platform
