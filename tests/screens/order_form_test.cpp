// The order form run in the test's own process on the demo disc, with lines put on the
// order as the book details screen leaves them (book and quantity, not yet priced).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/app_globals.h"
#include "catalogue/catalogue_files.h"
#include "order/order.h"
#include "screens/order_form_parts.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "settings/customer_file.h"
#include "settings/settings.h"
#include "support/demo_disc.h"
#include "support/screen_runner.h"
#include "ui/keyboard.h"

namespace {

using testsupport::ScreenRunner;

// Demo books with their pound and dollar prices.
constexpr BookNo kWindowsGuide = 0;   // 27.95, $44.95
constexpr BookNo kDrawing = 85;       // 12.50, $19.95
constexpr BookNo kHouseStyle = 313;   // 4.50, no dollar price
constexpr BookNo kLetters = 314;      // 18.00
constexpr BookNo kSecondEdition = 2;  // 16.50

class OrderForm : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DEMO_DISC();
    runner = std::make_unique<ScreenRunner>(demodisc::kDisc);
    order = Order{};
  }
  void TearDown() override {
    runner.reset();
    order = Order{};
  }
  void add(BookNo book, uint16_t quantity) { ASSERT_TRUE(order_add_line(book, quantity)); }
  bool run(const std::vector<int>& keys) { return runner->run(screen_order_form, keys); }
  void fill_in_customer(const char* company, const char* address) {
    std::memset(&Customer, ' ', sizeof Customer);
    std::memcpy(Customer.company, company, std::strlen(company));
    std::memcpy(Customer.address3, address, std::strlen(address));
  }

  std::unique_ptr<ScreenRunner> runner;
};

// The records of the lines in use, in order, by their ISBN.
std::vector<std::string> isbns_on_the_form() {
  std::vector<std::string> out;
  for (int i = 0; i < order.order_line_count; ++i) {
    BookRecord book;
    db_read_book(order.lines[i].book_no, &book);
    EXPECT_EQ(std::memcmp(&book, &OrderBooks[i], sizeof book), 0) << "line " << i << " lost its record";
    out.emplace_back(OrderBooks[i].isbn, sizeof OrderBooks[i].isbn);
  }
  return out;
}

TEST_F(OrderForm, LinesArePricedFromTheirRecordsInTheCurrencyOfTheDisc) {
  add(kDrawing, 3);
  add(kWindowsGuide, 2);
  ASSERT_TRUE(run({KEY_ESC}));
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  EXPECT_EQ(order.lines[0].unit_price, 1250);
  EXPECT_EQ(order.lines[0].line_value, 3750);  // 3 at 12.50
  EXPECT_EQ(order.lines[1].line_value, 5590);
  EXPECT_EQ(order.total_value, 9340);

  // Prices come from the records on every entry: another currency, other prices.
  const int16_t currency = CurrencySetting;
  const char symbol = CurrencySymbol[0];
  CurrencySetting = 1, CurrencySymbol[0] = '$';
  ASSERT_TRUE(run({KEY_F10}));
  CurrencySetting = currency, CurrencySymbol[0] = symbol;
  EXPECT_EQ(order.lines[0].unit_price, 1995);
  EXPECT_EQ(order.total_value, 3 * 1995 + 2 * 4495);
}

TEST_F(OrderForm, RemovingTheSecondOfFourMovesTheLaterLinesUpWithTheirRecords) {
  add(kWindowsGuide, 1);
  add(kDrawing, 2);
  add(kHouseStyle, 3);
  add(kLetters, 4);
  // The list opens on the third line; Up is the second.
  ASSERT_TRUE(run({KEY_F9, KEY_F8, KEY_UP, KEY_ENTER, 'x', KEY_ESC}));
  ASSERT_EQ(order.order_line_count, 3);
  const BookNo books[] = {kWindowsGuide, kHouseStyle, kLetters};
  const uint16_t quantities[] = {1, 3, 4};
  const Money prices[] = {2795, 450, 1800};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(order.lines[i].book_no, books[i]) << i;
    EXPECT_EQ(order.lines[i].quantity, quantities[i]) << i;
    EXPECT_EQ(order.lines[i].unit_price, prices[i]) << i;
    EXPECT_EQ(order.lines[i].line_value, quantities[i] * prices[i]) << i;
  }
  EXPECT_EQ(isbns_on_the_form(), (std::vector<std::string>{"0853120145", "0853128189", "0853128219"}));
  EXPECT_EQ(order.total_value, 2795 + 3 * 450 + 4 * 1800);
  // A fifth line may be added again: the book details screen finds room.
  EXPECT_LT(order.order_line_count, ORDER_MAX_LINES);
}

// Enter on the list chooses the line it opens on: the third of three or more, else the last.
TEST_F(OrderForm, TheAmendListOpensOnTheThirdLineOrTheLast) {
  for (int lines = 1; lines <= 4; ++lines) {
    order = Order{};
    for (int i = 0; i < lines; ++i) add(kSecondEdition, static_cast<uint16_t>(1 + i));
    ASSERT_TRUE(run({KEY_F9, KEY_F5, KEY_ENTER, '7', KEY_ENTER, KEY_ESC})) << lines;
    const int chosen = lines >= 3 ? 2 : lines - 1;
    for (int i = 0; i < lines; ++i)
      EXPECT_EQ(order.lines[i].quantity, i == chosen ? 7 : 1 + i) << lines << " lines, line " << i;
  }
}

