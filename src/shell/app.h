// The program's entry, its screen state machine, and the state start-up leaves for the
// screens: the font slots and the tick calibration value.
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

// Busy-wait passes per tick, measured by start-up (util_calibrate_ticks); the palette
// fades pace themselves with it.
extern int16_t TickCalibration;

// The process entry. Never returns: the process ends with exit code 0 or 1.
[[noreturn]] void app_main(int argc, char** argv);

// Brings the program from text mode to the state every screen runs in: data prefix,
// literal table, graphics mode, fonts, timing, help text, subjects, parameters, customer
// details, catalogue files, index directory, the Yes/No bar. Any failure ends the process.
// Only argv[0], the program path, is used.
void app_startup(int argc, char** argv);

// Frees the search lists and the index directory, closes the catalogue files and the
// literal table, returns to text mode. Nothing is saved.
void app_shutdown();

// State 10: shuts down and ends the process with exit code 0.
[[noreturn]] void app_exit_screen();

// The screen function of each state 0..10. Tests may replace entries.
using ScreenFunction = void (*)();
inline constexpr int SCREEN_STATE_COUNT = 11;
extern ScreenFunction AppScreens[SCREEN_STATE_COUNT];

// One turn of the state machine: a ScreenState outside 0..10 becomes 1 (the main menu),
// then the state's screen runs.
void app_run_state();
