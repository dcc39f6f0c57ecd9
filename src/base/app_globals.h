// The state start-up leaves for every library that draws or reads: the screen to run
// next, the font slots, the tick calibration and the program's version.
#pragma once

#include <cstdint>

#include "gfx/font.h"

// The number of the screen to run next: 0 logo ... 10 exit.
extern int16_t ScreenState;

// The program's version text; its first four characters are the data version.
inline constexpr const char* APP_VERSION = "1.10 22/06/1994";

// The six fonts, loaded by start-up into ordinary memory in this order and kept for the
// whole run. Index FontSlots with the names below.
enum FontSlot : int {
  FONT_HELVB_28 = 0,  // HELVB.28P
  FONT_HELVB_22,      // HELVB.22P
  FONT_DIALOG_16,     // DIALOG.16P
  FONT_DIALOG_13,     // DIALOG.13P
  FONT_TIMES_73,      // TIMES.73P
  FONT_8X14,          // 8X14.14N, fixed width
  FONT_SLOT_COUNT
};
extern FontHandle FontSlots[FONT_SLOT_COUNT];

// The font files of the slots, in slot order.
inline constexpr const char* FONT_FILES[FONT_SLOT_COUNT] = {"HELVB.28P",  "HELVB.22P", "DIALOG.16P",
                                                            "DIALOG.13P", "TIMES.73P", "8X14.14N"};

// Busy-wait passes per tick, measured by start-up (util_calibrate_ticks); the palette
// fades pace themselves with it.
extern int16_t TickCalibration;
