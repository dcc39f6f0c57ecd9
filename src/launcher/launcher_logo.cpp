/*
 * Reads the whole logo file into memory, checks its header, decodes it row by row into colour
 * indexes and then fills in 16 colours. A failed check or row returns an empty picture, so the
 * caller gets a complete image or none.
 */
#include "launcher/launcher_logo.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "gfx/image.h"
#include "gfx/palette.h"

platform::IndexedPicture launcher_logo_picture(const std::string& disc_dir) {
  const std::filesystem::path path = std::filesystem::path(disc_dir) / "LOGO.QRV";
  std::ifstream in(path, std::ios::binary);
  // A stream that did not open yields no bytes, so a missing file ends at the size check below.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ImageFile head;
  if (bytes.size() < sizeof head) return {};
  std::memcpy(&head, bytes.data(), sizeof head);
  if (std::memcmp(head.signature, IMAGE_SIGNATURE, sizeof head.signature) != 0) return {};
  if ((head.mode & 0xFF) != platform::kGraphicsMode || head.compression > 1) return {};
  if (head.width > platform::kScreenWidth || head.height > platform::kScreenHeight) return {};

  platform::IndexedPicture picture;
  picture.width = head.width;
  picture.height = head.height;
  picture.indexes.resize(static_cast<size_t>(head.width) * head.height);
  MemoryByteSource src(bytes.data() + sizeof head, bytes.size() - sizeof head);
  for (int y = 0; y < head.height; ++y) {
    uint8_t* row = picture.indexes.data() + static_cast<size_t>(y) * head.width;
    bool whole = head.compression == 0 ? image_decode_row_nibbles(src, row, head.width)
                                       : image_decode_row_planar(src, head.background, head.x, head.width, row);
    if (!whole) return {};
  }
  // The screens show colour index c through the colour-table register dac_screen names for it.
  for (int c = 0; c < 16; ++c) {
    const DacEntry& e = dac_screen.entries[c];
    // Scales 0..63 to 0..255, multiplying first because the division drops the fraction: 63 gives
    // 255, 32 gives 8160 / 63 = 129.
    picture.colours[c] = {static_cast<uint8_t>(e.red * 255 / 63), static_cast<uint8_t>(e.green * 255 / 63),
                          static_cast<uint8_t>(e.blue * 255 / 63)};
  }
  return picture;
}
