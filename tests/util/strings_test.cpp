/*
 * Checks the helpers for space-padded fields: trimming, searching, classing characters, converting
 * between fields and text lines, and wrapping. The field helpers take a length and must not look
 * past it, while their text output ends in a zero byte. Several tests surround or prefill the
 * output with marker characters, so that a missing terminator or a write past the end shows up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "util/strings.h"

namespace {

// Only trailing spaces are trimmed; leading and inner ones stay, so " A B " gives " A B". Lengths
// on both sides of eight and sixteen are there because long runs of spaces take a different path
// from short ones.
TEST(UtilStrings, TrimmedLengthAndCopy) {
  struct Case {
    std::string field;
    int n;
    std::string trimmed;
  } const cases[] = {{"ABC   ", 6, "ABC"},
                     {"      ", 6, ""},
                     {" A B ", 5, " A B"},
                     {"ABCDEF", 3, "ABC"},
                     {"", 0, ""},
                     // past eight characters, spaces are passed eight at a time
                     {std::string(47, ' '), 47, ""},
                     {"A" + std::string(20, ' '), 21, "A"},
                     {"ABCDEFG" + std::string(9, ' '), 16, "ABCDEFG"},
                     {"ABCDEFGHIJ      ", 16, "ABCDEFGHIJ"},
                     {"        X" + std::string(16, ' '), 25, "        X"},
                     {std::string(46, ' ') + 'Z', 47, std::string(46, ' ') + 'Z'},
                     {"  Q", 3, "  Q"},
                     {"    ", 4, ""},
                     {"   R  ", 6, "   R"},
                     {"      S", 7, "      S"},
                     // the first eight overlapping characters already seen to be spaces
                     {"DAVIES         ", 15, "DAVIES"},
                     {" B       ", 9, " B"},
                     {"ABCDEFGHI", 9, "ABCDEFGHI"}};
  for (const auto& c : cases) {
    EXPECT_EQ(util_trimmed_length(c.field.c_str(), c.n), static_cast<int16_t>(c.trimmed.size())) << c.field;
    EXPECT_EQ(util_is_blank(c.field.c_str(), c.n), c.trimmed.empty()) << c.field;
    char out[64];
    // With no zero bytes in the buffer beforehand, the string compares equal only if the copy
    // wrote its own terminator.
    std::memset(out, 'x', sizeof out);
    util_copy_trimmed(c.field.c_str(), c.n, out);
    EXPECT_EQ(std::string(out), c.trimmed);
  }
}

// A text of nothing but spaces comes back whole instead of empty.
TEST(UtilStrings, StripLeadingKeepsAnAllSpaceText) {
  struct Case {
    std::string text, expected;
  } const cases[] = {{"  AB C ", "AB C "}, {"AB", "AB"}, {"   ", "   "}, {"", ""}};
  for (const auto& c : cases) {
    char out[16];
    util_strip_leading(c.text.c_str(), out);
    EXPECT_EQ(std::string(out), c.expected) << '"' << c.text << '"';
  }
}

// Source and destination are the same buffer, so the characters must be moved in an order that
// does not overwrite those still to be read.
TEST(UtilStrings, StripLeadingMayWorkInPlace) {
  char text[] = "   XYZ";
  util_strip_leading(text, text);
  EXPECT_STREQ(text, "XYZ");
}

// The index counts from 0, and -1 means not found, also for a length of 0.
TEST(UtilStrings, CharIndexLooksOnlyAtTheFirstNCharacters) {
  EXPECT_EQ(util_char_index("ABCABC", 6, 'C'), 2);
  EXPECT_EQ(util_char_index("ABCABC", 2, 'C'), -1);
  EXPECT_EQ(util_char_index("ABC", 3, 'Z'), -1);
  EXPECT_EQ(util_char_index("ABC", 0, 'A'), -1);
}

TEST(UtilStrings, CharacterClassChecks) {
  struct Case {
    std::string field;
    int n;
    // 1 means that all characters are of the class, 2 that there are spaces among them or nothing
    // else, and 0 that some other character was found. An empty field gives 1. "1A-" with a length
    // of 2 passes as alphanumeric because the dash is not reached.
    int digits, alnum;
    // clang-format off
  } const cases[] = {
      {"12 ", 3, 2, 2}, {"1A", 2, 0, 1},   {"", 0, 1, 1},     {"0123456789", 10, 1, 1},
      {"   ", 3, 2, 2}, {"A b", 3, 0, 2},  {"12-", 3, 0, 0},  {"1A-", 2, 0, 1},
      {"\x9C" "1", 2, 0, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(util_check_digits(c.field.c_str(), c.n), c.digits) << '"' << c.field << '"';
    EXPECT_EQ(util_check_alnum(c.field.c_str(), c.n), c.alnum) << '"' << c.field << '"';
  }
}

TEST(UtilStrings, LineToFieldCutsAndPads) {
  struct Case {
    std::string line;
    int width;
    std::string field;
    // clang-format off
  } const cases[] = {
      {std::string(60, 'A') + "\n", 47, std::string(47, 'A')},
      {"HELLO\n", 47, "HELLO" + std::string(42, ' ')},
      {"\n", 4, "    "},
      {"", 4, "    "},
      {"LAST", 6, "LAST  "},  // the end of a file: no newline, nothing lost
  };
  // clang-format on
  for (const auto& c : cases) {
    // The two extra marks must survive, which also shows that the field gets no zero byte after
    // it.
    std::string field(static_cast<size_t>(c.width) + 2, '#');
    util_line_to_field(c.line.c_str(), field.data(), c.width, ' ');
    EXPECT_EQ(field.substr(0, c.width), c.field);
    EXPECT_EQ(field.substr(c.width), "##") << "wrote past the field";
  }
}

// Just the first 4 characters are taken, and their trailing spaces are kept ahead of the newline.
TEST(UtilStrings, FieldToLineAppendsNewline) {
  char out[8];
  util_field_to_line("AB  XYZ", 4, out);
  EXPECT_STREQ(out, "AB  \n");
}

struct WrapCase {
  std::string field;
  int width;
  std::vector<std::string> lines;
};

// Collects the wrapped lines as strings. The buffer has 20 rows of 32 bytes, so max_lines must not
// go above 20, and the row size is passed along so the function can step from row to row.
std::vector<std::string> wrap(const std::string& field, int width, int max_lines = 20) {
  char lines[20][32];
  int16_t count = -1;
  util_wrap_fixed(field.c_str(), static_cast<int>(field.size()), width, &lines[0][0], sizeof lines[0], max_lines,
                  &count);
  return std::vector<std::string>(lines, lines + count);
}

// At width 6, "AB CDEF GH" is cut at the space after "AB", the last one in "AB CDE"; "CDEF" and
// "GH" follow in the same way. A stretch without a space is cut at the width itself. Spaces at a
// break are dropped, and a blank field or a width of 0 gives no lines.
TEST(UtilWrapFixed, BreaksAtTheLastSpaceWithinTheWidth) {
  // clang-format off
  const WrapCase cases[] = {
      {"AB CDEF GH", 6, {"AB", "CDEF", "GH"}},
      {"AB CDEF GH", 7, {"AB", "CDEF GH"}},
      {"ABCDEFGHIJ", 6, {"ABCDEF", "GHIJ"}},
      {"          ", 6, {}},
      {"", 6, {}},
      {"ABC   ", 3, {"ABC"}},
      {"ABCDE FGH", 5, {"ABCDE", "FGH"}},
      {"AB    CD", 4, {"AB", "CD"}},
      {"ABCDEFGHIJKLMNO", 5, {"ABCDE", "FGHIJ", "KLMNO"}},
      {"A B C D", 1, {"A", "B", "C", "D"}},
      {"ONE TWO", 0, {}},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(wrap(c.field, c.width), c.lines) << '"' << c.field << "\" at " << c.width;
}

TEST(UtilWrapFixed, AWordEndingExactlyAtTheWidthMovesDownWhenAnEarlierSpaceExists) {
  // "CDE" ends at the last position of the 6-wide line; the space after it is not looked at.
  EXPECT_EQ(wrap("AB CDE FG", 6), (std::vector<std::string>{"AB", "CDE FG"}));
}

TEST(UtilWrapFixed, WritesNoMoreLinesThanTheCallerHas) {
  // Five words would need five lines; the last two are dropped and the count stops at 3.
  EXPECT_EQ(wrap("AA BB CC DD EE", 2, 3), (std::vector<std::string>{"AA", "BB", "CC"}));
  // Here the array is passed without sizes. Rows of 4 bytes leave 3 characters and a terminator.
  char lines[2][4];
  int16_t count = 0;
  util_wrap_fixed("WIDER THAN THE BUFFERS", 22, 10, lines, &count);  // width held to 3
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(lines[0], "WID");
  EXPECT_STREQ(lines[1], "ER");
}

// Takes the pointer's address so that it can clear it, which makes a second call harmless.
TEST(UtilFree, FreesAndClearsThePointer) {
  int* block = static_cast<int*>(std::calloc(4, sizeof(int)));
  ASSERT_NE(block, nullptr);
  util_free(&block);
  EXPECT_EQ(block, nullptr);
  util_free(&block);  // a null pointer is left alone
  EXPECT_EQ(block, nullptr);
}

}  // namespace
