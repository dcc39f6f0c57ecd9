#include "order/order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class OrderModel : public testing::Test {
 protected:
  void SetUp() override { order = Order{}; }
  void TearDown() override { order = Order{}; }

  // A line of the book at a price, its record marked with the book's number.
  static void add_priced(BookNo book, uint16_t quantity, Money price) {
    ASSERT_TRUE(order_add_line(book, quantity));
    const uint16_t i = order.order_line_count - 1;
    order.lines[i].unit_price = price;
    std::memset(&OrderBooks[i], ' ', sizeof OrderBooks[i]);
    const std::string isbn = std::to_string(book);
    std::memcpy(OrderBooks[i].isbn, isbn.data(), isbn.size());
  }
  // Each line's book and the book its record is marked with.
  static std::vector<std::pair<int, int>> books() {
    std::vector<std::pair<int, int>> out;
    for (uint16_t i = 0; i < order.order_line_count; ++i)
      out.emplace_back(order.lines[i].book_no, std::stoi(std::string(OrderBooks[i].isbn, sizeof OrderBooks[i].isbn)));
    return out;
  }
};

TEST_F(OrderModel, TakesFourLinesAtNoPriceAndRefusesAFifth) {
  for (BookNo book : {7, 3, 9, 3}) EXPECT_TRUE(order_add_line(book, 2)) << book;
  EXPECT_FALSE(order_add_line(11, 1));
  EXPECT_EQ(order.order_line_count, ORDER_MAX_LINES);
  EXPECT_EQ(order.lines[3].book_no, 3);
  EXPECT_EQ(order.lines[3].unit_price, 0);
  order_remove_line(0);
  EXPECT_TRUE(order_add_line(11, 1));  // room again
  EXPECT_EQ(order.lines[3].book_no, 11);
}

TEST_F(OrderModel, RemovingALineMovesTheLaterLinesWithTheirRecordsAndRecomputes) {
  add_priced(10, 2, 1250);
  add_priced(20, 1, 995);
  add_priced(30, 3, 400);
  add_priced(40, 0, 1000);  // a quantity of 0 stays a line, of no value
  order_recompute();
  EXPECT_EQ(order.total_value, 2500 + 995 + 1200);
  order_remove_line(1);
  EXPECT_EQ(books(), (std::vector<std::pair<int, int>>{{10, 10}, {30, 30}, {40, 40}}));
  EXPECT_EQ(order.lines[1].line_value, 1200);
  EXPECT_EQ(order.total_value, 2500 + 1200);
  order_remove_line(3);  // no such line: nothing changes
  EXPECT_EQ(order.order_line_count, 3);
  order_remove_line(2);
  order_remove_line(0);
  EXPECT_EQ(books(), (std::vector<std::pair<int, int>>{{30, 30}}));
  EXPECT_EQ(order.total_value, 1200);
  order_clear();
  EXPECT_EQ(order.order_line_count, 0);
  EXPECT_EQ(order.total_value, 0);
}

}  // namespace
