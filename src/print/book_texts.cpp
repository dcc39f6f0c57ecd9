#include <cstdio>
#include <cstring>

#include "print/report_line.h"
#include "search/keywords.h"
#include "settings/disc_settings.h"
#include "settings/settings.h"
#include "util/dates.h"
#include "util/money.h"
#include "util/numbers.h"
#include "util/strings.h"

std::vector<std::string> print_wrap(const char* text, size_t length, int width) {
  // Room for every line: at the widths reports use, a line takes at least one character
  // and the space after it.
  size_t most = length / 2 + 2;
  // One more byte than the width, for the terminating zero. At width 60 a row takes 61 bytes, so
  // the third row starts at byte 122.
  size_t line_size = static_cast<size_t>(width) + 1;
  std::vector<char> lines(most * line_size);
  int16_t count = 0;
  util_wrap_fixed(text, static_cast<int>(length), width, lines.data(), line_size, static_cast<int>(most), &count);
  std::vector<std::string> out;
  for (int16_t i = 0; i < count; ++i) out.emplace_back(&lines[static_cast<size_t>(i) * line_size]);
  return out;
}

// The fields are count slots of width bytes, back to back. A slot that yields no key is skipped
// before the separator is added, so no stray "; " appears.
std::string print_author_list(const char* fields, int count, int width, bool allow_wildcard) {
  std::string list;
  char key[SURNAME_KEY_BYTES];
  const Wildcard wildcard = allow_wildcard ? Wildcard::ALLOWED : Wildcard::DROPPED;
  for (int i = 0; i < count; ++i) {
    if (!search_surname_key(fields + i * width, width, key, wildcard)) continue;
    if (!list.empty()) list += "; ";
    list += key;
  }
  return list;
}

std::string print_subject_name(const char* code) {
  for (uint16_t i = 0; i < Subjects.count; ++i)
    if (std::memcmp(Subjects.codes + i * SUBJECT_CODE_LENGTH, code, SUBJECT_CODE_LENGTH) == 0) return Subjects.names[i];
  return "????";
}

// A price that parses to zero is printed as POA, not as an amount.
std::string print_price(const char* field) {
  Money value = util_parse_money(field, 8);
  if (value == 0) return "POA";
  char text[MONEY_TEXT_SIZE];
  util_format_money(value, text);
  return text;
}

std::string print_edition(const char* field, bool upper_case) {
  int n = util_atoi_n(field, 2);
  if (n <= 0) return "";
  const char* suffix = n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
  // Overrides the choice by last digit: 12 would get "nd" but becomes "12th", while 21 lies
  // outside the range and stays "21st".
  if (n >= 10 && n <= 20) suffix = "th";
  char text[16];
  std::snprintf(text, sizeof text, "%d%s", n, suffix);
  if (upper_case)
    for (char* c = text; *c; ++c)
      if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  return text;
}

// The result points into the record, so it must not outlive the book.
const char* print_current_price_field(const BookRecord& book) {
  return CurrencySetting == 1 ? book.price_usd : book.price_gbp;
}

std::string print_trimmed(const char* field, int width) {
  return std::string(field, static_cast<size_t>(util_trimmed_length(field, width)));
}

std::string print_publication_date(const BookRecord& book) {
  unsigned year = settings_full_year(book.year);  // by the disc's year base
  int month = util_atoi_n(book.month, 2);
  if (year == 0) return "????";
  char text[32];
  // A month outside 1..12 is not in the book file's design: the year alone.
  if (month >= 1 && month <= 12)
    std::snprintf(text, sizeof text, "%.3s %u", MONTH_NAMES[month], year);
  else
    std::snprintf(text, sizeof text, "%u", year);
  return text;
}
