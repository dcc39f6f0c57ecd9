/*
 * Turns the text of a key script into a list of steps, each with the line it came from. One pass
 * from left to right picks its branch by the character it stands on. Quoted text becomes one key
 * step per character; a bare word is the snapshot command, the name after it, or a key looked up
 * by name. The first error ends the pass, but the steps read before it stay in the result, so
 * check ok() before using them.
 */
#include "platform/headless/key_script.h"

#include <cctype>
#include <charconv>

#include "platform/cp437.h"

namespace platform {

namespace {

struct NamedKey {
  const char* name;
  KeyCode code;
};

// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {"ENTER", KEY_ENTER},         {"CTRL+ENTER", KEY_CTRL_ENTER},         {"ESC", KEY_ESC},
    {"TAB", KEY_TAB},             {"SHIFT+TAB", KEY_SHIFT_TAB},           {"BACKSPACE", KEY_BACKSPACE},
    {"CTRL+BACKSPACE", KEY_CTRL_BACKSPACE}, {"SPACE", KEY_SPACE},         {"HOME", KEY_HOME},
    {"UP", KEY_UP},               {"PGUP", KEY_PGUP},                     {"LEFT", KEY_LEFT},
    {"RIGHT", KEY_RIGHT},         {"END", KEY_END},                       {"DOWN", KEY_DOWN},
    {"PGDN", KEY_PGDN},           {"INS", KEY_INS},                       {"DEL", KEY_DEL},
    {"CTRL+LEFT", KEY_CTRL_LEFT}, {"CTRL+RIGHT", KEY_CTRL_RIGHT},         {"CTRL+END", KEY_CTRL_END},
    {"CTRL+HOME", KEY_CTRL_HOME},
};
// clang-format on

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The name becomes a file name in the snapshot folder, so path separators and a leading dot are
// refused: a.b passes, ../a does not.
bool good_snapshot_name(std::string_view n) {
  if (n.empty() || n[0] == '.') return false;
  for (char c : n)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

}  // namespace

std::optional<int> key_code_by_name(std::string_view name) {
  std::string u = upper(name);
  for (const auto& k : kNamedKeys)
    if (u == k.name) return k.code;
  // The sum holds only while codes run on from KEY_F1: F10 gives 1059 + 10 - 1 = 1068, but F11 is
  // 1133.
  if (u.size() >= 2 && u.size() <= 3 && u[0] == 'F') {
    int n = 0;
    auto [p, ec] = std::from_chars(u.data() + 1, u.data() + u.size(), n);
    if (ec == std::errc() && p == u.data() + u.size() && n >= 1 && n <= 10) return KEY_F1 + n - 1;
  }
  // key_alt_letter indexes a 26-entry table unchecked, so the letter range is tested first.
  if (u.size() == 5 && u.compare(0, 4, "ALT+") == 0 && u[4] >= 'A' && u[4] <= 'Z') return key_alt_letter(u[4]);
  if (u.compare(0, 5, "CODE:") == 0) {
    int n = 0;
    auto [p, ec] = std::from_chars(u.data() + 5, u.data() + u.size(), n);
    // Codes 256 to 999 are refused because key_bytes would cut them to one byte (300 to 44).
    if (ec == std::errc() && p == u.data() + u.size() && u.size() > 5 &&
        ((n >= 0 && n <= 255) || (n >= KEY_EXTENDED && n <= KEY_EXTENDED + 255)))
      return n;
  }
  return std::nullopt;
}

KeyScriptParse parse_key_script(std::string_view text) {
  KeyScriptParse r;
  int line = 1;
  size_t i = 0;
  auto fail = [&](const std::string& what) {
    r.error = "line " + std::to_string(line) + ": " + what;
    return r;
  };
  auto word_at = [&](size_t from) {
    size_t e = from;
    while (e < text.size() && !std::isspace(static_cast<unsigned char>(text[e])) && text[e] != '#' && text[e] != '"')
      ++e;
    return text.substr(from, e - from);
  };
  bool want_snapshot_name = false;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // a byte-order mark some editors write
  while (i < text.size()) {
    char c = text[i];
    // Tested before isspace, which also accepts a line end and would skip it without counting the
    // line.
    if (c == '\n') {
      if (want_snapshot_name) return fail("snapshot needs a name");
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"') {
      if (want_snapshot_name) return fail("snapshot needs a name");
      std::string utf8;
      ++i;
      for (;;) {
        if (i >= text.size() || text[i] == '\n') return fail("text without its closing quote");
        if (text[i] == '"') break;
        // Steps over the backslash so that the append below takes the escaped character and the
        // closing-quote test does not see it. Before other characters a backslash is kept.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) ++i;
        utf8 += text[i++];
      }
      ++i;
      int dropped = 0;
      std::string bytes = utf8_to_cp437(utf8, &dropped);
      if (dropped) return fail("text \"" + utf8 + "\" holds a character the PC character set lacks");
      // The cast keeps bytes above 127 positive where char is signed: the pound sign is 156 in
      // CP437, not -100.
      for (char b : bytes) r.steps.push_back({ScriptStep::kKey, static_cast<uint8_t>(b), {}, line});
    } else {
      std::string_view w = word_at(i);
      i += w.size();
      if (want_snapshot_name) {
        if (!good_snapshot_name(w)) return fail("bad snapshot name \"" + std::string(w) + "\"");
        r.steps.push_back({ScriptStep::kSnapshot, 0, std::string(w), line});
        want_snapshot_name = false;
      } else if (upper(w) == "SNAPSHOT") {
        want_snapshot_name = true;
      } else if (auto code = key_code_by_name(w)) {
        r.steps.push_back({ScriptStep::kKey, *code, {}, line});
      } else {
        return fail("unknown key \"" + std::string(w) + "\"");
      }
    }
  }
  // Catches a script whose text ends before a line end could.
  if (want_snapshot_name) return fail("snapshot needs a name");
  return r;
}

}  // namespace platform
