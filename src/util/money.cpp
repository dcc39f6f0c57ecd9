#include "util/money.h"

#include <cstdio>
#include <string>

#include "util/strings.h"

namespace {

constexpr int kMaxField = 79;
constexpr int kLimitDigits = 15;     // MONEY_LIMIT has 15 digits
constexpr long kExponentCap = 1000;  // far past anything that changes the outcome

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The number of a field: its significant digits, the power of ten of the last one, the
// sign.
struct DecimalNumber {
  std::string digits;
  long exponent = 0;
  bool negative = false;
};

DecimalNumber scan(const char* field, int n) {
  if (n > kMaxField) n = kMaxField;
  int i = 0;
  auto at = [&](int k) { return k < n && field[k] != '\0' ? field[k] : '\0'; };
  DecimalNumber d;
  if (!field || n <= 0) return d;
  while (is_space(at(i))) ++i;
  if (at(i) == '+' || at(i) == '-') d.negative = at(i++) == '-';
  long fraction = 0;
  bool any = false;
  for (; util_is_digit(at(i)); ++i, any = true) d.digits += at(i);
  if (at(i) == '.')
    for (++i; util_is_digit(at(i)); ++i, any = true, ++fraction) d.digits += at(i);
  if (!any) return {};
  if (at(i) == 'e' || at(i) == 'E') {
    int j = i + 1;
    bool minus = false;
    if (at(j) == '+' || at(j) == '-') minus = at(j++) == '-';
    long e = 0;
    for (; util_is_digit(at(j)); ++j)
      if (e < kExponentCap) e = e * 10 + (at(j) - '0');
    d.exponent = minus ? -e : e;
  }
  d.exponent -= fraction;
  size_t first = d.digits.find_first_not_of('0');
  d.digits.erase(0, first == std::string::npos ? d.digits.size() : first);
  return d;
}

// The first count digits as a number; count is at most kLimitDigits.
Money leading(const std::string& digits, size_t count) {
  Money value = 0;
  for (size_t k = 0; k < count; ++k) value = value * 10 + (digits[k] - '0');
  return value;
}

Money hundredths(const DecimalNumber& d) {
  if (d.digits.empty()) return 0;
  const long shift = d.exponent + 2;  // the power of ten of the last digit, in hundredths
  const auto length = static_cast<long>(d.digits.size());
  if (shift >= 0) {
    if (length + shift > kLimitDigits) return MONEY_LIMIT;
    Money value = leading(d.digits, d.digits.size());
    for (long k = 0; k < shift; ++k) value *= 10;
    return value;
  }
  const long kept = length + shift;  // digits at or above the hundredths
  if (kept < 0) return 0;
  if (kept > kLimitDigits) return MONEY_LIMIT;
  Money value = leading(d.digits, static_cast<size_t>(kept));
  if (d.digits[static_cast<size_t>(kept)] >= '5') ++value;
  return value > MONEY_LIMIT ? MONEY_LIMIT : value;
}

}  // namespace

Money util_parse_money(const char* field, int n) {
  DecimalNumber d = scan(field, n);
  Money value = hundredths(d);
  return d.negative ? -value : value;
}

void util_format_money(Money amount, char (&text)[MONEY_TEXT_SIZE]) {
  // Built from the magnitude as unsigned, so the most negative value has one too.
  const bool negative = amount < 0;
  const auto magnitude = negative ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
  std::snprintf(text, sizeof text, "%s%llu.%02llu", negative ? "-" : "",
                static_cast<unsigned long long>(magnitude / 100), static_cast<unsigned long long>(magnitude % 100));
}
