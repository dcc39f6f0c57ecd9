/*
 * Builds SDL events by hand, passes them to map_sdl_key_event and compares the result with tables,
 * so no window has to be opened. The mapping has two halves that must not overlap: key-down events
 * give codes for keys that type no character, while characters come from text events. A key
 * answered by both would reach the program twice, and one answered by neither would be lost. Codes
 * below 256 are characters, and the cursor, function and Alt keys are 1000 plus the PC scan code,
 * so F1 with scan code 59 is 1059.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/sdl_keys.h"

namespace {

using platform::map_sdl_key_event;

// SDL_Event is a union, so the whole of it is cleared before the keyboard member is filled. The
// modifiers go into the event here, and the tests pass the same value again as the second argument
// of the mapping, so that both sources agree.
SDL_Event key_down(SDL_Scancode sc, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = sc;
  // The key symbol is looked up from the scan code, so that the two never name different keys.
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  e.key.keysym.mod = mod;
  return e;
}

// A text event carries no modifiers; the caller of the mapping tells it separately what is held.
SDL_Event text(const char* utf8) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_TEXTINPUT;
  // Copying one byte less than the field holds leaves the last zero from memset in place, so the
  // text is terminated even when it had to be cut.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

TEST(SdlKeys, KeyDownEventsGiveThePcKeyCodes) {
  struct Case {
    SDL_Scancode sc;
    Uint16 mod;
    // An empty list means that the key-down must give the program nothing, either because the
    // character follows as text or because the key is not the program's.
    std::vector<int> codes;
  } cases[] = {
      {SDL_SCANCODE_F1, KMOD_NONE, {1059}},
      {SDL_SCANCODE_F10, KMOD_NONE, {1068}},
      {SDL_SCANCODE_F1, KMOD_LSHIFT, {1084}},
      {SDL_SCANCODE_RETURN, KMOD_NONE, {13}},
      {SDL_SCANCODE_KP_ENTER, KMOD_NUM, {13}},
      {SDL_SCANCODE_RETURN, KMOD_RCTRL, {10}},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, {27}},
      {SDL_SCANCODE_TAB, KMOD_NONE, {9}},
      {SDL_SCANCODE_TAB, KMOD_RSHIFT, {1015}},
      {SDL_SCANCODE_BACKSPACE, KMOD_NONE, {8}},
      {SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, {127}},
      {SDL_SCANCODE_HOME, KMOD_NONE, {1071}},
      {SDL_SCANCODE_END, KMOD_NUM, {1079}},
      {SDL_SCANCODE_UP, KMOD_NONE, {1072}},
      {SDL_SCANCODE_DOWN, KMOD_LSHIFT, {1080}},
      {SDL_SCANCODE_LEFT, KMOD_NONE, {1075}},
      {SDL_SCANCODE_RIGHT, KMOD_NONE, {1077}},
      {SDL_SCANCODE_PAGEUP, KMOD_NONE, {1073}},
      {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, {1081}},
      {SDL_SCANCODE_INSERT, KMOD_NONE, {1082}},
      {SDL_SCANCODE_DELETE, KMOD_NONE, {1083}},
      {SDL_SCANCODE_HOME, KMOD_LCTRL, {1119}},
      {SDL_SCANCODE_END, KMOD_RCTRL, {1117}},
      {SDL_SCANCODE_U, KMOD_LALT, {1022}},
      {SDL_SCANCODE_P, KMOD_LALT, {1025}},
      {SDL_SCANCODE_S, KMOD_RALT, {1031}},
      {SDL_SCANCODE_J, KMOD_LALT, {1036}},
      {SDL_SCANCODE_1, KMOD_LALT, {1120}},
      {SDL_SCANCODE_0, KMOD_RALT, {1129}},
      // The other function keys and the Ctrl cursor keys, by their PC scan codes.
      {SDL_SCANCODE_F1, KMOD_LCTRL, {1094}},
      {SDL_SCANCODE_F10, KMOD_LALT, {1113}},
      {SDL_SCANCODE_F11, KMOD_NONE, {1133}},
      {SDL_SCANCODE_F12, KMOD_RSHIFT, {1136}},
      {SDL_SCANCODE_F12, KMOD_LCTRL, {1138}},
      {SDL_SCANCODE_F11, KMOD_LALT, {1139}},
      {SDL_SCANCODE_UP, KMOD_LCTRL, {1141}},
      {SDL_SCANCODE_DOWN, KMOD_LCTRL, {1145}},
      {SDL_SCANCODE_LEFT, KMOD_RCTRL, {1115}},
      {SDL_SCANCODE_RIGHT, KMOD_LCTRL, {1116}},
      {SDL_SCANCODE_PAGEUP, KMOD_LCTRL, {1132}},
      {SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL, {1118}},
      {SDL_SCANCODE_INSERT, KMOD_LCTRL, {1146}},
      {SDL_SCANCODE_DELETE, KMOD_LCTRL, {1147}},
      // Keypad keys are the cursor keys while Num Lock is off; with it on they type digits.
      {SDL_SCANCODE_KP_7, KMOD_NONE, {1071}},
      {SDL_SCANCODE_KP_1, KMOD_NONE, {1079}},
      {SDL_SCANCODE_KP_8, KMOD_NONE, {1072}},
      {SDL_SCANCODE_KP_2, KMOD_NONE, {1080}},
      {SDL_SCANCODE_KP_4, KMOD_NONE, {1075}},
      {SDL_SCANCODE_KP_6, KMOD_NONE, {1077}},
      {SDL_SCANCODE_KP_9, KMOD_NONE, {1073}},
      {SDL_SCANCODE_KP_3, KMOD_NONE, {1081}},
      {SDL_SCANCODE_KP_0, KMOD_NONE, {1082}},
      {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, {1083}},
      {SDL_SCANCODE_KP_7, KMOD_NUM, {}},
      {SDL_SCANCODE_KP_5, KMOD_NONE, {}},
      // Letters, digits and space come as text, not as key-down events.
      {SDL_SCANCODE_A, KMOD_NONE, {}},
      {SDL_SCANCODE_A, KMOD_LSHIFT, {}},
      {SDL_SCANCODE_SPACE, KMOD_NONE, {}},
      {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, {}},
      {SDL_SCANCODE_RETURN, KMOD_LALT, {}},  // Alt+Enter is the window's own
  };
  for (const auto& c : cases) {
    auto r = map_sdl_key_event(key_down(c.sc, c.mod), c.mod);
    EXPECT_EQ(r.key_codes, c.codes) << SDL_GetScancodeName(c.sc) << " mod " << c.mod;
  }
}

TEST(SdlKeys, TheWindowsOwnKeysReachNoProgram) {
  struct Case {
    // Each row sets exactly one of the three requests. All three are checked, so a key that also
    // set off another request would fail.
    SDL_Scancode sc;
    Uint16 mod;
    bool fullscreen, screenshot, quit;
  } cases[] = {
      {SDL_SCANCODE_RETURN, KMOD_LALT, true, false, false},
      {SDL_SCANCODE_KP_ENTER, KMOD_RALT, true, false, false},
      {SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, false, true, false},
      {SDL_SCANCODE_PRINTSCREEN, KMOD_LSHIFT, false, true, false},
      {SDL_SCANCODE_F4, KMOD_LALT, false, false, true},
      {SDL_SCANCODE_F4, KMOD_RALT, false, false, true},
  };
  for (const auto& c : cases) {
    auto r = map_sdl_key_event(key_down(c.sc, c.mod), c.mod);
    // The request alone is not enough: a code given along with it would make the program act on
    // the same key as well.
    EXPECT_EQ(r.key_codes, std::vector<int>{}) << SDL_GetScancodeName(c.sc) << " mod " << c.mod;
    EXPECT_EQ(r.toggle_fullscreen, c.fullscreen) << SDL_GetScancodeName(c.sc);
    EXPECT_EQ(r.screenshot, c.screenshot) << SDL_GetScancodeName(c.sc);
    EXPECT_EQ(r.quit, c.quit) << SDL_GetScancodeName(c.sc);
  }
  // F4 without Alt, and Alt+F4 typed with AltGr, are the program's.
  for (Uint16 mod : {Uint16(KMOD_NONE), Uint16(KMOD_LCTRL), Uint16(KMOD_RALT | KMOD_MODE)}) {
    // Right Alt alone closes the window in the table above. With KMOD_MODE added it counts as
    // AltGr, and F4 must then give one code and no request to quit.
    auto r = map_sdl_key_event(key_down(SDL_SCANCODE_F4, mod), mod);
    EXPECT_FALSE(r.quit) << "mod " << mod;
    EXPECT_EQ(r.key_codes.size(), 1u) << "mod " << mod;
  }
}

TEST(SdlKeys, AltEnterTogglesFullScreenAndInsTheInsertLock) {
  auto r = map_sdl_key_event(key_down(SDL_SCANCODE_RETURN, KMOD_LALT), KMOD_LALT);
  EXPECT_TRUE(r.toggle_fullscreen);
  EXPECT_FALSE(map_sdl_key_event(key_down(SDL_SCANCODE_RETURN), 0).toggle_fullscreen);
  EXPECT_TRUE(map_sdl_key_event(key_down(SDL_SCANCODE_INSERT), 0).toggle_insert_lock);
  // Without Num Lock the keypad's 0 is Ins and switches the lock. With Num Lock, in the next
  // check, it types a digit and must leave the lock alone.
  EXPECT_TRUE(map_sdl_key_event(key_down(SDL_SCANCODE_KP_0), 0).toggle_insert_lock);
  EXPECT_FALSE(map_sdl_key_event(key_down(SDL_SCANCODE_KP_0, KMOD_NUM), KMOD_NUM).toggle_insert_lock);
  EXPECT_FALSE(map_sdl_key_event(key_down(SDL_SCANCODE_DELETE), 0).toggle_insert_lock);
  // A held key repeats.
  EXPECT_EQ(map_sdl_key_event(key_down(SDL_SCANCODE_DOWN, KMOD_NONE, true), 0).key_codes, std::vector<int>{1080});
}

TEST(SdlKeys, TextArrivesAsCp437) {
  struct Case {
    const char* utf8;
    // The modifiers held when the text arrives decide whether it counts: Alt or Ctrl drops it,
    // while Shift and AltGr let it through.
    Uint16 held;
    std::vector<int> codes;
  } cases[] = {
      {"a", KMOD_NONE, {'a'}},        {"Z", KMOD_LSHIFT, {'Z'}}, {" ", KMOD_NONE, {' '}},
      {"£", KMOD_NONE, {0x9C}},       {"é", KMOD_NONE, {0x82}},  {"Ñ½", KMOD_NONE, {0xA5, 0xAB}},
      {"€", KMOD_NONE, {}},                                     // CP437 lacks it: dropped
      {"a€b", KMOD_NONE, {'a', 'b'}}, {"u", KMOD_LALT, {}},     // Alt+U was a key-down already
      {"c", KMOD_RCTRL, {}},          {"@", KMOD_MODE, {'@'}},  // typed with AltGr
  };
  for (const auto& c : cases) {
    // One event may hold several characters. They are converted one by one in order, so "Ñ½" gives
    // 0xA5 then 0xAB, and "a€b" loses only its middle character.
    auto r = map_sdl_key_event(text(c.utf8), c.held);
    EXPECT_EQ(r.key_codes, c.codes) << c.utf8;
  }
}

}  // namespace
