/*
 * Passes key reads and shift flags between the screens and the platform keyboard, which is looked
 * up on every call, so no state is kept here.
 */
#include "ui/keyboard.h"

#include "platform/machine.h"

namespace {
platform::Keyboard& keyboard() { return platform::machine().keyboard(); }
constexpr uint8_t kLockBits = 0xF0;
}  // namespace

int16_t ui_key_waiting() { return keyboard().key_waiting() ? 1 : 0; }

KeyCode ui_get_key() { return platform::read_key_code(keyboard()); }

// Tests before each read, because ui_get_key would block on an empty queue.
void ui_flush_keyboard() {
  while (ui_key_waiting()) ui_get_key();
}

KeyCode ui_key_upper(KeyCode key) { return key >= 'a' && key <= 'z' ? static_cast<KeyCode>(key - 32) : key; }

int16_t ui_is_letter(KeyCode key) { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') ? 1 : 0; }

void ui_read_shift_state(uint8_t flags[SHIFT_FLAG_COUNT]) {
  uint8_t bits = keyboard().shift_flags();
  for (int k = 0; k < SHIFT_FLAG_COUNT; ++k) flags[k] = (bits >> k) & 1;
}

void ui_write_shift_state(const uint8_t flags[SHIFT_FLAG_COUNT]) {
  // The low four bits come from the live keyboard, so old values in flags[0..3] have no effect.
  uint8_t bits = keyboard().shift_flags() & static_cast<uint8_t>(~kLockBits);
  for (int k = LOCK_SCROLL; k < SHIFT_FLAG_COUNT; ++k)
    if (flags[k]) bits |= static_cast<uint8_t>(1u << k);
  keyboard().set_shift_flags(bits);
}
