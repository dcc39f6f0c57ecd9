// The program's key codes, and how they travel as the console's bytes. The toolkit
// reads keys through them, the driver's keyboard tools too; the window and the key
// scripts make them.
//
// A KeyCode is one 16-bit value: 32..255 a character (code page 437), 8 Backspace,
// 9 Tab, 10 Ctrl+Enter, 13 Enter, 27 Esc, 127 Ctrl+Backspace, 1000 + PC scan code an
// extended key. The console delivers an extended key as two bytes, a lead byte of 0
// (or 224, as the grey keys of an enhanced keyboard give it) and the scan code.
//
// The names are the program's own and live beside its other globals, outside the
// platform namespace; the byte conventions are the platform's.
#pragma once

#include <cstdint>
#include <functional>

using KeyCode = int16_t;

constexpr KeyCode KEY_EXTENDED = 1000;  // + the PC scan code

constexpr KeyCode KEY_BACKSPACE = 8;
constexpr KeyCode KEY_TAB = 9;
constexpr KeyCode KEY_CTRL_ENTER = 10;
constexpr KeyCode KEY_ENTER = 13;
constexpr KeyCode KEY_ESC = 27;
constexpr KeyCode KEY_SPACE = 32;
constexpr KeyCode KEY_CTRL_BACKSPACE = 127;
constexpr KeyCode KEY_SHIFT_TAB = 1015;
constexpr KeyCode KEY_ALT_U = 1022;
constexpr KeyCode KEY_ALT_P = 1025;
constexpr KeyCode KEY_ALT_S = 1031;
constexpr KeyCode KEY_ALT_J = 1036;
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
constexpr KeyCode KEY_PAD_5 = 1076;  // the key-pad's centre key with Num Lock off
constexpr KeyCode KEY_RIGHT = 1077;
constexpr KeyCode KEY_END = 1079;
constexpr KeyCode KEY_DOWN = 1080;
constexpr KeyCode KEY_PGDN = 1081;
constexpr KeyCode KEY_INS = 1082;
constexpr KeyCode KEY_DEL = 1083;
constexpr KeyCode KEY_SHIFT_F1 = 1084;  // Shift+F1..F10: 1084..1093
constexpr KeyCode KEY_CTRL_F1 = 1094;   // Ctrl+F1..F10: 1094..1103
constexpr KeyCode KEY_ALT_F1 = 1104;    // Alt+F1..F10: 1104..1113
constexpr KeyCode KEY_CTRL_LEFT = 1115;
constexpr KeyCode KEY_CTRL_RIGHT = 1116;
constexpr KeyCode KEY_CTRL_END = 1117;
constexpr KeyCode KEY_CTRL_PGDN = 1118;
constexpr KeyCode KEY_CTRL_HOME = 1119;
constexpr KeyCode KEY_ALT_1 = 1120;  // Alt+1..Alt+9, Alt+0: 1120..1129
constexpr KeyCode KEY_CTRL_PGUP = 1132;
constexpr KeyCode KEY_F11 = 1133;
constexpr KeyCode KEY_F12 = 1134;
constexpr KeyCode KEY_SHIFT_F11 = 1135;
constexpr KeyCode KEY_CTRL_F11 = 1137;
constexpr KeyCode KEY_ALT_F11 = 1139;
constexpr KeyCode KEY_CTRL_UP = 1141;
constexpr KeyCode KEY_CTRL_DOWN = 1145;
constexpr KeyCode KEY_CTRL_INS = 1146;
constexpr KeyCode KEY_CTRL_DEL = 1147;

// Alt+A..Alt+Z: the letter keys' scan codes, by their place on the keyboard.
constexpr KeyCode key_alt_letter(char upper_letter) {
  constexpr uint8_t kScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  return static_cast<KeyCode>(KEY_EXTENDED + kScan[upper_letter - 'A']);
}

// F1..F12 (n 1..12) with the modifier that counts first: Alt, then Ctrl, then Shift.
constexpr KeyCode key_function(int n, bool shift, bool ctrl, bool alt) {
  if (n <= 10)
    return static_cast<KeyCode>((alt ? KEY_ALT_F1 : ctrl ? KEY_CTRL_F1 : shift ? KEY_SHIFT_F1 : KEY_F1) + n - 1);
  return static_cast<KeyCode>((alt ? KEY_ALT_F11 : ctrl ? KEY_CTRL_F11 : shift ? KEY_SHIFT_F11 : KEY_F11) + n - 11);
}

namespace platform {

class Keyboard;

// Does this byte of the console start an extended key?
constexpr bool is_extended_lead(uint8_t byte) { return byte == 0 || byte == 224; }

// The console's bytes of a key code: the character, or a 0 lead and the scan code.
struct KeyBytes {
  uint8_t bytes[2];
  uint8_t count;
};
constexpr KeyBytes key_bytes(int key_code) {
  if (key_code >= KEY_EXTENDED) return {{0, static_cast<uint8_t>(key_code - KEY_EXTENDED)}, 2};
  return {{static_cast<uint8_t>(key_code), 0}, 1};
}

// Waits for the keyboard's next key and returns its code (reading the second byte of an
// extended key). When no key is pending it first runs the idle task, once the keyboard
// has handed the frame over, as every backend's wait comes through here.
KeyCode read_key_code(Keyboard& keyboard);

// Work the program leaves for a wait for a key with nothing typed ahead, so that the key
// after it does not pay for it: one task, set by the program once what it needs is there
// and cleared when it is gone; empty for none. It reports nothing and never waits for a key.
void set_key_wait_idle_task(std::function<void()> task);
const std::function<void()>& key_wait_idle_task();

}  // namespace platform
