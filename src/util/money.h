// Sums of money as exact whole counts of hundredths (pence, pfennigs, cents), so that a
// price times a quantity and the total of an order come out to the penny: a price read
// from a record is rounded to the penny once, and from then on only integers are added
// and multiplied.
#pragma once

#include <cstddef>
#include <cstdint>

using Money = int64_t;

// The largest amount held, either way: 9,999,999,999,999.99. A field beyond it (only an
// exponent makes one) reads as the limit; four lines of 99 copies at the limit stay far
// inside 64 bits.
inline constexpr Money MONEY_LIMIT = 999'999'999'999'999;

// Room for the longest text util_format_money makes, terminator included.
inline constexpr std::size_t MONEY_TEXT_SIZE = 24;

// Reads the first n characters (at most 79) as util_parse_decimal does (white space, an
// optional sign, digits with an optional point and fraction, an optional exponent),
// exactly, rounded to hundredths with a half away from zero. Nothing readable gives 0.
Money util_parse_money(const char* field, int n);

// The amount as "%.2lf" shows a number: an optional minus, the whole units, a point and
// two digits ("37.50", "0.05", "-2.50").
void util_format_money(Money amount, char (&text)[MONEY_TEXT_SIZE]);
