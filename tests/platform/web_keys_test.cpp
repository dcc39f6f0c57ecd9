#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/key_script.h"
#include "platform/web/report_name.h"
#include "platform/web/web_keys.h"

namespace {

using platform::map_web_key_event;
using platform::WebKeyEvent;

struct Mods {
  bool shift = false, ctrl = false, alt = false, altgraph = false;
};

std::vector<int> codes(std::string_view code, std::string_view key, Mods m = {}) {
  return map_web_key_event(WebKeyEvent{code, key, m.shift, m.ctrl, m.alt, m.altgraph}).key_codes;
}

// The page must give the program what the headless key script gives it for the same key,
// so that a script played in the browser matches the headless run.
TEST(WebKeys, EveryNamedKeyOfTheKeyScriptsGivesTheScriptsCode) {
  const Mods none, shift{true}, ctrl{false, true}, alt{false, false, true};
  struct Case {
    const char* script_name;
    const char* code;
    const char* key;
    Mods mods;
  } cases[] = {
      {"F1", "F1", "F1", none},
      {"F5", "F5", "F5", none},
      {"F10", "F10", "F10", none},
      {"ENTER", "Enter", "Enter", none},
      {"ENTER", "NumpadEnter", "Enter", none},
      {"CTRL+ENTER", "Enter", "Enter", ctrl},
      {"ESC", "Escape", "Escape", none},
      {"TAB", "Tab", "Tab", none},
      {"SHIFT+TAB", "Tab", "Tab", shift},
      {"BACKSPACE", "Backspace", "Backspace", none},
      {"CTRL+BACKSPACE", "Backspace", "Backspace", ctrl},
      {"SPACE", "Space", " ", none},
      {"HOME", "Home", "Home", none},
      {"END", "Numpad1", "End", none},  // the keypad without Num Lock
      {"UP", "ArrowUp", "ArrowUp", none},
      {"DOWN", "ArrowDown", "ArrowDown", shift},
      {"LEFT", "ArrowLeft", "ArrowLeft", none},
      {"RIGHT", "ArrowRight", "ArrowRight", none},
      {"PGUP", "PageUp", "PageUp", none},
      {"PGDN", "Numpad3", "PageDown", none},
      {"INS", "Insert", "Insert", none},
      {"DEL", "Delete", "Delete", none},
      {"CTRL+HOME", "Home", "Home", ctrl},
      {"CTRL+END", "End", "End", ctrl},
      {"CTRL+LEFT", "ArrowLeft", "ArrowLeft", ctrl},
      {"CTRL+RIGHT", "ArrowRight", "ArrowRight", ctrl},
      {"ALT+A", "KeyA", "a", alt},
      {"ALT+U", "KeyU", "u", alt},
      {"ALT+Z", "KeyZ", "z", alt},
      // The physical key decides, as on the PC: an AZERTY A key is where Q is.
      {"ALT+Q", "KeyQ", "a", alt},
  };
  for (const Case& c : cases) {
    auto expected = platform::key_code_by_name(c.script_name);
    ASSERT_TRUE(expected) << c.script_name;
    EXPECT_EQ(codes(c.code, c.key, c.mods), std::vector<int>{*expected}) << c.script_name << " as " << c.code;
  }
}

TEST(WebKeys, TypedCharactersBecomeCp437AndKeysTheProgramLacksGiveNothing) {
  struct Case {
    const char* code;
    const char* key;
    Mods mods;
    std::vector<int> codes;
  } cases[] = {
      {"KeyA", "a", {}, {'a'}},
      {"KeyA", "A", {true}, {'A'}},
      {"Digit3", "£", {true}, {0x9C}},                    // UK Shift+3
      {"KeyE", "é", {}, {0x82}},                          // from a layout or a dead key
      {"KeyE", "€", {false, false, false, true}, {}},     // AltGr: text, but CP437 has no euro
      {"Digit2", "@", {false, true, true, true}, {'@'}},  // AltGr reported as Ctrl+Alt too
      {"KeyC", "c", {false, true}, {3}},                  // Ctrl+C: the control character
      {"Digit1", "1", {false, false, true}, {1000 + 0x78}},
      {"Digit0", "0", {false, false, true}, {1000 + 0x81}},
      {"F1", "F1", {true}, {1000 + 0x54}},
      {"F10", "F10", {false, false, true}, {1000 + 0x71}},
      {"F11", "F11", {}, {1000 + 0x85}},
      {"F12", "F12", {false, true}, {1000 + 0x8A}},
      {"Numpad7", "7", {}, {'7'}},                   // the keypad with Num Lock types digits
      {"Enter", "Enter", {false, false, true}, {}},  // Alt+Enter: nothing to the program
      {"ShiftLeft", "Shift", {true}, {}},
      {"Quote", "Dead", {}, {}},
      {"", "Unidentified", {}, {}},
      {"KeyX", "x", {false, false, true, false}, {1000 + 0x2D}},
  };
  for (const Case& c : cases) EXPECT_EQ(codes(c.code, c.key, c.mods), c.codes) << c.code << " " << c.key;
}

TEST(WebKeys, InsTogglesTheInsertLockButCtrlInsDoesNot) {
  EXPECT_TRUE(map_web_key_event({"Insert", "Insert"}).toggle_insert_lock);
  EXPECT_TRUE(map_web_key_event({"Numpad0", "Insert"}).toggle_insert_lock);
  EXPECT_FALSE(map_web_key_event({"Insert", "Insert", false, true}).toggle_insert_lock);
  EXPECT_FALSE(map_web_key_event({"Delete", "Delete"}).toggle_insert_lock);
}

TEST(ReportName, TheDownloadIsNamedByTheReportsTitle) {
  const std::string rule(76, '-');
  auto report = [&rule](const std::string& title_line) {
    return rule + "\r\nVelkenbrook Shelfdex" + std::string(43, ' ') + "21st Dec 1994\r\n" + title_line + "\r\n" + rule +
           "\r\n\r\nbody\r\n\f";
  };
  struct Case {
    std::string report;
    const char* name;
  } cases[] = {
      {report("Order Form" + std::string(47, ' ') + "Our Ref. PO 1234/94"), "shelfdex-order-form.txt"},
      {report("Questionnaire / Comments" + std::string(52, ' ')), "shelfdex-questionnaire-comments.txt"},
      {report("Selection List"), "shelfdex-selection-list.txt"},
      {report("  Book Details  (2)"), "shelfdex-book-details.txt"},
      {report(""), "shelfdex-printout.txt"},                         // no title: the body is not taken for one
      {"Velkenbrook\r\nOrder Form\r\n\f", "shelfdex-printout.txt"},  // no rules
      {rule + "\r\n\f", "shelfdex-printout.txt"},
      {"", "shelfdex-printout.txt"},
      {report("\x9C Prices"), "shelfdex-prices.txt"},  // CP437 letters outside ASCII drop out
  };
  for (const Case& c : cases) EXPECT_EQ(platform::report_file_name(c.report), c.name) << c.name;
}

}  // namespace
