/*
 * Checks the conversion between YYYYMMDD texts, day numbers and written dates, along with the
 * tables of month names and ordinal suffixes. Known days pin the numbering, and a walk through the
 * whole range then shows that formatting and parsing undo each other. Today's date is read from a
 * virtual clock that the test sets.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_machine.h"
#include "util/dates.h"

namespace {

std::string format(DayNumber d) {
  char out[16];
  return util_format_day_number(d, 4, out);
}

// Day 0 is 1 January 1900, and 1900 is counted as a leap year: 29 February is 59, 1 March 60, and
// 1 January 1901 is 366.
TEST(UtilDates, ParsesAndFormatsKnownDays) {
  struct Case {
    const char* text;
    DayNumber day;
    const char* formatted;
  } const cases[] = {
      {"19000101", 0, "1st Jan 1900"},      {"19000301", 60, "1st Mar 1900"},     {"19000229", 59, "29th Feb 1900"},
      {"19941221", 34688, "21st Dec 1994"}, {"19940622", 34506, "22nd Jun 1994"}, {"19950101", 34699, "1st Jan 1995"},
      {"20000229", 36584, "29th Feb 2000"}, {"20000301", 36585, "1st Mar 2000"},  {"20781231", 65379, "31st Dec 2078"},
      {"19001231", 365, "31st Dec 1900"},   {"19010101", 366, "1st Jan 1901"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(util_parse_date(c.text, 1), c.day) << c.text;
    EXPECT_EQ(format(c.day), c.formatted) << c.day;
  }
}

// A result of 0 is also the valid first day, so the value alone cannot tell 1 January 1900 from a
// bad date.
TEST(UtilDates, RejectsInvalidDatesWithZero) {
  const char* const bad[] = {"20790101", "18991231", "19950230", "19951301", "19950001",
                             "19950100", "19950431", "1995 101", "1995010A", "19950101"};
  // Stops short of the tenth text, which is a good date and serves the style check below.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(util_parse_date(bad[i], 1), 0) << bad[i];
  EXPECT_EQ(util_parse_date(bad[9], 2), 0) << "only style 1 is known";
  EXPECT_EQ(util_parse_date("1995", 1), 0) << "a short text stops at its terminator";
}

TEST(UtilDates, EveryDayRoundTrips) {
  for (unsigned d = 0; d <= 65379; ++d) {
    std::string text = format(static_cast<DayNumber>(d));
    // Back to YYYYMMDD through the month table.
    int day = 0, year = 0;
    // The suffix is skipped by %*2s, which does not count as a conversion, so three are expected.
    char mon[4] = {};
    ASSERT_EQ(std::sscanf(text.c_str(), "%d%*2s %3s %d", &day, mon, &year), 3) << text;
    int month = 0;
    for (int m = 1; m <= 12; ++m)
      if (std::string(MONTH_NAMES[m], 3) == mon) month = m;
    char ymd[40];
    std::snprintf(ymd, sizeof ymd, "%04d%02d%02d", year, month, day);
    ASSERT_EQ(util_parse_date(ymd, 1), d) << text;
  }
}

// 11, 12 and 13 take "th" although 1, 2 and 3 do not.
TEST(UtilDates, OrdinalSuffixes) {
  struct Case {
    int day;
    const char* suffix;
  } const cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},  {11, "th"}, {12, "th"}, {13, "th"},
                     {20, "th"}, {21, "st"}, {22, "nd"}, {23, "rd"}, {24, "th"}, {30, "th"}, {31, "st"}};
  for (const auto& c : cases) EXPECT_STREQ(ORDINAL_SUFFIXES[c.day], c.suffix) << c.day;
  // The empty entry lets a month number from 1 to 12 index the table directly.
  EXPECT_EQ(MONTH_NAMES[0], nullptr);
  EXPECT_STREQ(MONTH_NAMES[9], "September");
}

TEST(UtilDates, TodayComesFromTheClock) {
  auto& m = platform::install_headless();
  m.virtual_clock().date = {1994, 12, 21};
  EXPECT_EQ(util_today_day_number(), 34688);
  // One day past the last date that can be numbered.
  m.virtual_clock().date = {2079, 1, 1};
  EXPECT_EQ(util_today_day_number(), 0);
}

}  // namespace
