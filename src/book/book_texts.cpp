#include "book/book_texts.h"

#include <cstdio>
#include <cstring>

#include "settings/disc_settings.h"
#include "settings/settings.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/strings.h"

void book_author_list(const BookRecord& book, char (&out)[BOOK_AUTHOR_LIST_SIZE]) {
  out[0] = '\0';
  for (const auto& author : book.authors) {
    char name[BOOK_AUTHOR_WIDTH + 1];
    util_copy_trimmed(author, BOOK_AUTHOR_WIDTH, name);
    if (name[0] == '\0') continue;
    // The separator goes before each name but the first. Ten names of 15 and nine separators take
    // 168 characters, within the 171 of the buffer.
    if (out[0] != '\0') std::strcat(out, "; ");
    std::strcat(out, name);
  }
}

std::string book_subject_name(const char* code) {
  // Codes lie end to end without terminators, so entry i starts at i * SUBJECT_CODE_LENGTH and
  // memcmp compares exactly one code.
  for (uint16_t i = 0; i < Subjects.count; ++i)
    if (std::memcmp(Subjects.codes + i * SUBJECT_CODE_LENGTH, code, SUBJECT_CODE_LENGTH) == 0) return Subjects.names[i];
  return "????";
}

std::string book_publication_date(const BookRecord& book) {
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

std::string book_edition(const char* field, bool upper_case) {
  int n = util_atoi_n(field, 2);
  if (n <= 0) return "";
  const char* suffix = n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
  // Overrides the last-digit rule for the teens: 11 would give "11st" but becomes "11th", while 21
  // stays "21st".
  if (n >= 10 && n <= 20) suffix = "th";
  char text[16];
  std::snprintf(text, sizeof text, "%d%s", n, suffix);
  if (upper_case)
    for (char* c = text; *c; ++c)
      if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  return text;
}

std::string book_price_text(const char* field) {
  Money value = util_parse_money(field, 8);
  if (value == 0) return "POA";
  char text[MONEY_TEXT_SIZE];
  util_format_money(value, text);
  return text;
}

const char* book_current_price_field(const BookRecord& book) {
  return CurrencySetting == 1 ? book.price_usd : book.price_gbp;
}

Money book_current_price(const BookRecord& book) {
  // Both price fields are 8 characters wide, so the size of price_gbp also fits price_usd.
  return util_parse_money(book_current_price_field(book), sizeof book.price_gbp);
}
