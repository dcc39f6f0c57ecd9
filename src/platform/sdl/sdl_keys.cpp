/*
 * Splits typing between two SDL events so that no key is read twice. Key-down events give the
 * special keys, the Ctrl and Alt combinations and the requests to the window, while plain
 * characters are left to the text event that follows. Both paths fill the same result, which stays
 * empty for an event that means nothing here.
 */
#include "platform/sdl/sdl_keys.h"

#include <cstring>

#include "platform/cp437.h"

namespace platform {

namespace {

struct Navigation {
  SDL_Scancode grey;
  SDL_Scancode keypad;
  KeyCode plain;
  KeyCode with_ctrl;
};

constexpr Navigation kNavigation[] = {
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, KEY_HOME, KEY_CTRL_HOME},
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, KEY_UP, KEY_CTRL_UP},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, KEY_PGUP, KEY_CTRL_PGUP},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, KEY_LEFT, KEY_CTRL_LEFT},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, KEY_RIGHT, KEY_CTRL_RIGHT},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, KEY_END, KEY_CTRL_END},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, KEY_DOWN, KEY_CTRL_DOWN},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, KEY_PGDN, KEY_CTRL_PGDN},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, KEY_INS, KEY_CTRL_INS},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, KEY_DEL, KEY_CTRL_DEL},
};

void key_down(const SDL_Keysym& k, SdlKeyResult& r) {
  const Uint16 mod = k.mod;
  // AltGr may arrive as Alt together with MODE; it must not count as Alt, or the characters it
  // types would be lost.
  const bool shift = mod & KMOD_SHIFT, ctrl = mod & KMOD_CTRL, alt = (mod & KMOD_ALT) && !(mod & KMOD_MODE);
  const SDL_Scancode sc = k.scancode;
  auto push = [&r](int code) { r.key_codes.push_back(code); };

  // Tested before the function keys, whose range includes F4 and would turn it into a key code.
  if (sc == SDL_SCANCODE_F4 && alt) {
    r.quit = true;
    return;
  }
  if (sc == SDL_SCANCODE_PRINTSCREEN) {
    r.screenshot = true;
    return;
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
    push(key_function(1 + sc - SDL_SCANCODE_F1, shift, ctrl, alt));
    return;
  }
  if (sc == SDL_SCANCODE_F11 || sc == SDL_SCANCODE_F12) {
    push(key_function(11 + sc - SDL_SCANCODE_F11, shift, ctrl, alt));
    return;
  }
  for (const auto& nav : kNavigation) {
    bool keypad = sc == nav.keypad;
    if (sc != nav.grey && !keypad) continue;
    // Applies to the keypad alone: the grey keys navigate whatever Num Lock says.
    if (keypad && (mod & KMOD_NUM)) return;  // a digit: it comes as text
    if (nav.plain == KEY_INS && !ctrl) r.toggle_insert_lock = true;
    push(ctrl ? nav.with_ctrl : nav.plain);
    return;
  }
  switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      if (alt) {
        r.toggle_fullscreen = true;
      } else {
        push(ctrl ? KEY_CTRL_ENTER : KEY_ENTER);
      }
      return;
    case SDL_SCANCODE_ESCAPE: push(KEY_ESC); return;
    case SDL_SCANCODE_TAB: push(shift ? KEY_SHIFT_TAB : KEY_TAB); return;
    case SDL_SCANCODE_BACKSPACE: push(ctrl ? KEY_CTRL_BACKSPACE : KEY_BACKSPACE); return;
    default: break;
  }
  // A letter without Ctrl or Alt pushes nothing, as its text event brings it. Alt is tested first
  // and wins when both are held. Ctrl+C has letter 2 and gives 3.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    int letter = sc - SDL_SCANCODE_A;
    if (alt)
      push(key_alt_letter(static_cast<char>('A' + letter)));
    else if (ctrl)
      push(letter + 1);  // the control character, as the PC console gives it
    return;
  }
  // SDL numbers the digit row 1 to 9 and then 0, so Alt+0 gives KEY_ALT_1 + 9.
  if (alt && sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) push(KEY_ALT_1 + (sc - SDL_SCANCODE_1));
}

}  // namespace

SdlKeyResult map_sdl_key_event(const SDL_Event& e, Uint16 held_mods) {
  SdlKeyResult r;
  if (e.type == SDL_KEYDOWN) {
    key_down(e.key.keysym, r);
  } else if (e.type == SDL_TEXTINPUT) {
    bool ctrl_or_alt = (held_mods & KMOD_CTRL) || ((held_mods & KMOD_ALT) && !(held_mods & KMOD_MODE));
    if (ctrl_or_alt) return r;
    size_t n = strnlen(e.text.text, sizeof e.text.text);
    // The cast comes before the comparison because char may be signed: é is 130 in CP437, but
    // would be -126 and fail the test.
    for (char c : utf8_to_cp437(std::string_view(e.text.text, n)))
      if (static_cast<uint8_t>(c) >= 32) r.key_codes.push_back(static_cast<uint8_t>(c));
  }
  return r;
}

}  // namespace platform
