// Key scripts: what a user types in a headless run, one step at a time.
//
//   # a comment runs from # (outside quotes) to the end of the line
//   F2                      a key by its name (names below, case-insensitive)
//   "SMITH"  TAB  "£12"     typed text: UTF-8, one key per character, turned into CP437
//   snapshot search-form    writes search-form.png into the snapshot folder
//   code:1082               any key code (below 256 a character, 1000 + scan code)
//
// Steps are separated by white space and may share a line. Inside quotes, \" and \\ are
// a quote and a backslash. Key names: F1..F10, ENTER, CTRL+ENTER, ESC, TAB, SHIFT+TAB,
// BACKSPACE, CTRL+BACKSPACE, SPACE, HOME, END, UP, DOWN, LEFT, RIGHT, PGUP, PGDN, INS,
// DEL, CTRL+HOME, CTRL+END, CTRL+LEFT, CTRL+RIGHT, ALT+A..ALT+Z. Typed text with a
// character CP437 lacks, an unknown name or a bad snapshot name is an error naming the
// line.
//
// A step is carried out when the program waits for a key and none is waiting: the
// snapshots before the next key are written, then that one key is typed. A snapshot
// therefore shows the screen as the program asks for the key after the ones before
// it; keys are never typed ahead, so a flush of type-ahead never swallows a script
// key. INS also toggles the keyboard's Insert lock, as the real key does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_codes.h"

namespace platform {

struct ScriptStep {
  enum Kind { kKey, kSnapshot } kind = kKey;
  int key_code = 0;  // kKey
  std::string name;  // kSnapshot: file name without .png
  int line = 0;
};

struct KeyScriptParse {
  std::vector<ScriptStep> steps;
  std::string error;  // empty when the script is good
  bool ok() const { return error.empty(); }
};

KeyScriptParse parse_key_script(std::string_view text);

// The key code of a key name of the script (case-insensitive), or nothing.
std::optional<int> key_code_by_name(std::string_view name);

}  // namespace platform
