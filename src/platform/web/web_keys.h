// Browser keyboard events as the program's key codes, mapped as the window maps SDL's:
// special keys by the DOM's key name or physical key (1000 + PC scan code), typed
// characters from the event's key as CP437.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

// What a keydown event says: KeyboardEvent.code (the physical key), .key (the character
// or key name it produces) and the modifiers held.
struct WebKeyEvent {
  std::string_view code;
  std::string_view key;
  bool shift = false, ctrl = false, alt = false;
  bool altgraph = false;  // AltGr, which some systems also report as Ctrl+Alt
};

struct WebKeyResult {
  std::vector<int> key_codes;       // what the program reads, in order
  bool toggle_insert_lock = false;  // Ins
};

WebKeyResult map_web_key_event(const WebKeyEvent& event);

}  // namespace platform
