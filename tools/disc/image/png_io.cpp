/*
 * Reads a PNG through libpng's simplified interface in two steps, header first and pixels second,
 * with the size check between them so that an oversized picture costs no pixel buffer. Writing is
 * passed on to the platform's snapshot code.
 */
#include "png_io.h"

#include <png.h>

#include <cstring>

#include "platform/snapshot.h"

namespace imagetool {

bool read_png(const std::string& path, int max_width, int max_height, const std::string& room, RgbPicture& out,
              std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": not a readable PNG (" + image.message + ")";
    return false;
  }
  if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(max_width) ||
      image.height > static_cast<png_uint_32>(max_height)) {
    error = path + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) + " pixels do not fit in " +
            room;
    png_image_free(&image);
    return false;
  }
  // Asks libpng to convert whatever the file holds to 3 bytes per pixel. It must be set before
  // PNG_IMAGE_SIZE, which computes from it: 10x4 pixels give 120 bytes.
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  png_color black{0, 0, 0};
  if (!png_image_finish_read(&image, &black, out.rgb.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    // Releases what the begin call allocated.
    png_image_free(&image);
    return false;
  }
  return true;
}

bool write_indexed_png(const std::string& path, int width, int height, const std::vector<uint8_t>& indexes,
                       const std::array<Rgb, 16>& colours, std::string& error) {
  return platform::write_indexed_png(path, width, height, indexes.data(), colours, &error);
}

}  // namespace imagetool
