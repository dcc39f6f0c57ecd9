/*
 * Pins down how key script text becomes a list of key and snapshot steps, and how text moves
 * between UTF-8 and code page 437. The two belong together because quoted script text is UTF-8
 * while the steps carry one code page byte per character. A script that fails to parse is judged
 * by the start of its error message, which names the line.
 */
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/headless/key_script.h"

namespace {

using platform::ScriptStep;

// Flattens the steps to one int each, with -1 for a snapshot, so a single vector comparison checks
// both the keys and where the snapshots fall among them.
std::vector<int> keys_of(const platform::KeyScriptParse& p) {
  std::vector<int> k;
  for (const auto& s : p.steps) k.push_back(s.kind == ScriptStep::kKey ? s.key_code : -1);
  return k;
}

TEST(KeyScript, KeyNamesGiveTheProgramsKeyCodes) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {
      {"F1", 1059},    {"f10", 1068},       {"ENTER", 13},    {"ctrl+enter", 10},  {"ESC", 27},
      {"TAB", 9},      {"SHIFT+TAB", 1015}, {"BACKSPACE", 8}, {"HOME", 1071},      {"END", 1079},
      {"UP", 1072},    {"DOWN", 1080},      {"LEFT", 1075},   {"RIGHT", 1077},     {"PGUP", 1073},
      {"PGDN", 1081},  {"INS", 1082},       {"DEL", 1083},    {"CTRL+HOME", 1119}, {"CTRL+END", 1117},
      {"ALT+U", 1022}, {"ALT+P", 1025},     {"alt+s", 1031},  {"ALT+J", 1036},     {"ALT+A", 1030},
      {"ALT+Z", 1044}, {"code:1082", 1082}, {"CODE:65", 65},
  };
  for (const auto& c : cases) {
    auto code = platform::key_code_by_name(c.name);
    ASSERT_TRUE(code.has_value()) << c.name;
    EXPECT_EQ(*code, c.code) << c.name;
  }
  // Codes above 1000 are 1000 plus a scan code, so 1256 would need scan code 256, which no byte
  // holds; 300 is neither a byte nor in that extended range.
  for (const char* bad : {"F0", "F11", "F1X", "ALT+1", "CODE:", "CODE:300", "CODE:1256", "ENTRE"})
    EXPECT_FALSE(platform::key_code_by_name(bad).has_value()) << bad;
}

TEST(KeyScript, TextSnapshotsAndCommentsInOrder) {
  auto p = platform::parse_key_script(
      "# search for a title\n"
      "F2 \"Ab £\"  TAB # the title field\n"
      "\"say \\\"hi\\\" \\\\\" snapshot form-1\n"
      "snapshot after.F2\n");
  ASSERT_TRUE(p.ok()) << p.error;
  // The pound sign is two bytes in the UTF-8 script but a single key, 0x9C. Sixteen keys come
  // first, which puts the snapshots at steps 16 and 17.
  std::vector<int> want = {1060, 'A', 'b', ' ', 0x9C, 9, 's', 'a', 'y', ' ', '"', 'h', 'i', '"', ' ', '\\', -1, -1};
  EXPECT_EQ(keys_of(p), want);
  EXPECT_EQ(p.steps[16].name, "form-1");
  EXPECT_EQ(p.steps[16].line, 3);
  EXPECT_EQ(p.steps[17].name, "after.F2");
  EXPECT_EQ(p.steps[0].line, 2);

  // Windows line ends and a byte-order mark change nothing.
  auto crlf = platform::parse_key_script(
      "\xEF\xBB\xBF"
      "F1\r\n\"a\"\r\nsnapshot x\r\n");
  ASSERT_TRUE(crlf.ok()) << crlf.error;
  EXPECT_EQ(keys_of(crlf), (std::vector<int>{1059, 'a', -1}));
  EXPECT_EQ(crlf.steps[2].name, "x");
}

TEST(KeyScript, MistakesNameTheirLine) {
  struct Case {
    const char* script;
    const char* error_start;
  } cases[] = {
      {"F2\nF13\n", "line 2: unknown key \"F13\""},
      {"\"abc\n", "line 1: text without its closing quote"},
      {"ENTER\n\"\xE2\x82\xAC\"", "line 2: text \"\xE2\x82\xAC\" holds a character"},  // the euro sign
      {"snapshot\nF1", "line 1: snapshot needs a name"},
      {"snapshot ../x", "line 1: bad snapshot name"},
      {"F1 snapshot", "line 1: snapshot needs a name"},
  };
  for (const auto& c : cases) {
    auto p = platform::parse_key_script(c.script);
    // rfind from position 0 can match only at the start. A script that wrongly parses has an empty
    // error, which gives npos and fails here too.
    EXPECT_EQ(p.error.rfind(c.error_start, 0), 0u) << c.script << " -> " << p.error;
  }
}

TEST(Cp437, Utf8ConvertsBothWaysAndDropsWhatIsMissing) {
  int dropped = 0;
  std::string bytes = platform::utf8_to_cp437("£é Ç½ ░ ─x\xE2\x82\xAC!", &dropped);
  EXPECT_EQ(bytes, std::string("\x9C\x82 \x80\xAB \xB0 \xC4x!"));
  // The euro sign is three bytes in UTF-8 but counts as one dropped character.
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(platform::cp437_to_utf8(bytes), "£é Ç½ ░ ─x!");
  for (int b = 0; b < 256; ++b) {
    char32_t u = platform::cp437_to_unicode(static_cast<uint8_t>(b));
    // The round trip holds only if all 256 bytes, control codes included, map to different
    // characters.
    EXPECT_EQ(platform::unicode_to_cp437(u), b) << b;
  }
}

TEST(Cp437, MalformedUtf8IsDroppedNotReadPast) {
  int dropped = 0;
  // A lead byte at the end, a stray continuation byte, a lead byte followed by ASCII.
  EXPECT_EQ(platform::utf8_to_cp437("a\xC3", &dropped), "a");
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(platform::utf8_to_cp437("\x80z\xE2(", &dropped), "z(");
  // The stray 0x80 and the cut-short 0xE2 make two. A count added to the earlier 1 would be 3, so
  // each call starts afresh. The "(" after 0xE2 is kept, as only the lead byte is dropped.
  EXPECT_EQ(dropped, 2);
}

}  // namespace
