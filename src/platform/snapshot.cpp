/*
 * Writes palette pictures as PNG files and reads PNG files back as RGB, through libpng.
 * write_snapshot_png() gathers the display's pixels and current colours and leaves the file to
 * write_indexed_png(). display_rgb() gives the same picture in memory, in the layout
 * read_png_rgb() produces, so the two can be compared directly. Failures come back as false, with
 * a reason only if the caller passed a string for it.
 */
#include "platform/snapshot.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

void set_error(std::string* error, const std::string& what) {
  if (error) *error = what;
}

}  // namespace

bool write_indexed_png(const std::string& path, int width, int height, const uint8_t* indexes,
                       const std::array<std::array<uint8_t, 3>, 16>& colours, std::string* error) {
  std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    set_error(error, path + ": " + std::strerror(errno));
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    set_error(error, "out of memory");
    return false;
  }
  // Four bits a pixel, two pixels a byte, high nibble first.
  const size_t row_bytes = (static_cast<size_t>(width) + 1) / 2;
  // The bytes start at zero, which the |= below relies on.
  std::vector<png_byte> rows(row_bytes * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t c = indexes[static_cast<size_t>(y) * width + x] & 15;
      // Pixels 3 and 10 make the byte 0x3A. With an odd width the last low nibble stays 0.
      rows[y * row_bytes + x / 2] |= static_cast<png_byte>(x % 2 ? c : c << 4);
    }
  std::vector<png_bytep> row_ptrs(height);
  for (int y = 0; y < height; ++y) row_ptrs[y] = &rows[y * row_bytes];
  png_color palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = {colours[i][0], colours[i][1], colours[i][2]};
  // libpng reports an error by jumping back to this point. The vectors are built before it, so the
  // jump skips none of their destructors.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    set_error(error, path + ": the PNG could not be written");
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 16);
  png_set_rows(png, info, row_ptrs.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  // stdio buffers the output, so a full disk may show only at the flush; the closing in FileCloser
  // reports nothing.
  if (std::fflush(f.get()) != 0 || std::ferror(f.get())) {
    set_error(error, path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

bool write_snapshot_png(const Display& display, const std::string& path, std::string* error) {
  std::array<std::array<uint8_t, 3>, 16> colours;
  for (int i = 0; i < 16; ++i) colours[i] = display.shown_rgb(i);
  return write_indexed_png(path, kScreenWidth, kScreenHeight, display.pixels(), colours, error);
}

bool read_png_rgb(const std::string& path, RgbImage& out, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    set_error(error, path + ": " + image.message);
    return false;
  }
  // Set before PNG_IMAGE_SIZE is used, which works out the buffer's size from the format as well
  // as the width and height.
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  // Zero is black, and libpng blends a PNG with transparency onto what the buffer holds, as no
  // background is passed below.
  out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    set_error(error, path + ": " + image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

RgbImage display_rgb(const Display& display) {
  RgbImage img;
  img.width = kScreenWidth;
  img.height = kScreenHeight;
  img.rgb.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight * 3);
  std::array<std::array<uint8_t, 3>, 16> shown;
  for (int i = 0; i < 16; ++i) shown[i] = display.shown_rgb(i);
  const uint8_t* px = display.pixels();
  for (size_t i = 0; i < static_cast<size_t>(kScreenWidth) * kScreenHeight; ++i)
    std::memcpy(&img.rgb[i * 3], shown[px[i] & 15].data(), 3);
  return img;
}

}  // namespace platform
