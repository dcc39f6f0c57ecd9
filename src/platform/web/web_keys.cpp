#include "platform/web/web_keys.h"

#include "platform/cp437.h"
#include "platform/letter_scan_codes.h"

namespace platform {

namespace {

constexpr int kExt = 1000;

struct Navigation {
  std::string_view key;  // the same name for the grey key and the keypad's without Num Lock
  int scan;              // plain
  int ctrl_scan;         // with Ctrl
};

constexpr Navigation kNavigation[] = {
    {"Home", 0x47, 0x77},     {"ArrowUp", 0x48, 0x8D},    {"PageUp", 0x49, 0x84}, {"ArrowLeft", 0x4B, 0x73},
    {"ArrowRight", 0x4D, 0x74}, {"End", 0x4F, 0x75},      {"ArrowDown", 0x50, 0x91}, {"PageDown", 0x51, 0x76},
    {"Insert", 0x52, 0x92},   {"Delete", 0x53, 0x93},
};

// "F1".."F12" as 1..12, else 0.
int function_key(std::string_view code) {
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
  const bool ctrl = e.ctrl && !e.altgraph, alt = e.alt && !e.altgraph, shift = e.shift;
  auto push = [&r](int code) { r.key_codes.push_back(code); };

  if (int f = function_key(e.code)) {
    if (f <= 10) {  // PC: F1 0x3B, Shift+F1 0x54, Ctrl+F1 0x5E, Alt+F1 0x68
      push(kExt + (alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B) + f - 1);
    } else {
      push(kExt + (alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85) + f - 11);
    }
    return r;
  }
  for (const auto& nav : kNavigation) {
    if (e.key != nav.key) continue;
    if (nav.scan == 0x52 && !ctrl) r.toggle_insert_lock = true;
    push(kExt + (ctrl ? nav.ctrl_scan : nav.scan));
    return r;
  }
  if (e.key == "Enter") {
    if (!alt) push(ctrl ? 10 : 13);
    return r;
  }
  if (e.key == "Escape") {
    push(27);
    return r;
  }
  if (e.key == "Tab") {
    push(shift ? kExt + 0x0F : 9);
    return r;
  }
  if (e.key == "Backspace") {
    push(ctrl ? 127 : 8);
    return r;
  }
  if (e.code.size() == 4 && e.code.substr(0, 3) == "Key" && e.code[3] >= 'A' && e.code[3] <= 'Z' && (alt || ctrl)) {
    int letter = e.code[3] - 'A';
    push(alt ? kExt + kLetterScanCodes[letter] : letter + 1);  // Ctrl: the control character, as the PC console gives it
    return r;
  }
  if (alt && e.code.size() == 6 && e.code.substr(0, 5) == "Digit" && e.code[5] >= '0' && e.code[5] <= '9') {
    int n = e.code[5] == '0' ? 9 : e.code[5] - '1';  // Alt+1 0x78 .. Alt+0 0x81
    push(kExt + 0x78 + n);
    return r;
  }
  if (ctrl || alt || !one_character(e.key)) return r;
  for (char c : utf8_to_cp437(e.key))
    if (static_cast<uint8_t>(c) >= 32) push(static_cast<uint8_t>(c));
  return r;
}

}  // namespace platform
