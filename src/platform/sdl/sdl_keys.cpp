#include "platform/sdl/sdl_keys.h"

#include <cstring>

#include "platform/cp437.h"
#include "platform/letter_scan_codes.h"

namespace platform {

namespace {

constexpr int kExt = 1000;

struct Navigation {
  SDL_Scancode grey;
  SDL_Scancode keypad;
  int scan;       // plain
  int ctrl_scan;  // with Ctrl (0: as plain)
};

constexpr Navigation kNavigation[] = {
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, 0x47, 0x77},     {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, 0x48, 0x8D},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, 0x49, 0x84},   {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, 0x4B, 0x73},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, 0x4D, 0x74},    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, 0x4F, 0x75},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, 0x50, 0x91},     {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, 0x51, 0x76},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, 0x52, 0x92},   {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, 0x53, 0x93},
};

void key_down(const SDL_Keysym& k, SdlKeyResult& r) {
  const Uint16 mod = k.mod;
  const bool shift = mod & KMOD_SHIFT, ctrl = mod & KMOD_CTRL, alt = (mod & KMOD_ALT) && !(mod & KMOD_MODE);
  const SDL_Scancode sc = k.scancode;
  auto push = [&r](int code) { r.key_codes.push_back(code); };

  if (sc == SDL_SCANCODE_F4 && alt) {
    r.quit = true;
    return;
  }
  if (sc == SDL_SCANCODE_PRINTSCREEN) {
    r.screenshot = true;
    return;
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
    int n = sc - SDL_SCANCODE_F1;  // PC: F1 0x3B, Shift+F1 0x54, Ctrl+F1 0x5E, Alt+F1 0x68
    push(kExt + (alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B) + n);
    return;
  }
  if (sc == SDL_SCANCODE_F11 || sc == SDL_SCANCODE_F12) {
    int n = sc - SDL_SCANCODE_F11;
    push(kExt + (alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85) + n);
    return;
  }
  for (const auto& nav : kNavigation) {
    bool keypad = sc == nav.keypad;
    if (sc != nav.grey && !keypad) continue;
    if (keypad && (mod & KMOD_NUM)) return;  // a digit: it comes as text
    if (nav.scan == 0x52 && !ctrl) r.toggle_insert_lock = true;
    push(kExt + (ctrl ? nav.ctrl_scan : nav.scan));
    return;
  }
  switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      if (alt) {
        r.toggle_fullscreen = true;
      } else {
        push(ctrl ? 10 : 13);
      }
      return;
    case SDL_SCANCODE_ESCAPE:
      push(27);
      return;
    case SDL_SCANCODE_TAB:
      push(shift ? kExt + 0x0F : 9);
      return;
    case SDL_SCANCODE_BACKSPACE:
      push(ctrl ? 127 : 8);
      return;
    default:
      break;
  }
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    int letter = sc - SDL_SCANCODE_A;
    if (alt) push(kExt + kLetterScanCodes[letter]);
    else if (ctrl) push(letter + 1);  // the control character, as the PC console gives it
    return;
  }
  if (alt && sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) push(kExt + 0x78 + (sc - SDL_SCANCODE_1));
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
    for (char c : utf8_to_cp437(std::string_view(e.text.text, n)))
      if (static_cast<uint8_t>(c) >= 32) r.key_codes.push_back(static_cast<uint8_t>(c));
  }
  return r;
}

}  // namespace platform
