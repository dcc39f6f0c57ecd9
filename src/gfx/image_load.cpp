// LOAD_IMAGE: an image file onto a page.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gfx/driver_state.h"
#include "gfx/image.h"

namespace {

constexpr size_t kBlockSize = 4096;

// A file read in blocks of 4096 bytes.
class FileByteSource : public ImageByteSource {
 public:
  explicit FileByteSource(std::FILE* f) : file_(f) {}
  bool next(uint8_t& byte) override {
    if (at_ == size_) {
      size_ = std::fread(block_, 1, kBlockSize, file_);
      at_ = 0;
      if (size_ == 0) return false;
    }
    byte = block_[at_++];
    return true;
  }

 private:
  std::FILE* file_;
  uint8_t block_[kBlockSize];
  size_t size_ = 0, at_ = 0;
};

int16_t clamp_extent(int v) { return static_cast<int16_t>(std::min(v, 0x7FFF)); }

}  // namespace

int16_t image_draw(ImageByteSource& src, int page, int placement, int palette_option) {
  ImageFile head;
  size_t got = src.read(reinterpret_cast<uint8_t*>(&head), sizeof head);
  if (got < sizeof head.signature || std::memcmp(head.signature, IMAGE_SIGNATURE, sizeof head.signature) != 0)
    return 607;
  if (got < sizeof head) return 609;
  if ((head.mode & 0xFF) != gfx_driver.mode) return 699;
  // Only the two compressions exist; anything else is not an image this driver made.
  if (head.compression > 1) return 607;

  const int width = head.width, height = head.height;
  const bool empty = width == 0 || height == 0;

  WorkArea& area = gfx_driver.areas[page];
  int x, y, used_width, used_height;
  if (placement == 0) {
    x = area.x;
    y = area.y;
    used_width = std::min(width, static_cast<int>(area.width));
    used_height = std::min(height, static_cast<int>(area.height));
  } else {
    x = head.x;
    y = head.y;
    used_width = width;
    used_height = height;
    if (!empty) area = {head.x, head.y, clamp_extent(width), clamp_extent(height)};  // no area of no size
  }

  // An image without pixels still brings its palette.
  gfx_driver.image_palette = head.palette;
  if (palette_option >= 1) gfx_driver.current_palette = head.palette;
  gfx_driver.save_image_palette = palette_option == 2;
  gfx_program_palette();
  if (empty) return 0;

  // Rows that land below the screen are never seen, so they are not read either.
  int rows = std::clamp(used_height, 0, std::max(0, platform::kScreenHeight - y));
  const int from = std::max(0, -x), to = std::min(used_width, platform::kScreenWidth - x);
  std::vector<uint8_t> row(std::max(to, 1));  // as much of a row as is drawn
  uint8_t* pixels = gfx_page_pixels(page);
  for (int r = 0; r < rows; ++r) {
    // Rows above the screen are read past; of the others only what is drawn is kept.
    const int py = y + r;
    const int keep = py < 0 || from >= to ? 0 : to;
    bool whole = head.compression == 0
                     ? image_decode_row_nibbles(src, row.data(), width, keep)
                     : image_decode_row_planar(src, head.background, head.x, width, row.data(), keep);
    if (!whole) return 609;
    if (keep > 0) std::memcpy(pixels + py * platform::kScreenWidth + x + from, row.data() + from, to - from);
  }
  return 0;
}

int16_t gfx_op_load_image(void* a1, void* a2, void* a3, void* a4) {
  int page = gfx_arg_byte(a1);
  if (page > 2 || page > gfx_driver.page_count) return 602;
  int placement = gfx_arg_byte(a2);
  if (placement > 1) return 603;
  int palette_option = gfx_arg_byte(a3);
  if (palette_option > 2) return 604;
  const char* name = static_cast<const char*>(a4);
  if (!name) return 605;
  std::FILE* f = std::fopen(name, "rb");
  if (!f) return 605;
  FileByteSource src(f);
  int16_t status = image_draw(src, page, placement, palette_option);
  // Whatever the bytes read so far looked like, a failed read is a read error.
  if (std::ferror(f)) status = 609;
  std::fclose(f);
  return status;
}
