/*
 * Converts between calendar dates and 16-bit day numbers counted from 1 January 1900. Parsing and
 * formatting share the leap rule and month lengths below, so a date parsed to a number formats
 * back as the same date; today's date goes through the parser too.
 */
#include "util/dates.h"

#include <cstdio>
#include <cstring>

#include "platform/machine.h"
#include "util/numbers.h"
#include "util/strings.h"

const char* const MONTH_NAMES[13] = {nullptr, "January", "February",  "March",   "April",    "May",     "June",
                                     "July",  "August",  "September", "October", "November", "December"};

const char ORDINAL_SUFFIXES[32][3] = {"",   "st", "nd", "rd", "th", "th", "th", "th", "th", "th", "th",
                                      "th", "th", "th", "th", "th", "th", "th", "th", "th", "th", "st",
                                      "nd", "rd", "th", "th", "th", "th", "th", "th", "th", "st"};

namespace {

constexpr int kFirstYear = 1900;
// 31 December 2078 is day 65379; the whole of 2079 would pass 65535.
constexpr int kLastYear = 2078;

// 1900 counts as a leap year here, so 1 March 1900 is day 60. Both conversions must keep to this
// one rule.
bool leap(int year) { return year % 4 == 0; }

int month_length(int year, int month) {
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kLengths[month - 1];
}

}  // namespace

DayNumber util_today_day_number() {
  platform::Date d = platform::machine().clock().today();
  char text[48];
  std::snprintf(text, sizeof text, "%4.4d%2.2d%2.2d", d.year, d.month, d.day);
  // The parser's range check applies here too: a clock year outside 1900 to 2078 gives 0.
  return util_parse_date(text, 1);
}

DayNumber util_parse_date(const char* text, int16_t style) {
  if (style != 1 || util_check_digits(text, 8) != 1) return 0;
  int year = util_atoi_n(text, 4);
  int month = util_atoi_n(text + 4, 2);
  int day = util_atoi_n(text + 6, 2);
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) return 0;
  if (day < 1 || day > month_length(year, month)) return 0;
  // The quotient counts the leap years before this one: 0 for 1900, 1 for 1901 to 1904, 24 for
  // 1994. So 19940622 gives 34310 + 24 + 151 + 21 = 34506.
  long n = 365L * (year - kFirstYear) + (year - 1897) / 4;
  for (int m = 1; m < month; ++m) n += month_length(year, m);
  return static_cast<DayNumber>(n + day - 1);
}

char* util_format_day_number(DayNumber day, int16_t style, char* output) {
  output[0] = '\0';
  if (style != 4) return output;
  long rest = day;
  int year = kFirstYear;
  while (rest >= (leap(year) ? 366 : 365)) rest -= leap(year) ? 366 : 365, ++year;
  int month = 1;
  while (rest >= month_length(year, month)) rest -= month_length(year, month), ++month;
  int d = static_cast<int>(rest) + 1;
  // Day 65535 is in 2079, so the text never passes "31st Dec 2079" (13 characters).
  char text[48];
  std::snprintf(text, sizeof text, "%d%s %.3s %4.4d", d, ORDINAL_SUFFIXES[d], MONTH_NAMES[month], year);
  std::memcpy(output, text, std::strlen(text) + 1);
  return output;
}
