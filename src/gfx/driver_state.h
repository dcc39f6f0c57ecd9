// The driver's own state and the pieces its operations share; not for callers of the
// driver, who go through gfx_driver_call and the wrappers.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/driver.h"
#include "platform/machine.h"

constexpr uint8_t GFX_NO_MODE = 0xFF;
constexpr int GFX_PAGE_PIXELS = platform::kScreenWidth * platform::kScreenHeight;

struct GraphicsDriver {
  uint8_t mode = GFX_NO_MODE;
  int16_t mode_index = 0;
  int16_t width = 0, height = 0;
  int16_t bytes_per_row = 80;
  uint8_t page_count = 0;      // off-screen pages asked for at the last SET_MODE
  std::vector<uint8_t> page1;  // one colour index per pixel; empty without off-screen pages
  std::vector<uint8_t> page2;
  WorkArea areas[3] = {};
  PaletteTable16 current_palette = {};
  PaletteTable16 image_palette = {};
  bool save_image_palette = false;  // SAVE_IMAGE writes image_palette, not current_palette
  bool palette_loaded = false;
  uint8_t fill_colour = 0;
  int16_t pointer_x = 320, pointer_y = 175;
};
extern GraphicsDriver gfx_driver;

// The argument readers: a byte is the byte at the address, a word the 16-bit word.
inline uint8_t gfx_arg_byte(const void* a) { return *static_cast<const uint8_t*>(a); }
inline int16_t gfx_arg_word(const void* a) { return *static_cast<const int16_t*>(a); }
inline int16_t* gfx_arg_words(void* a) { return static_cast<int16_t*>(a); }

// Is the adapter in the driver's mode?
bool gfx_ready();
// Does the page exist (0..2, and 1 only with off-screen pages)?
bool gfx_page_exists(int page);
// The page's pixels, 640 per row, one colour index each; the page must exist.
uint8_t* gfx_page_pixels(int page);
// Programs the 16 palette registers from the current palette.
void gfx_program_palette();

// The operations, each returning its status; the dispatcher has done the ready check.
int16_t gfx_op_set_mode(void* a1, void* a2);
int16_t gfx_op_set_area(void* a1, void* a2);
int16_t gfx_op_get_area(void* a1, void* a2);
int16_t gfx_op_fill_area(void* a1);
int16_t gfx_op_set_palette(void* a1);
int16_t gfx_op_get_palette(void* a1);
int16_t gfx_op_load_image(void* a1, void* a2, void* a3, void* a4);
int16_t gfx_op_save_image(void* a1, void* a2, void* a3, void* a4);
int16_t gfx_op_copy_page(void* a1, void* a2, void* a3);
int16_t gfx_op_pick_rect(void* a1);
int16_t gfx_op_pick_point(void* a1);
int16_t gfx_op_draw_line(void* a1, void* a2);
int16_t gfx_op_set_point(void* a1);
int16_t gfx_op_recolour(void* a1, void* a2, void* a3);
