/*
 * Checks the reading of numbers from fixed-width fields that need not end in a zero byte. The
 * caller gives the width, and characters beyond it must not count. Blank or unreadable fields give
 * 0, so a caller cannot tell them from a real zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/numbers.h"

namespace {

struct IntCase {
  std::string field;
  int n;
  long expected;
};

TEST(UtilAtoiN, ConvertsTheLeadingCharactersOfAField) {
  // The result is held to 16 bits, so 65536 comes back as 0. Text after the number is ignored, as
  // in " -42x".
  const IntCase cases[] = {
      {"07", 2, 7},      {"  ", 2, 0},        {"1 ", 2, 1},          {"123456", 3, 123},
      {" -42x", 5, -42}, {"+9", 2, 9},        {"AB", 2, 0},          {"", 0, 0},
      {"12", 0, 0},      {"32767", 5, 32767}, {"-32768", 6, -32768}, {"65536", 5, 0},  // wraps at 16 bits
  };
  for (const auto& c : cases) EXPECT_EQ(util_atoi_n(c.field.c_str(), c.n), c.expected) << '"' << c.field << '"';
}

TEST(UtilAtoiN, StopsAtAZeroByteAndLooksAtNoMoreThan79Characters) {
  const char field[3] = {'4', '\0', '5'};
  EXPECT_EQ(util_atoi_n(field, 3), 4);
  // The 1 is character 79 and the 2 is character 80, so the result is 1 and not 12, though the
  // width given is 90.
  std::string long_field(78, '0');
  long_field += "12";  // character 80 is past the limit
  EXPECT_EQ(util_atoi_n(long_field.c_str(), 90), 1);
}

TEST(UtilAtolN, ConvertsThirtyTwoBitValues) {
  const IntCase cases[] = {{"0000123456", 10, 123456},
                           {"2147483647", 10, 2147483647L},
                           {"-70000 ", 7, -70000},
                           {"   ", 3, 0}};
  for (const auto& c : cases) EXPECT_EQ(util_atol_n(c.field.c_str(), c.n), c.expected) << '"' << c.field << '"';
}

// k places the decimal point in a field written without one: "1295" with k = 2 is 12.95.
// Hexadecimal and "inf", which strtod would accept, must read as 0.
TEST(UtilParseDecimal, ConvertsDecimalFields) {
  struct Case {
    std::string field;
    int n, k;
    double expected;
  } const cases[] = {
      {"12.95   ", 8, 0, 12.95}, {"        ", 8, 0, 0.0},   {"1295    ", 8, 2, 12.95},
      {"1.5e2   ", 8, 0, 150.0}, {"  -3.25 ", 8, 0, -3.25}, {"7.", 2, 0, 7.0},
      {"0x1A    ", 8, 0, 0.0},   {"inf     ", 8, 0, 0.0},   {"12.95", 2, 0, 12.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(*util_parse_decimal(c.field.c_str(), c.n, c.k), c.expected) << '"' << c.field << '"';
}

// The returned pointer leads to storage that the next call overwrites, so a caller must copy the
// value before converting another field.
TEST(UtilParseDecimal, ReturnsOneSharedResult) {
  double* first = util_parse_decimal("1.25", 4, 0);
  double* second = util_parse_decimal("2.5", 3, 0);
  EXPECT_EQ(first, second);
  EXPECT_DOUBLE_EQ(*first, 2.5);
}

}  // namespace
