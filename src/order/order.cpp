/*
 * Keeps the one order and its parallel array of book records in step. Adding a line stores only
 * the choice; order_price_lines then reads the records and sets prices, and order_recompute
 * rebuilds the total from zero.
 */
#include "order/order.h"

#include "book/book_texts.h"
#include "catalogue/catalogue_files.h"

Order order = {};
BookRecord OrderBooks[ORDER_MAX_LINES];

void order_recompute() {
  order.total_value = 0;
  for (uint16_t i = 0; i < order.order_line_count && i < ORDER_MAX_LINES; ++i) {
    OrderLine& line = order.lines[i];
    line.line_value = line.quantity * line.unit_price;
    order.total_value += line.line_value;
  }
}

bool order_add_line(BookNo book, uint16_t quantity) {
  if (order.order_line_count >= ORDER_MAX_LINES) return false;
  // The order form prices the line; the line keeps only what was chosen.
  order.lines[order.order_line_count] = OrderLine{book, quantity, 0, 0};
  ++order.order_line_count;
  return true;
}

void order_price_lines() {
  for (uint16_t i = 0; i < order.order_line_count && i < ORDER_MAX_LINES; ++i) {
    db_read_book(order.lines[i].book_no, &OrderBooks[i]);
    order.lines[i].unit_price = book_current_price(OrderBooks[i]);
  }
  order_recompute();
}

void order_remove_line(uint16_t index) {
  if (index >= order.order_line_count) return;
  // Removing index 1 of 4 copies 2 to 1 and 3 to 2; removing the last copies nothing.
  for (uint16_t i = index; i + 1 < order.order_line_count; ++i) {
    order.lines[i] = order.lines[i + 1];
    OrderBooks[i] = OrderBooks[i + 1];
  }
  --order.order_line_count;
  order_recompute();
}

void order_clear() {
  // The count alone says which lines are in use, so their contents can stay.
  order.order_line_count = 0;
  order_recompute();
}
