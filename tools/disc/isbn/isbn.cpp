/*
 * Reduces an ISBN as typed to ten characters and a status. isbn_normalise strips separators, tells
 * the form by length and compares check characters. The two check functions take their leading
 * characters as digits without testing them, so a caller must make sure of that first.
 */
#include "isbn.h"

#include <cctype>

namespace {

bool all_digits(const std::string& s, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

}  // namespace

char isbn10_check_char(const std::string& first9) {
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += (10 - i) * (first9[i] - '0');
  // The outer % 11 turns 11 into 0 when the sum divides evenly. For 030640615 the sum is 130, the
  // remainder 9 and the check character '2'.
  int check = (11 - sum % 11) % 11;
  return check == 10 ? 'X' : static_cast<char>('0' + check);
}

char isbn13_check_digit(const std::string& first12) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += (i % 2 ? 3 : 1) * (first12[i] - '0');
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

IsbnResult isbn_normalise(const std::string& text) {
  IsbnResult r;
  for (char c : text) {
    if (c == '-' || c == ' ' || c == '\t') continue;
    r.cleaned += c == 'x' ? 'X' : c;
  }
  const std::string& s = r.cleaned;
  if (s.empty()) return r;
  r.status = IsbnStatus::Malformed;
  if (s.size() == 10 && all_digits(s, 0, 9) && (std::isdigit(static_cast<unsigned char>(s[9])) || s[9] == 'X')) {
    r.isbn10 = s;
    r.status = isbn10_check_char(s) == s[9] ? IsbnStatus::Ok : IsbnStatus::BadCheck;
  } else if (s.size() == 13 && all_digits(s, 0, 13)) {
    if (s.compare(0, 3, "979") == 0) {
      r.status = IsbnStatus::Prefix979;
    } else if (s.compare(0, 3, "978") == 0) {
      std::string nine = s.substr(3, 9);
      // The two forms weight their digits differently, so the tenth character is computed afresh.
      // Thirteen digits with another prefix stay Malformed.
      r.isbn10 = nine + isbn10_check_char(nine);
      r.status = isbn13_check_digit(s) == s[12] ? IsbnStatus::Ok : IsbnStatus::BadCheck;
    }
  }
  return r;
}

const char* isbn_status_text(IsbnStatus status) {
  switch (status) {
    case IsbnStatus::Ok: return "valid";
    case IsbnStatus::BadCheck: return "bad check digit";
    case IsbnStatus::Prefix979: return "ISBN-13 beginning 979 has no ISBN-10";
    case IsbnStatus::Malformed: return "not an ISBN";
    case IsbnStatus::Missing: return "no ISBN";
  }
  return "?";
}
