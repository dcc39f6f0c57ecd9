// The order being collected: at most four lines of book, quantity, unit price and value,
// with the total. The book details screen adds lines, the order form prices, changes,
// removes and clears them, the printout prints them. Lives in memory only.
#pragma once

#include <cstdint>

#include "catalogue/book_record.h"
#include "util/money.h"

struct OrderLine {
  BookNo book_no;
  uint16_t quantity;  // 0..99
  Money unit_price;   // hundredths of the current currency; filled by order_price_lines
  Money line_value;   // quantity x unit_price; filled by order_recompute
};

constexpr int ORDER_MAX_LINES = 4;

// Lines 0 .. order_line_count - 1 are in use, in the order added, without gaps.
struct Order {
  OrderLine lines[ORDER_MAX_LINES];
  uint16_t order_line_count;
  Money total_value;
};
extern Order order;

// The record of each line, read when the lines are priced: record i is line i's book,
// and the two move together.
extern BookRecord OrderBooks[ORDER_MAX_LINES];

// total_value and every line_value from the quantities and unit prices.
void order_recompute();

// Appends a line of the book at no price yet; false, and nothing changes, when the
// order has all its lines.
bool order_add_line(BookNo book, uint16_t quantity);

// Reads every line's record, prices the line from it in the current currency and works
// out the values and the total. A record that cannot be read is fatal.
void order_price_lines();

// Takes line index off the order: the later lines and their records move up one, the
// values and the total are worked out again.
void order_remove_line(uint16_t index);

// No lines, total 0.
void order_clear();
