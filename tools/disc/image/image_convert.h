// PNG pictures to image files and back, through the graphics driver's own LOAD_IMAGE
// and SAVE_IMAGE: the picture is put on the screen page and saved from there, or an
// image is loaded at its own position and read off the page.
#pragma once

#include <string>

namespace imagetool {

struct ToImageOptions {
  int compression = 1;  // 0 nibble codes, 1 planar byte codes
  int x = 0, y = 0;     // the image's position on the screen, kept in its header
  bool dither = false;  // error diffusion instead of the nearest colour
  int background = 0;   // compression 1: rows all of this colour take one byte
};

// False with a reason in error.
bool png_to_image(const std::string& png, const std::string& image, const ToImageOptions& options, std::string& error);

// With file_palette the PNG shows the image header's palette (levels 0..3), else the
// colours the program's screens show. A warning (an image partly off the screen) may
// be left in warning.
bool image_to_png(const std::string& image, const std::string& png, bool file_palette, std::string& error,
                  std::string& warning);

}  // namespace imagetool
