// SDL keyboard events as the program's key codes: special keys from key-down events by
// the physical key (1000 + PC scan code), characters from text-input events as CP437.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/key_codes.h"

namespace platform {

struct SdlKeyResult {
  std::vector<int> key_codes;       // what the program reads, in order
  bool toggle_fullscreen = false;   // Alt+Enter
  bool toggle_insert_lock = false;  // Ins: the lock SDL does not show
  bool screenshot = false;          // Print Screen, a key the program never reads
  bool quit = false;                // Alt+F4, where no window manager takes it first
};

// held_mods: the modifiers held when a text event was typed (those of the key event
// before it); text typed while Ctrl or Alt is held is dropped (AltGr, reported as MODE,
// is not Alt).
SdlKeyResult map_sdl_key_event(const SDL_Event& event, Uint16 held_mods);

}  // namespace platform
