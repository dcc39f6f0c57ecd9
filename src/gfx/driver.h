// The command-driven graphics driver and the wrappers the program calls it through.
//
// A request is an opcode, up to four argument addresses and the address of a status
// word. Where an argument is a byte the driver reads only the byte at its address (the
// low byte of a little-endian word). Page 0 is the visible screen; pages 1 and 2 are
// full-screen off-screen buffers. Every status word may be null in the wrappers.
#pragma once

#include <bit>
#include <cstdint>

#include "gfx/palette.h"

static_assert(std::endian::native == std::endian::little, "byte arguments are the low bytes of words");

// Pixel coordinates, both corners inclusive, on the 640x480 screen.
struct Rect {
  int16_t x1, y1, x2, y2;
};
static_assert(sizeof(Rect) == 8);

// One page's work area.
struct WorkArea {
  int16_t x, y, width, height;
};

// Opcodes of gfx_driver_call.
constexpr int16_t SET_MODE = 1;
constexpr int16_t SET_AREA = 2;
constexpr int16_t GET_AREA = 3;
constexpr int16_t SET_PALETTE = 4;
constexpr int16_t GET_PALETTE = 5;
constexpr int16_t LOAD_IMAGE = 6;
constexpr int16_t SAVE_IMAGE = 7;
constexpr int16_t COPY_PAGE = 8;
constexpr int16_t PICK_RECT = 9;
constexpr int16_t FILL_AREA = 10;
constexpr int16_t PICK_POINT = 11;
constexpr int16_t DRAW_LINE = 12;
constexpr int16_t SET_POINT = 13;
constexpr int16_t RECOLOUR = 14;

// Status of an opcode outside 1..14 (a caller error the driver has no code for).
constexpr int16_t GFX_BAD_OPCODE = -1;

// One request: runs the operation and stores its status (0 = success).
void gfx_driver_call(const int16_t* opcode, void* a1, void* a2, void* a3, void* a4, int16_t* status);

// Returns the driver to its state before the first SET_MODE (no mode, no pages, zero
// palettes); the display itself is left alone. For tests and tools.
void gfx_driver_reset();

// Selects a video mode (platform::kGraphicsMode, or platform::kTextMode with page_count
// -1) and, when that succeeded, loads the standard palette. The status receives 0 or a
// status code.
void gfx_set_mode(int16_t mode, int16_t page_count, int16_t* status);
void gfx_set_area(int16_t page, const Rect* rect, int16_t* status);
void gfx_get_area(int16_t page, Rect* rect, int16_t* status);
// The whole screen as the page's work area.
void gfx_reset_area(int16_t page, int16_t* status);
// Fills page 0's work area with the colour.
void gfx_fill_area(int16_t colour, int16_t* status);
void gfx_set_palette(const PaletteTable16* table, int16_t* status);
void gfx_get_palette(PaletteTable16* table, int16_t* status);
// Draws an image file at the page's work area, clipped to it, keeping the palette.
void gfx_load_image(int16_t page, const char* file_name, int16_t* status);
// Plain copy of one page's work area to another's.
void gfx_copy_page(int16_t from_page, int16_t to_page, int16_t* status);
// Page 1 to the screen with transition 1 (columns from left to right).
void gfx_show_page(int16_t* status);
