// LOAD_IMAGE: an image file onto a page.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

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

// Where the rows of an image go, once its header is taken.
struct ImageRows {
  int x, y;      // the image's top left on the page
  int rows;      // rows drawn or read past (those below the screen are neither)
  int from, to;  // the columns of a row that land on the screen
  int width;
  int head_x;
  uint8_t compression;
  uint8_t background[4];
};

// Header checks, placement and palette option; rows is 0 when nothing is to be drawn.
int16_t image_begin(ImageByteSource& src, int page, int placement, int palette_option, ImageRows& place) {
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
  place = {x, y, 0, 0, 0, width, head.x, head.compression, {}};
  std::memcpy(place.background, head.background, sizeof place.background);
  if (empty) return 0;

  // Rows that land below the screen are never seen, so they are not read either.
  place.rows = std::clamp(used_height, 0, std::max(0, platform::kScreenHeight - y));
  place.from = std::max(0, -x);
  place.to = std::min(used_width, platform::kScreenWidth - x);
  return 0;
}

// How much of row r lands on the screen: its first `to` pixels (from `from` on), or none.
int kept_columns(const ImageRows& p, int r) {
  const int py = p.y + r;
  return py < 0 || p.from >= p.to ? 0 : p.to;
}

int16_t image_draw_rows(ImageByteSource& src, int page, const ImageRows& p) {
  std::vector<uint8_t> row(std::max(p.to, 1));  // as much of a row as is drawn
  uint8_t* pixels = gfx_page_pixels(page);
  for (int r = 0; r < p.rows; ++r) {
    // Rows above the screen are read past; of the others only what is drawn is kept.
    const int keep = kept_columns(p, r);
    bool whole = p.compression == 0 ? image_decode_row_nibbles(src, row.data(), p.width, keep)
                                    : image_decode_row_planar(src, p.background, p.head_x, p.width, row.data(), keep);
    if (!whole) return 609;
    if (keep > 0)
      std::memcpy(pixels + (p.y + r) * platform::kScreenWidth + p.x + p.from, row.data() + p.from, p.to - p.from);
  }
  return 0;
}

// The screens draw the same small pictures again and again (the top-left image on every
// one): the pixels a small file drew are kept with its bytes and the arguments, and a
// load of the same bytes the same way copies them instead of decoding the rows again.
// The header is still taken each time, for the palette and the placement it sets.
constexpr size_t kKeptFileMax = 16384;
constexpr size_t kKeptDrawings = 4;

struct KeptDrawing {
  std::vector<uint8_t> bytes;
  int page, placement, palette_option;
  WorkArea area;  // the page's work area before the load
  uint8_t mode;
  std::vector<uint8_t> pixels;  // the columns from..to of each row drawn, one after another
};

std::vector<KeptDrawing> kept_drawings;
size_t next_replaced = 0;

bool same_load(const KeptDrawing& k, const std::vector<uint8_t>& bytes, int page, int placement, int palette_option) {
  const WorkArea& a = gfx_driver.areas[page];
  return k.page == page && k.placement == placement && k.palette_option == palette_option &&
         k.mode == gfx_driver.mode && k.area.x == a.x && k.area.y == a.y && k.area.width == a.width &&
         k.area.height == a.height && k.bytes == bytes;
}

// Copies the drawn rows between the page and the kept pixels, either way.
void copy_rows(const ImageRows& p, int page, std::vector<uint8_t>& kept, bool to_page) {
  uint8_t* pixels = gfx_page_pixels(page);
  size_t at = 0;
  for (int r = 0; r < p.rows; ++r) {
    if (kept_columns(p, r) == 0) continue;
    uint8_t* on_page = pixels + (p.y + r) * platform::kScreenWidth + p.x + p.from;
    size_t n = static_cast<size_t>(p.to - p.from);
    if (to_page) {
      std::memcpy(on_page, kept.data() + at, n);
    } else {
      kept.insert(kept.end(), on_page, on_page + n);
    }
    at += n;
  }
}

int16_t draw_small_file(const std::vector<uint8_t>& bytes, int page, int placement, int palette_option) {
  for (KeptDrawing& k : kept_drawings) {
    if (!same_load(k, bytes, page, placement, palette_option)) continue;
    MemoryByteSource head(bytes.data(), bytes.size());
    ImageRows p;
    int16_t status = image_begin(head, page, placement, palette_option, p);  // as before: 0
    if (status == 0) copy_rows(p, page, k.pixels, true);
    return status;
  }
  KeptDrawing fresh{bytes, page, placement, palette_option, gfx_driver.areas[page], gfx_driver.mode, {}};
  MemoryByteSource src(bytes.data(), bytes.size());
  ImageRows p;
  int16_t status = image_begin(src, page, placement, palette_option, p);
  if (status == 0) status = image_draw_rows(src, page, p);
  if (status != 0) return status;
  copy_rows(p, page, fresh.pixels, false);
  if (kept_drawings.size() < kKeptDrawings) {
    kept_drawings.push_back(std::move(fresh));
  } else {
    kept_drawings[next_replaced] = std::move(fresh);
    next_replaced = (next_replaced + 1) % kKeptDrawings;
  }
  return 0;
}

// A file of at most kKeptFileMax bytes, read whole; false for a larger one or a failed
// read, which are drawn from the file as it is read.
bool read_small_file(std::FILE* f, std::vector<uint8_t>& bytes) {
  bytes.resize(kKeptFileMax + 1);
  size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  if (std::ferror(f) || got > kKeptFileMax) return false;
  bytes.resize(got);
  return true;
}

}  // namespace

int16_t image_draw(ImageByteSource& src, int page, int placement, int palette_option) {
  ImageRows p;
  int16_t status = image_begin(src, page, placement, palette_option, p);
  if (status != 0) return status;
  return image_draw_rows(src, page, p);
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
  std::vector<uint8_t> bytes;
  if (read_small_file(f, bytes)) {
    std::fclose(f);
    return draw_small_file(bytes, page, placement, palette_option);
  }
  if (std::ferror(f) || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return 609;
  }
  FileByteSource src(f);
  int16_t status = image_draw(src, page, placement, palette_option);
  // Whatever the bytes read so far looked like, a failed read is a read error.
  if (std::ferror(f)) status = 609;
  std::fclose(f);
  return status;
}
