// The one UTF-8 decoder of the program and the disc tool: strict, and never past the text.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

TEST(Utf8, DecodesWellFormedSequencesAndRefusesEveryMalformedOne) {
  struct Case {
    std::string bytes;
    char32_t code_point;
    size_t next;  // where decoding goes on
    bool malformed;
  };
  const Case cases[] = {
      {"A", U'A', 1, false},
      {"\xC2\xA3", U'\u00A3', 2, false},
      {"\xE2\x82\xAC", U'\u20AC', 3, false},
      {"\xF0\x9F\x93\x9A", U'\U0001F4DA', 4, false},
      {"\xC0\xAF", 0xFFFD, 1, true},              // overlong '/'
      {"\xE0\x80\xAF", 0xFFFD, 1, true},          // overlong in three bytes
      {"\xF0\x80\x80\xAF", 0xFFFD, 1, true},      // overlong in four bytes
      {"\xED\xA0\x80", 0xFFFD, 1, true},          // a surrogate
      {"\xF4\x90\x80\x80", 0xFFFD, 1, true},      // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", 0xFFFD, 1, true},  // no such lead byte
      {"\x80", 0xFFFD, 1, true},                  // a stray continuation byte
      {"\xE2\x82", 0xFFFD, 1, true},              // cut short at the end
      {"\xE2\x82Z", 0xFFFD, 1, true},             // cut short by a plain character
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    bool malformed = false;
    EXPECT_EQ(platform::next_utf8(c.bytes, pos, &malformed), c.code_point) << testing::PrintToString(c.bytes);
    EXPECT_EQ(pos, c.next) << testing::PrintToString(c.bytes);
    EXPECT_EQ(malformed, c.malformed) << testing::PrintToString(c.bytes);
  }
  // A malformed sequence is no character of the PC set: it is dropped, and counted.
  int dropped = 0;
  EXPECT_EQ(platform::utf8_to_cp437("\xC2\xA3\xC0\xAF!", &dropped), "\x9C!");
  EXPECT_EQ(dropped, 2);
}

}  // namespace
