// Palette registers (SET_PALETTE, GET_PALETTE) and the colour table.
#include "gfx/palette.h"

#include <cstring>

#include "gfx/driver_state.h"

// clang-format off
const PaletteTable16 standard_palette = {{
    {0, 0, 0}, {0, 0, 2}, {0, 2, 0}, {0, 2, 2}, {2, 0, 0}, {2, 0, 2}, {2, 2, 0}, {2, 2, 2},
    {1, 1, 1}, {1, 1, 3}, {1, 3, 1}, {1, 3, 3}, {3, 1, 1}, {3, 1, 3}, {3, 3, 1}, {3, 3, 3},
}};
// clang-format on

// clang-format off
const DacTable16 dac_black = {{
    {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0},
    {4, 0, 0, 0}, {5, 0, 0, 0}, {6, 0, 0, 0}, {7, 0, 0, 0},
    {56, 0, 0, 0}, {57, 0, 0, 0}, {58, 0, 0, 0}, {59, 0, 0, 0},
    {60, 0, 0, 0}, {61, 0, 0, 0}, {62, 0, 0, 0}, {63, 0, 0, 0},
}};
// clang-format on

// clang-format off
const DacTable16 dac_screen = {{
    {0, 0, 0, 0}, {1, 7, 12, 28}, {2, 10, 12, 31}, {3, 14, 14, 35},
    {4, 20, 18, 38}, {5, 27, 22, 42}, {6, 34, 28, 45}, {7, 40, 33, 49},
    {56, 47, 39, 52}, {57, 53, 46, 56}, {58, 59, 53, 63}, {59, 0, 21, 27},
    {60, 4, 32, 36}, {61, 15, 42, 47}, {62, 52, 52, 56}, {63, 63, 63, 63},
}};
// clang-format on

uint8_t gfx_palette_register_value(const PaletteEntry& entry) {
  // Blue comes first so that the index k is also the bit number. The entry {1, 1, 3} of
  // standard_palette gives blue 3 (bits 0 and 3, 9), green 1 (bit 4, 16) and red 1 (bit 5, 32): 57
  // in all. A level outside 0..3 would set no bits.
  const int16_t levels[3] = {entry.blue, entry.green, entry.red};
  uint8_t v = 0;
  for (int k = 0; k < 3; ++k) {
    if (levels[k] == 2 || levels[k] == 3) v |= static_cast<uint8_t>(1 << k);
    if (levels[k] == 1 || levels[k] == 3) v |= static_cast<uint8_t>(1 << (k + 3));
  }
  return v;
}

// A change to gfx_driver.current_palette reaches the display only through this call, which
// rewrites all 16 registers.
void gfx_program_palette() {
  auto& display = platform::machine().display();
  for (int i = 0; i < 16; ++i)
    display.set_palette_register(i, gfx_palette_register_value(gfx_driver.current_palette.colours[i]));
}

int16_t gfx_op_set_palette(void* a1) {
  // The table is checked in a local copy, so one bad level returns 402 with the current palette
  // and the display untouched.
  PaletteTable16 t;
  std::memcpy(&t, a1, sizeof t);
  for (const PaletteEntry& e : t.colours)
    for (int16_t level : {e.red, e.green, e.blue})
      if (level < 0 || level > 3) return 402;
  gfx_driver.current_palette = t;
  gfx_program_palette();
  return 0;
}

int16_t gfx_op_get_palette(void* a1) {
  std::memcpy(a1, &gfx_driver.current_palette, sizeof(PaletteTable16));
  return 0;
}

void gfx_wait_retrace() { platform::machine().display().wait_retrace(); }

void gfx_write_dac(int16_t count, const DacEntry* entries) {
  auto& display = platform::machine().display();
  for (int i = 0; i < count; ++i) {
    // The test counts what is left, not what is done: 256 entries wait at i = 0, 64, 128 and 192,
    // but the 16 of gfx_load_dac16 never reach a multiple of 64 and go out without a wait.
    if ((count - i) % 64 == 0) display.wait_retrace();
    display.set_colour(entries[i].reg, entries[i].red, entries[i].green, entries[i].blue);
  }
}

void gfx_read_dac256(uint8_t* buffer768) {
  const auto& display = platform::machine().display();
  for (int r = 0; r < 256; ++r) {
    auto c = display.colour(r);
    for (int k = 0; k < 3; ++k) buffer768[3 * r + k] = static_cast<uint8_t>(c[k] * 4);
  }
}

void gfx_load_dac16(const DacTable16* table) { gfx_write_dac(16, table->entries); }

void gfx_read_dac16(DacTable16* table) {
  uint8_t all[768];
  gfx_read_dac256(all);
  for (int i = 0; i < 16; ++i) {
    // Only the register numbers of dac_black matter here; its black levels are not used.
    int reg = dac_black.entries[i].reg;
    // Undoes the times 4 of gfx_read_dac256: a level of 28 arrives as 112, and 112 * 63 / 252 is
    // 28 again. The product is an int, so it does not overflow a byte.
    table->entries[i] = {static_cast<uint8_t>(reg), static_cast<uint8_t>(all[3 * reg] * 63 / 252),
                         static_cast<uint8_t>(all[3 * reg + 1] * 63 / 252),
                         static_cast<uint8_t>(all[3 * reg + 2] * 63 / 252)};
  }
}
