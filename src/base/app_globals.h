// The state start-up leaves for every library that draws or reads: the screen to run
// next, the font slots, the tick calibration and the program's version.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/font.h"

// The screens of the state machine; each value is its state's number.
enum class ScreenId : int16_t {
  Logo = 0,
  MainMenu = 1,
  Search = 2,
  SelectionList = 3,
  BookDetails = 4,
  OrderForm = 5,
  Customer = 6,
  ViewsMenu = 7,
  Questionnaire = 8,
  Comments = 9,
  Exit = 10,
};

// States 0 .. SCREEN_STATE_COUNT - 1 have a screen, the exit the last of them.
inline constexpr std::size_t SCREEN_STATE_COUNT = static_cast<std::size_t>(ScreenId::Exit) + 1;

// The state's place in a table of the screens, read unsigned: a negative state is as
// far outside the table as one past its end.
constexpr std::size_t screen_index(ScreenId state) { return static_cast<uint16_t>(state); }

// The screen to run next. A 16-bit word as designed, so a state outside the table can
// still be stored (and is turned into the main menu by the state machine).
extern ScreenId ScreenState;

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
