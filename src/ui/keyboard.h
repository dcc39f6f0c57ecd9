// Keyboard input: every screen, dialog, list, viewer and editor reads its keys here.
#pragma once

#include <cstdint>

#include "platform/key_codes.h"

// Shift-state flags, one byte (0 or 1) per bit of the keyboard flag byte.
enum ShiftFlag : int {
  SHIFT_RIGHT = 0,
  SHIFT_LEFT,
  SHIFT_CTRL,
  SHIFT_ALT,
  LOCK_SCROLL,
  LOCK_NUM,
  LOCK_CAPS,
  LOCK_INSERT,
  SHIFT_FLAG_COUNT
};

// 1 when a keystroke is pending, else 0.
int16_t ui_key_waiting();
// Waits for a key and returns its code; a first byte of 0 or 224 introduces an
// extended key, returned as 1000 + the byte after it.
KeyCode ui_get_key();
// Reads and drops every pending key.
void ui_flush_keyboard();
// a..z become A..Z; every other code is returned unchanged.
KeyCode ui_key_upper(KeyCode key);
// 1 for A..Z and a..z, else 0.
int16_t ui_is_letter(KeyCode key);
// All eight flags.
void ui_read_shift_state(uint8_t flags[SHIFT_FLAG_COUNT]);
// Sets or clears the four locks (flags 4..7); the shift keys (0..3) are left alone.
void ui_write_shift_state(const uint8_t flags[SHIFT_FLAG_COUNT]);
