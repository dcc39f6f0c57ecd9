// Palettes: the 16 palette registers as the driver programs them (levels 0..3 per
// component), and the colour table (DAC) of 6-bit levels that the fades write.
#pragma once

#include <cstdint>

// One colour index's levels, each 0..3.
struct PaletteEntry {
  int16_t red, green, blue;
};

// What SET_PALETTE takes, GET_PALETTE returns and image headers carry.
struct PaletteTable16 {
  PaletteEntry colours[16];
};
static_assert(sizeof(PaletteTable16) == 96);

// The palette every screen starts from: index c reaches colour-table register c
// (c < 8) or 48 + c.
extern const PaletteTable16 standard_palette;

// The six-bit palette register value of an entry: for blue, green and red (k = 0, 1,
// 2) bit k when the level is 2 or 3, bit k + 3 when it is 1 or 3.
uint8_t gfx_palette_register_value(const PaletteEntry& entry);

// One colour-table register and its levels (0..63).
struct DacEntry {
  uint8_t reg, red, green, blue;
};
static_assert(sizeof(DacEntry) == 4);

// The 16 colour-table registers the colour indexes reach: 0..7 and 56..63, in order.
struct DacTable16 {
  DacEntry entries[16];
};
static_assert(sizeof(DacTable16) == 64);

// All colours black, and the colours every screen is drawn in.
extern const DacTable16 dac_black;
extern const DacTable16 dac_screen;

// Writes the entries' levels into the registers they name, waiting for a retrace
// before each run of 64.
void gfx_write_dac(int16_t count, const DacEntry* entries);
// Waits for the start of the next vertical retrace.
void gfx_wait_retrace();
// Registers 0..255, three bytes each, levels times 4 (0..252).
void gfx_read_dac256(uint8_t* buffer768);
void gfx_load_dac16(const DacTable16* table);
void gfx_read_dac16(DacTable16* table);
// Fades the 16 colours from one table to the other in `steps` steps; unit x factor is
// the pacing (the start-up calibration value and 8 make a fade of about a quarter of
// a second).
void gfx_fade_palette(const DacTable16* from, const DacTable16* to, int16_t steps, int16_t unit, int16_t factor);
