/*
 * Translates one browser keydown event into the key codes the program reads, none when the event
 * means nothing to it. The event passes through a chain of tests, from function keys through named
 * keys and Ctrl or Alt combinations to typed characters. The first test that matches returns, so
 * the order of the tests decides what a key means. Nothing is remembered between calls: a change
 * of the insert lock is only asked for in the result, and the keyboard object carries it out.
 */
#include "platform/web/web_keys.h"

#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace platform {

namespace {

struct Navigation {
  std::string_view key;  // the same name for the grey key and the keypad's without Num Lock
  KeyCode plain;
  KeyCode with_ctrl;
};

constexpr Navigation kNavigation[] = {
    {"Home", KEY_HOME, KEY_CTRL_HOME},         {"ArrowUp", KEY_UP, KEY_CTRL_UP},
    {"PageUp", KEY_PGUP, KEY_CTRL_PGUP},       {"ArrowLeft", KEY_LEFT, KEY_CTRL_LEFT},
    {"ArrowRight", KEY_RIGHT, KEY_CTRL_RIGHT}, {"End", KEY_END, KEY_CTRL_END},
    {"ArrowDown", KEY_DOWN, KEY_CTRL_DOWN},    {"PageDown", KEY_PGDN, KEY_CTRL_PGDN},
    {"Insert", KEY_INS, KEY_CTRL_INS},         {"Delete", KEY_DEL, KEY_CTRL_DEL},
};

// "F1".."F12" as 1..12, else 0.
int function_key(std::string_view code) {
  // The length limit keeps n to two digits: "F12" gives 1, then 1 * 10 + 2 = 12, while "F13" fails
  // the range test at the end.
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return 0;
  int n = 0;
  for (char c : code.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 12 ? n : 0;
}

// The one code point the text is, or nothing: key names ("Shift", "Dead") are words.
bool one_character(std::string_view text) {
  if (text.empty()) return false;
  size_t pos = 0;
  bool malformed = false;
  next_utf8(text, pos, &malformed);
  return !malformed && pos == text.size();
}

}  // namespace

WebKeyResult map_web_key_event(const WebKeyEvent& e) {
  WebKeyResult r;
  // A character typed with AltGr may arrive with Ctrl and Alt set as well. Clearing both here lets
  // it reach the typed-character step, which drops events with Ctrl or Alt.
  const bool ctrl = e.ctrl && !e.altgraph, alt = e.alt && !e.altgraph, shift = e.shift;
  auto push = [&r](int code) { r.key_codes.push_back(code); };

  if (int f = function_key(e.code)) {
    push(key_function(f, shift, ctrl, alt));
    return r;
  }
  for (const auto& nav : kNavigation) {
    if (e.key != nav.key) continue;
    if (nav.plain == KEY_INS && !ctrl) r.toggle_insert_lock = true;
    push(ctrl ? nav.with_ctrl : nav.plain);
    return r;
  }
  if (e.key == "Enter") {
    // Alt+Enter ends here without a code.
    if (!alt) push(ctrl ? KEY_CTRL_ENTER : KEY_ENTER);
    return r;
  }
  if (e.key == "Escape") {
    push(KEY_ESC);
    return r;
  }
  if (e.key == "Tab") {
    push(shift ? KEY_SHIFT_TAB : KEY_TAB);
    return r;
  }
  if (e.key == "Backspace") {
    push(ctrl ? KEY_CTRL_BACKSPACE : KEY_BACKSPACE);
    return r;
  }
  // The physical key is tested because Alt or Ctrl can change the character the key produces.
  // Ctrl+C gives 'C' - 'A' + 1 = 3; with both held, Alt wins.
  if (e.code.size() == 4 && e.code.substr(0, 3) == "Key" && e.code[3] >= 'A' && e.code[3] <= 'Z' && (alt || ctrl)) {
    int letter = e.code[3] - 'A';
    push(alt ? key_alt_letter(static_cast<char>('A' + letter))
             : letter + 1);  // Ctrl: the control character, as the PC console gives it
    return r;
  }
  if (alt && e.code.size() == 6 && e.code.substr(0, 5) == "Digit" && e.code[5] >= '0' && e.code[5] <= '9') {
    int n = e.code[5] == '0' ? 9 : e.code[5] - '1';  // Alt+1 .. Alt+9, then Alt+0
    push(KEY_ALT_1 + n);
    return r;
  }
  if (ctrl || alt || !one_character(e.key)) return r;
  // The cast keeps CP437 bytes from 128 up positive; as a signed char they would fail the test
  // against 32.
  for (char c : utf8_to_cp437(e.key))
    if (static_cast<uint8_t>(c) >= 32) push(static_cast<uint8_t>(c));
  return r;
}

}  // namespace platform
