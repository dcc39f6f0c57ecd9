// SET_MODE, the work areas (SET_AREA, GET_AREA) and FILL_AREA.
#include <algorithm>
#include <cstring>

#include "gfx/driver_state.h"

namespace {

// Row 3 of the mode table, the only graphics mode this driver supports.
constexpr uint8_t kMode12 = platform::kGraphicsMode;
constexpr int16_t kMode12Index = 3;
constexpr long kParagraphsPerPage = 0x2000;

// The adapter's default for the 16-colour modes: colour i (and i + 8) has level 1 in
// each primary whose bit (red 2, green 1, blue 0) is set in i.
PaletteTable16 default_palette() {
  PaletteTable16 t{};
  for (int i = 0; i < 16; ++i) {
    int c = i & 7;
    t.colours[i] = {static_cast<int16_t>((c >> 2) & 1), static_cast<int16_t>((c >> 1) & 1),
                    static_cast<int16_t>(c & 1)};
  }
  return t;
}

// A work area as the corners callers see.
Rect area_rect(const WorkArea& a) {
  return {a.x, a.y, static_cast<int16_t>(a.x + a.width - 1), static_cast<int16_t>(a.y + a.height - 1)};
}

}  // namespace

int16_t gfx_op_set_mode(void* a1, void* a2) {
  uint8_t mode = gfx_arg_byte(a1);
  auto page_count = static_cast<int8_t>(gfx_arg_byte(a2));
  auto& display = platform::machine().display();

  if (mode != kMode12) {
    // Leaving graphics: the driver's state stays as it was, so the adapter no longer
    // matches it and drawing reports not-ready until graphics is selected again. Only
    // text mode exists beside graphics on this display.
    if (mode == platform::kTextMode && page_count < 0) {
      display.set_video_mode(mode);
      return 0;
    }
    return 101;
  }

  gfx_driver.width = platform::kScreenWidth;
  gfx_driver.height = platform::kScreenHeight;
  gfx_driver.bytes_per_row = 80;

  // The earlier off-screen page goes; the count goes with it so that a failure below
  // cannot leave page 1 accepted without memory behind it.
  gfx_driver.page1.clear();
  gfx_driver.page1.shrink_to_fit();
  gfx_driver.page_count = 0;
  if (gfx_driver.page2.empty()) gfx_driver.page2.assign(GFX_PAGE_PIXELS, 0);

  auto count = static_cast<uint8_t>(page_count);
  if (count != 0) {
    if (count * kParagraphsPerPage > 0xFFFF) return 104;
    gfx_driver.page1.assign(GFX_PAGE_PIXELS, 0);
    gfx_driver.page_count = count;
  }

  gfx_driver.mode = mode;
  gfx_driver.mode_index = kMode12Index;

  if (display.video_mode() == mode) {
    gfx_driver.palette_loaded = true;
  } else {
    display.set_video_mode(mode);
    if (display.video_mode() != mode) return 102;
  }

  for (WorkArea& a : gfx_driver.areas) a = {0, 0, gfx_driver.width, gfx_driver.height};

  if (!gfx_driver.palette_loaded) {
    gfx_driver.palette_loaded = true;
    gfx_driver.current_palette = default_palette();
    gfx_program_palette();
  }
  return 0;
}

int16_t gfx_op_set_area(void* a1, void* a2) {
  int page = gfx_arg_byte(a1);
  if (!gfx_page_exists(page)) return 202;
  const int16_t* r = gfx_arg_words(a2);
  int16_t x1 = r[0], y1 = r[1], x2 = r[2], y2 = r[3];
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 < 0 || y1 < 0 || x2 >= gfx_driver.width || y2 >= gfx_driver.height) return 203;
  gfx_driver.areas[page] = {x1, y1, static_cast<int16_t>(x2 - x1 + 1), static_cast<int16_t>(y2 - y1 + 1)};
  return 0;
}

int16_t gfx_op_get_area(void* a1, void* a2) {
  int page = gfx_arg_byte(a1);
  if (!gfx_page_exists(page)) return 302;
  Rect r = area_rect(gfx_driver.areas[page]);
  std::memcpy(a2, &r, sizeof r);
  return 0;
}

int16_t gfx_op_fill_area(void* a1) {
  int16_t colour = gfx_arg_word(a1);
  if (colour > 15) return 1002;
  auto c = static_cast<uint8_t>(colour & 15);
  gfx_driver.fill_colour = c;

  // A work area set by an image's own position may reach past the screen.
  const WorkArea& a = gfx_driver.areas[0];
  int x0 = std::max<int>(a.x, 0), x1 = std::min<int>(a.x + a.width, platform::kScreenWidth);
  int y0 = std::max<int>(a.y, 0), y1 = std::min<int>(a.y + a.height, platform::kScreenHeight);
  if (x0 >= x1) return 0;
  uint8_t* screen = gfx_page_pixels(0);
  for (int y = y0; y < y1; ++y) std::memset(screen + y * platform::kScreenWidth + x0, c, x1 - x0);
  return 0;
}