TEST_F(OrderForm, AQuantityOfNoneOrBlankKeepsTheLineAtNoValue) {
  struct Case {
    std::vector<int> typed;
    uint16_t quantity;
  };
  // The field holds the old quantity and starts in overwrite mode on its first cell.
  const Case cases[] = {
      {{'0', ' '}, 0},  {{KEY_DEL, KEY_DEL}, 0}, {{' ', ' '}, 0},  {{'5'}, 52},
      {{'9', '9'}, 99}, {{KEY_RIGHT, '7'}, 17},  {{'x', 'A'}, 12},  // letters are refused
  };
  for (const Case& c : cases) {
    order = Order{};
    add(kLetters, 12);
    add(kDrawing, 1);
    std::vector<int> keys = {KEY_F9, KEY_F5, KEY_UP, KEY_ENTER};
    keys.insert(keys.end(), c.typed.begin(), c.typed.end());
    keys.insert(keys.end(), {KEY_TAB, KEY_ESC});
    ASSERT_TRUE(run(keys));
    EXPECT_EQ(order.order_line_count, 2);
    EXPECT_EQ(order.lines[0].quantity, c.quantity);
    EXPECT_EQ(order.lines[0].line_value, c.quantity * 1800);
    EXPECT_EQ(order.total_value, c.quantity * 1800 + 1250);
  }
  // Esc in the field, or on the list, changes nothing.
  ASSERT_TRUE(run({KEY_F9, KEY_F5, KEY_UP, KEY_ENTER, '3', KEY_ESC, KEY_F9, KEY_F5, KEY_ESC, KEY_ESC}));
  EXPECT_EQ(order.lines[0].quantity, 12);
}

TEST_F(OrderForm, ClearAsksFirstAndEveryOtherWayOutLeadsToTheMenu) {
  add(kDrawing, 1);
  // Any key but Y or N leaves the question up; N keeps the order and the form.
  ASSERT_TRUE(run({KEY_F8, KEY_ESC, 'x', 'n', KEY_F8, 'N', KEY_F10}));
  EXPECT_EQ(order.order_line_count, 1);
  ASSERT_TRUE(run({KEY_F8, 'y'}));
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  EXPECT_EQ(order.order_line_count, 0);

  add(kDrawing, 1);
  ASSERT_TRUE(run({KEY_F9, KEY_F10}));  // the main menu from amending
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  EXPECT_EQ(order.order_line_count, 1);
  // Removing the only line says so and leads to the menu.
  ASSERT_TRUE(run({KEY_F9, KEY_F8, KEY_ENTER, 'x'}));
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  EXPECT_EQ(order.order_line_count, 0);
  // An empty order is not shown at all.
  ASSERT_TRUE(run({}));
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
}

TEST_F(OrderForm, PrintingNeedsTheCompanyAndAnAddressLine) {
  add(kDrawing, 3);
  struct Case {
    const char* company;
    const char* address;
  };
  for (const Case& c : {Case{"", ""}, Case{"Harbour Books Ltd", ""}, Case{"", "Kingsbridge"}}) {
    fill_in_customer(c.company, c.address);
    // One key dismisses page 2310; no reference is asked for.
    ASSERT_TRUE(run({KEY_F7, 'x', KEY_ESC})) << '"' << c.company << "\" \"" << c.address << '"';
  }
  EXPECT_EQ(runner->printed(), "");
}

TEST_F(OrderForm, TheReferenceIsAskedForOnEveryPrintAndPrintedInTheHeading) {
  add(kDrawing, 3);
  fill_in_customer("Harbour Books Ltd", "Kingsbridge");
  // Esc cancels; Enter and Tab on a blank reference go on editing.
  ASSERT_TRUE(run({KEY_F7, 'Q', KEY_ESC, KEY_ESC}));
  EXPECT_EQ(runner->printed(), "");
  ASSERT_TRUE(run({KEY_F7, KEY_ENTER, KEY_TAB, ' ', KEY_ENTER, 'a', '/', '7', KEY_ENTER, 'x', KEY_ESC}));
  const std::string printout = runner->printed();
  EXPECT_NE(printout.find("Our Ref. a/7\r\n"), std::string::npos);
  EXPECT_NE(printout.find("  3 ISBN 0853122334"), std::string::npos);
  EXPECT_NE(printout.find("    Total order value" + std::string(46, ' ') + "37.50    \r\n"), std::string::npos);
  EXPECT_EQ(printout.back(), '\f');
  // The next print asks again, from a blank field.
  ASSERT_TRUE(run({KEY_F7, KEY_ENTER, 'b', KEY_ENTER, 'x', KEY_ESC}));
  EXPECT_NE(runner->printed().find("Our Ref. b\r\n"), std::string::npos);
}

}  // namespace
