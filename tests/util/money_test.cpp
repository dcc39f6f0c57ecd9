// Money as whole hundredths: the prices a record's 8-character field can hold, read
// exactly; every line value and total checked against sums done digit by digit on the
// texts, the way one does them on paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "util/money.h"

namespace {

std::string shown(Money amount) {
  char text[MONEY_TEXT_SIZE];
  util_format_money(amount, text);
  return text;
}

// --- Paper arithmetic on digit texts (no binary numbers beyond single digits) ---

// The digits of a price text of the form "ddd.dd", "ddd.d", "ddd" or ".dd", in
// hundredths: "12.5" -> "1250".
std::string cents_digits(const std::string& price) {
  size_t point = price.find('.');
  std::string whole = price.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : price.substr(point + 1);
  fraction.resize(2, '0');
  return whole + fraction;
}

std::string times(const std::string& digits, int factor) {  // factor 0..99
  std::string out;
  int carry = 0;
  for (size_t i = digits.size(); i-- > 0;) {
    int d = (digits[i] - '0') * factor + carry;
    out.insert(out.begin(), static_cast<char>('0' + d % 10));
    carry = d / 10;
  }
  for (; carry > 0; carry /= 10) out.insert(out.begin(), static_cast<char>('0' + carry % 10));
  return out;
}

std::string plus(std::string a, std::string b) {
  if (a.size() < b.size()) std::swap(a, b);
  b.insert(0, a.size() - b.size(), '0');
  int carry = 0;
  for (size_t i = a.size(); i-- > 0;) {
    int d = (a[i] - '0') + (b[i] - '0') + carry;
    a[i] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  return carry ? "1" + a : a;
}

// Hundredths digits as money is written: "0375" -> "3.75", "5" -> "0.05".
std::string written(std::string cents) {
  cents.erase(0, std::min(cents.find_first_not_of('0'), cents.size()));
  if (cents.size() < 3) cents.insert(0, 3 - cents.size(), '0');
  return cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2);
}

std::string price_text(long cents) {  // 1250 -> "12.50", as a record holds it
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%02ld", cents / 100, cents % 100);
  return text;
}

// --- Reading a field ---

TEST(Money, ReadsEveryFormAPriceFieldTakes) {
  struct Case {
    const char* field;
    int n;
    Money expected;
  };
  const Case cases[] = {
      {"   12.50", 8, 1250}, {"12.5    ", 8, 1250},    {"12      ", 8, 1200},       {"    .05 ", 8, 5},
      {"0.1     ", 8, 10},   {"99999.99", 8, 9999999}, {"99999999", 8, 9999999900}, {"00000000", 8, 0},
      {"        ", 8, 0},    {"POA     ", 8, 0},       {"12.50", 2, 1200},          {"+3.75   ", 8, 375},
      {"-2.50   ", 8, -250}, {"1.2E3   ", 8, 120000},  {"125e-2  ", 8, 125},        {"1e       ", 8, 100},
      {"12.3x45 ", 8, 1230}, {".       ", 8, 0},       {"1.999999", 8, 200},        {"0.29    ", 8, 29},
  };
  for (const Case& c : cases) EXPECT_EQ(util_parse_money(c.field, c.n), c.expected) << '"' << c.field << '"';
}

TEST(Money, RoundsPastTheHundredthsOnceAndHalfAwayFromZero) {
  struct Case {
    const char* field;
    Money expected;
  };
  // 12.345 is below its half in binary (it would show as 12.34); decimal rounding gives 12.35.
  const Case cases[] = {{"12.345", 1235}, {"12.344", 1234}, {"0.125", 13}, {"0.005", 1},
                        {"0.0049", 0},    {"-0.125", -13},  {"1e-9", 0},   {"9.995", 1000}};
  for (const Case& c : cases) EXPECT_EQ(util_parse_money(c.field, 8), c.expected) << c.field;
}

TEST(Money, AnExponentPastTheLimitReadsAsTheLimit) {
  EXPECT_EQ(util_parse_money("9e99    ", 8), MONEY_LIMIT);
  EXPECT_EQ(util_parse_money("-1e999  ", 8), -MONEY_LIMIT);
  EXPECT_EQ(util_parse_money("1e12", 4), 100000000000000);
  // Four lines of 99 at the limit are still exact in 64 bits.
  EXPECT_EQ(shown(4 * 99 * MONEY_LIMIT), "3959999999999996.04");
}

TEST(Money, IsWrittenAsTwoDecimalsWithTheSign) {
  EXPECT_EQ(shown(0), "0.00");
  EXPECT_EQ(shown(5), "0.05");
  EXPECT_EQ(shown(3750), "37.50");
  EXPECT_EQ(shown(-250), "-2.50");
  EXPECT_EQ(shown(-5), "-0.05");
  EXPECT_EQ(shown(INT64_MIN), "-92233720368547758.08");
}

// --- Line values and totals ---

// Every price from 0.00 to 999.99 with every quantity 0..99, then prices across the
// whole field up to 99999.99 and 99999999: quantity x price as written is the paper
// product.
TEST(Money, EveryQuantityTimesEveryPriceIsRightToThePenny) {
  for (long cents = 0; cents <= 99999; ++cents) {
    const std::string text = price_text(cents);
    const Money price = util_parse_money(text.c_str(), static_cast<int>(text.size()));
    const std::string digits = cents_digits(text);
    for (int quantity = 0; quantity <= 99; ++quantity) {
      if (shown(quantity * price) != written(times(digits, quantity)))
        FAIL() << quantity << " x " << text << " shows " << shown(quantity * price);
    }
  }
  std::vector<std::string> wide = {"99999.99", "99999999", "9999999.", "12345678", "0.01", ".99"};
  for (long cents = 100000; cents <= 9999999; cents += 9973) wide.push_back(price_text(cents));
  for (const std::string& text : wide) {
    const Money price = util_parse_money(text.c_str(), static_cast<int>(text.size()));
    for (int quantity = 0; quantity <= 99; ++quantity)
      ASSERT_EQ(shown(quantity * price), written(times(cents_digits(text), quantity))) << quantity << " x " << text;
  }
}

// Orders of one to four lines of random prices and quantities: the total shown is the
// paper sum of the line values shown.
TEST(Money, TheTotalOfAnOrderIsTheSumOfItsLinesToThePenny) {
  std::mt19937 random(1994);
  std::uniform_int_distribution<long> any_price(0, 9999999);
  std::uniform_int_distribution<int> any_quantity(0, 99), any_count(1, 4);
  for (int order = 0; order < 100000; ++order) {
    Money total = 0;
    std::string paper = "0";
    const int lines = any_count(random);
    for (int i = 0; i < lines; ++i) {
      const std::string text = price_text(any_price(random));
      const int quantity = any_quantity(random);
      total += quantity * util_parse_money(text.c_str(), 8);
      paper = plus(paper, times(cents_digits(text), quantity));
    }
    ASSERT_EQ(shown(total), written(paper)) << "order " << order;
  }
}

}  // namespace
