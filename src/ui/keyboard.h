// Keyboard input: every screen, dialog, list, viewer and editor reads its keys here.
#pragma once

#include <cstdint>

// 32..255 a character (code page 437), 8 Backspace, 9 Tab, 10 Ctrl+Enter, 13 Enter,
// 27 Esc, 127 Ctrl+Backspace, 1000 + PC scan code an extended key.
using KeyCode = int16_t;

constexpr KeyCode KEY_BACKSPACE = 8;
constexpr KeyCode KEY_TAB = 9;
constexpr KeyCode KEY_CTRL_ENTER = 10;
constexpr KeyCode KEY_ENTER = 13;
constexpr KeyCode KEY_ESC = 27;
constexpr KeyCode KEY_CTRL_BACKSPACE = 127;
constexpr KeyCode KEY_F1 = 1059;
constexpr KeyCode KEY_F2 = 1060;
constexpr KeyCode KEY_F3 = 1061;
constexpr KeyCode KEY_F4 = 1062;
constexpr KeyCode KEY_F5 = 1063;
constexpr KeyCode KEY_F6 = 1064;
constexpr KeyCode KEY_F7 = 1065;
constexpr KeyCode KEY_F8 = 1066;
constexpr KeyCode KEY_F9 = 1067;
constexpr KeyCode KEY_F10 = 1068;
constexpr KeyCode KEY_HOME = 1071;
constexpr KeyCode KEY_UP = 1072;
constexpr KeyCode KEY_PGUP = 1073;
constexpr KeyCode KEY_LEFT = 1075;
constexpr KeyCode KEY_RIGHT = 1077;
constexpr KeyCode KEY_END = 1079;
constexpr KeyCode KEY_DOWN = 1080;
constexpr KeyCode KEY_PGDN = 1081;
constexpr KeyCode KEY_INS = 1082;
constexpr KeyCode KEY_DEL = 1083;
constexpr KeyCode KEY_SHIFT_TAB = 1015;
constexpr KeyCode KEY_CTRL_END = 1117;
constexpr KeyCode KEY_CTRL_HOME = 1119;
constexpr KeyCode KEY_ALT_U = 1022;
constexpr KeyCode KEY_ALT_P = 1025;
constexpr KeyCode KEY_ALT_S = 1031;
constexpr KeyCode KEY_ALT_J = 1036;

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
