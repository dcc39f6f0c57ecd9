#include "platform/key_codes.h"

#include "platform/machine.h"

namespace platform {

KeyCode read_key_code(Keyboard& keyboard) {
  const uint8_t first = keyboard.read_byte();
  if (is_extended_lead(first)) return static_cast<KeyCode>(KEY_EXTENDED + keyboard.read_byte());
  return first;
}

}  // namespace platform
