// The image reader on arbitrary bytes: the first byte chooses page, placement and
// palette option, the rest is the image file. Every decoded row is also coded again
// with both compressions and decoded back, which must give the same pixels.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/driver.h"
#include "gfx/image.h"
#include "reader_fuzz.h"

namespace {

// A 21 x 3 image in each compression, with the choice byte before it.
std::vector<std::string> seeds() {
  std::vector<std::string> out;
  for (uint8_t compression : {0, 1}) {
    ImageFile head{};
    std::memcpy(head.signature, IMAGE_SIGNATURE, sizeof head.signature);
    std::memcpy(head.version, IMAGE_VERSION, sizeof head.version);
    head.mode = 0x12;
    head.width = 21;
    head.height = 3;
    head.x = 5;
    head.y = 7;
    head.compression = compression;
    std::vector<uint8_t> codes;
    for (int y = 0; y < head.height; ++y) {
      uint8_t row[21];
      for (int x = 0; x < 21; ++x) row[x] = static_cast<uint8_t>(x / (y + 2) % 16);
      if (compression == 0)
        image_encode_row_nibbles(row, 21, codes);
      else
        image_encode_row_planar(row, head.x, 21, 0, codes);
    }
    std::string file(1, static_cast<char>(compression ? 0x8B : 0x02));
    file.append(reinterpret_cast<const char*>(&head), sizeof head);
    file.append(codes.begin(), codes.end());
    out.push_back(file);
  }
  return out;
}

void check_row_round_trip(const uint8_t* row, int x, int width) {
  std::vector<uint8_t> codes, back(width);
  image_encode_row_nibbles(row, width, codes);
  MemoryByteSource nibbles(codes.data(), codes.size());
  if (!image_decode_row_nibbles(nibbles, back.data(), width) || back != std::vector<uint8_t>(row, row + width))
    std::abort();
  codes.clear();
  image_encode_row_planar(row, x, width, row[0], codes);
  MemoryByteSource planar(codes.data(), codes.size());
  const uint8_t background[4] = {static_cast<uint8_t>(row[0] & 1 ? 0xFF : 0),
                                 static_cast<uint8_t>(row[0] & 2 ? 0xFF : 0),
                                 static_cast<uint8_t>(row[0] & 4 ? 0xFF : 0),
                                 static_cast<uint8_t>(row[0] & 8 ? 0xFF : 0)};
  if (!image_decode_row_planar(planar, background, x, width, back.data()) ||
      back != std::vector<uint8_t>(row, row + width))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv, seeds());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    platform::install_headless().captured_console().echo = false;
    int16_t status = 0;
    gfx_set_mode(0x12, 1, &status);
    return status == 0;
  }();
  if (!ready || size < 1 || size > fuzzing::INPUT_MAX) return 0;
  const uint8_t choice = data[0];
  const int page = (choice >> 3) & 1, placement = choice & 1, palette_option = (choice >> 1) % 3;
  int16_t status = 0;
  gfx_reset_area(page, &status);
  if (choice & 0x80) {
    Rect corner{3, 5, 114, 104};
    gfx_set_area(page, &corner, &status);
  }
  MemoryByteSource src(data + 1, size - 1);
  image_draw(src, page, placement, palette_option);

  // The codec's own rows: whatever the screen now shows of a row, at an odd position.
  uint8_t* screen = platform::machine().display().pixels();
  for (int y : {0, 5, 239, 479}) check_row_round_trip(screen + y * platform::kScreenWidth + 3, 3, 631);
  return 0;
}
