/*
 * Each conversion first copies its field into a short terminated buffer, so the C library parsers
 * cannot read on into whatever follows the field. The decimal one also cuts the copy to its plain
 * numeric prefix before converting.
 */
#include "util/numbers.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "util/strings.h"

namespace {

constexpr int kMaxField = 79;

// The field's first n characters (capped), stopping at a zero byte, terminated.
struct FieldCopy {
  char text[kMaxField + 1];
  FieldCopy(const char* field, int n) {
    int len = 0;
    if (field && n > 0) {
      if (n > kMaxField) n = kMaxField;
      while (len < n && field[len] != '\0') ++len;
      std::memcpy(text, field, static_cast<size_t>(len));
    }
    text[len] = '\0';
  }
};


// Length of the longest prefix of s that is a plain decimal number (after white space).
size_t decimal_prefix(const char* s) {
  size_t i = 0;
  while (std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  if (s[i] == '+' || s[i] == '-') ++i;
  size_t digits = 0;
  while (util_is_digit(s[i])) ++i, ++digits;
  if (s[i] == '.') {
    ++i;
    while (util_is_digit(s[i])) ++i, ++digits;
  }
  // A lone sign or point is no number; the empty prefix makes strtod give 0.
  if (digits == 0) return 0;
  if (s[i] == 'e' || s[i] == 'E') {
    // The exponent counts only when a digit follows: "12e+" keeps just "12".
    size_t j = i + 1;
    if (s[j] == '+' || s[j] == '-') ++j;
    if (util_is_digit(s[j])) {
      while (util_is_digit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

}  // namespace

int16_t util_atoi_n(const char* field, int n) {
  FieldCopy c(field, n);
  // The cast wraps: "70000" comes back as 4464.
  return static_cast<int16_t>(std::strtol(c.text, nullptr, 10));
}

int32_t util_atol_n(const char* field, int n) {
  FieldCopy c(field, n);
  return static_cast<int32_t>(std::strtoll(c.text, nullptr, 10));
}

double* util_parse_decimal(const char* field, int n, int k) {
  static double value;
  FieldCopy c(field, n);
  // Without this cut strtod would read "0x10" as 16; with it the result is 0.
  c.text[decimal_prefix(c.text)] = '\0';
  value = std::strtod(c.text, nullptr);
  for (int i = 0; i < k; ++i) value *= 0.1;
  return &value;
}
