/*
 * Converts by way of the display's pixel memory, one byte per pixel holding a colour index.
 * Towards an image file, the quantised picture is copied into that memory and the driver saves the
 * marked area; towards PNG, the driver loads the image and the visible rectangle is copied out.
 * Both directions start with graphics_screen, which resets the driver, and both turn its status
 * numbers into messages. The display and the driver are shared by the whole process, so one
 * conversion must end before the next begins.
 */
#include "image_convert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gfx/driver.h"
#include "gfx/image.h"
#include "platform/headless/headless_machine.h"
#include "png_io.h"
#include "quantise.h"

namespace imagetool {

namespace {

constexpr int W = platform::kScreenWidth;
constexpr int H = platform::kScreenHeight;

// The driver in graphics mode on a screen of its own.
platform::Display& graphics_screen() {
  // A machine that is already installed is kept, so a second conversion in the same process reuses
  // it.
  if (!platform::installed()) platform::install_headless();
  gfx_driver_reset();
  int16_t status = 0;
  gfx_set_mode(platform::kGraphicsMode, 0, &status);
  return platform::machine().display();
}

std::string load_status_text(int16_t status, const std::string& name) {
  switch (status) {
    case 605: return name + ": cannot open the file";
    case 607: return name + ": not an image file (its signature differs)";
    case 609: return name + ": damaged image, the file ends before its last row";
    case 699: return name + ": the image was made for another video mode";
    default: return name + ": cannot be loaded (status " + std::to_string(status) + ")";
  }
}

std::string save_status_text(int16_t status, const std::string& name) {
  switch (status) {
    case 703: return name + ": cannot create the file";
    case 705: return name + ": write error";
    default: return name + ": cannot be saved (status " + std::to_string(status) + ")";
  }
}

// Reads the raw bytes straight into ImageFile, so the struct's layout has to match the file's
// header byte for byte. A file that cannot be opened and one that is too short both give false.
bool read_header(const std::string& name, ImageFile& head) {
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) return false;
  bool whole = std::fread(&head, sizeof head, 1, f) == 1;
  std::fclose(f);
  return whole;
}

}  // namespace

bool png_to_image(const std::string& png, const std::string& image, const ToImageOptions& options, std::string& error) {
  // Guarantees that W - x and H - y below are at least 1; the last position, 639,479, leaves room
  // for a single pixel.
  if (options.x < 0 || options.y < 0 || options.x >= W || options.y >= H) {
    error = "the position " + std::to_string(options.x) + "," + std::to_string(options.y) + " is not on the screen";
    return false;
  }
  RgbPicture picture;
  std::string room = "the " + std::to_string(W - options.x) + "x" + std::to_string(H - options.y) +
                     " pixels right of and below " + std::to_string(options.x) + "," + std::to_string(options.y) +
                     " on the 640x480 screen";
  if (!read_png(png, W - options.x, H - options.y, room, picture, error)) return false;
  std::vector<uint8_t> indexes = quantise(picture, options.dither);

  platform::Display& display = graphics_screen();
  // The picture's rows are packed while the display's are W apart, so each row is copied on its
  // own. At 600,400 the first row lands at offset 400 * 640 + 600 = 256600. The size limit given
  // to read_png keeps the copy inside the display.
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(display.pixels() + (options.y + y) * W + options.x, &indexes[static_cast<size_t>(y) * picture.width],
                picture.width);
  // The corners are inclusive, hence the - 1: a picture 40 wide at x 600 ends at column 639.
  Rect area{static_cast<int16_t>(options.x), static_cast<int16_t>(options.y),
            static_cast<int16_t>(options.x + picture.width - 1), static_cast<int16_t>(options.y + picture.height - 1)};
  int16_t status = 0;
  gfx_set_area(0, &area, &status);
  // The driver takes its arguments by address, so the int options are first copied into int16_t
  // variables of the width it expects.
  int16_t op = SAVE_IMAGE, page = 0, compression = static_cast<int16_t>(options.compression),
          background = static_cast<int16_t>(options.background);
  gfx_driver_call(&op, &page, &compression, &background, const_cast<char*>(image.c_str()), &status);
  if (status != 0) {
    error = save_status_text(status, image);
    return false;
  }
  return true;
}

bool image_to_png(const std::string& image, const std::string& png, bool file_palette, std::string& error,
                  std::string& warning) {
  platform::Display& display = graphics_screen();
  int16_t op = LOAD_IMAGE, page = 0, placement = 1, palette_option = 0, status = 0;
  gfx_driver_call(&op, &page, &placement, &palette_option, const_cast<char*>(image.c_str()), &status);
  if (status != 0) {
    error = load_status_text(status, image);
    return false;
  }
  // The driver call hands back just a status, so position, size and palette are read from the file
  // a second time.
  ImageFile head{};
  if (!read_header(image, head)) {
    error = load_status_text(609, image);
    return false;
  }
  // Tested before the clipping, which would otherwise report an empty image as lying off the
  // screen.
  if (head.width == 0 || head.height == 0) {
    error =
        image + ": the image has no pixels (" + std::to_string(head.width) + "x" + std::to_string(head.height) + ")";
    return false;
  }

  // What the page shows of the image: all of it unless its header puts it off the screen.
  int x0 = std::max<int>(head.x, 0), y0 = std::max<int>(head.y, 0);
  // x1 and y1 are exclusive. An image 100 wide at x 600 gives x0 600 and x1 640, so 40 columns are
  // kept and the warning below is set.
  int x1 = std::min<int>(head.x + head.width, W), y1 = std::min<int>(head.y + head.height, H);
  if (x0 >= x1 || y0 >= y1) {
    error = image + ": the image lies wholly off the screen";
    return false;
  }
  if (x1 - x0 != head.width || y1 - y0 != head.height)
    warning = image + ": only the part on the screen is kept (" + std::to_string(x1 - x0) + "x" +
              std::to_string(y1 - y0) + " of " + std::to_string(head.width) + "x" + std::to_string(head.height) + ")";

  std::vector<uint8_t> indexes;
  for (int y = y0; y < y1; ++y)
    indexes.insert(indexes.end(), display.pixels() + y * W + x0, display.pixels() + y * W + x1);
  std::array<Rgb, 16> colours = screen_colours();
  if (file_palette)
    for (int c = 0; c < 16; ++c) {
      const PaletteEntry& e = head.palette.colours[c];
      // Spreads the levels 0..3 over 0, 85, 170 and 255. Clamping first keeps a level outside that
      // range from wrapping in the cast: 5 becomes 255.
      auto level = [](int16_t l) { return static_cast<uint8_t>(std::clamp<int>(l, 0, 3) * 85); };
      colours[c] = {level(e.red), level(e.green), level(e.blue)};
    }
  return write_indexed_png(png, x1 - x0, y1 - y0, indexes, colours, error);
}

}  // namespace imagetool
