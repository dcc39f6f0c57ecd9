// SAVE_IMAGE: a page's work area into an image file.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "gfx/driver_state.h"
#include "gfx/image.h"

namespace {

constexpr size_t kFlushAbove = 4080;

bool write_all(std::FILE* f, const std::vector<uint8_t>& bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

// Writes the header and rows; false on a failed write.
bool write_image(std::FILE* f, int page, uint8_t compression, uint8_t background) {
  const WorkArea& area = gfx_driver.areas[page];
  ImageFile head{};
  std::memcpy(head.signature, IMAGE_SIGNATURE, sizeof head.signature);
  std::memcpy(head.version, IMAGE_VERSION, sizeof head.version);
  head.mode = gfx_driver.mode;
  head.width = static_cast<uint16_t>(area.width);
  head.height = static_cast<uint16_t>(area.height);
  head.x = area.x;
  head.y = area.y;
  head.palette = gfx_driver.save_image_palette ? gfx_driver.image_palette : gfx_driver.current_palette;
  head.compression = compression;
  for (int k = 0; k < 4; ++k) head.background[k] = (background >> k) & 1 ? 0xFF : 0x00;
  if (std::fwrite(&head, sizeof head, 1, f) != 1) return false;

  // A work area placed by an image may reach past the page; what lies outside is 0.
  const uint8_t* pixels = gfx_page_pixels(page);
  std::vector<uint8_t> row(area.width), out;
  for (int r = 0; r < area.height; ++r) {
    int py = area.y + r;
    for (int i = 0; i < area.width; ++i) {
      int px = area.x + i;
      bool on_page = px >= 0 && px < platform::kScreenWidth && py >= 0 && py < platform::kScreenHeight;
      row[i] = on_page ? pixels[py * platform::kScreenWidth + px] : 0;
    }
    if (compression == 0)
      image_encode_row_nibbles(row.data(), area.width, out);
    else
      image_encode_row_planar(row.data(), area.x, area.width, background, out);
    if (out.size() > kFlushAbove) {
      if (!write_all(f, out)) return false;
      out.clear();
    }
  }
  return write_all(f, out);
}

}  // namespace

int16_t gfx_op_save_image(void* a1, void* a2, void* a3, void* a4) {
  int page = gfx_arg_byte(a1);
  if (!gfx_page_exists(page)) return 702;
  uint8_t compression = gfx_arg_byte(a2);
  if (compression > 1) return 706;
  uint8_t background = gfx_arg_byte(a3);
  if (background > 15) return 707;
  const char* name = static_cast<const char*>(a4);
  std::FILE* f = name ? std::fopen(name, "wb") : nullptr;
  if (!f) return 703;
  bool written = write_image(f, page, compression, background);
  if (std::fclose(f) != 0) written = false;
  if (!written) {
    // A half-written image would read as a damaged one; devices are left alone.
    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec)) std::filesystem::remove(name, ec);
    return 705;
  }
  return 0;
}
