// The customer details screen run in the test's own process on the demo disc: the file
// in the run's current directory, the record in memory, and whether a question was
// asked, told by the keys the screen took.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/app_globals.h"
#include "screens/screens.h"
#include "settings/customer_file.h"
#include "support/demo_disc.h"
#include "support/screen_runner.h"
#include "support/temp_dir.h"
#include "ui/keyboard.h"

namespace {

using testsupport::ScreenRunner;

std::string record() { return std::string(reinterpret_cast<const char*>(&Customer), sizeof Customer); }
std::string member(const char* field, size_t width) { return std::string(field, width); }
std::string padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// Ten lines of spaces of the members' widths, as a new file holds.
std::string blank_file() {
  std::string s;
  for (int width : {47, 47, 47, 47, 47, 8, 47, 20, 20, 8}) s += std::string(static_cast<size_t>(width), ' ') + "\r\n";
  return s;
}

std::vector<int> typed(const std::string& text) { return {text.begin(), text.end()}; }
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class CustomerScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DEMO_DISC();
    runner = std::make_unique<ScreenRunner>(demodisc::kDisc);
  }
  // True when the screen took exactly these keys and went to the main menu.
  bool run(const std::vector<int>& keys) {
    return runner->run(screen_customer, keys) && ScreenState == ScreenId::MainMenu;
  }
  std::string file() const { return testsupport::read_file(runner->current_dir() / CUSTOMER_FILE); }

  std::unique_ptr<ScreenRunner> runner;
};

// Field n of the tab order: n Tabs from the first.
std::vector<int> to_field(int n) { return std::vector<int>(static_cast<size_t>(n), KEY_TAB); }

TEST_F(CustomerScreen, EachFieldTakesItsOwnCharacters) {
  // Postcode upper-cased, letters or digits and spaces; the customer number digits and spaces.
  ASSERT_TRUE(run(typed("Harbour & Co. \x9C") + to_field(5) + typed("tq7-1ab") + to_field(4) + typed("ab12 3x4") +
                  std::vector<int>{KEY_F5, 'x', KEY_ESC}));
  EXPECT_EQ(member(Customer.company, 47), padded("Harbour & Co. \x9C", 47));
  EXPECT_EQ(member(Customer.postcode, 8), "TQ71AB  ");
  EXPECT_EQ(member(Customer.customer_number, 8), "12 34   ");
  // The tab order is the screen's: Tel and Fax come before the contact, unlike the file.
  ASSERT_TRUE(run(to_field(6) + typed("01548") + to_field(1) + typed("01549") + to_field(1) + typed("Ellis") +
                  std::vector<int>{KEY_F5, 'x', KEY_ESC}));
  EXPECT_EQ(member(Customer.telephone, 20), padded("01548", 20));
  EXPECT_EQ(member(Customer.fax, 20), padded("01549", 20));
  EXPECT_EQ(member(Customer.contact, 47), padded("Ellis", 47));
}

TEST_F(CustomerScreen, TabAndShiftTabGoRoundTheTenFields) {
  // Shift+Tab from Company is Cust. No.; Tab from there is Company again.
  ASSERT_TRUE(run({KEY_SHIFT_TAB, '9', KEY_TAB, 'C', KEY_ENTER, 'A', KEY_F5, 'x', KEY_ESC}));
  EXPECT_EQ(member(Customer.customer_number, 8), padded("9", 8));
  EXPECT_EQ(member(Customer.company, 47), padded("C", 47));
  EXPECT_EQ(member(Customer.address1, 47), padded("A", 47));
  ASSERT_TRUE(run(to_field(10) + typed("D") + std::vector<int>{KEY_F5, 'x', KEY_ESC}));
  EXPECT_EQ(member(Customer.company, 47), padded("D", 47));
}

TEST_F(CustomerScreen, LeavingAsksOnlyWhenTheRecordReallyDiffers) {
  ASSERT_TRUE(run({KEY_ESC}));  // nothing changed
  ASSERT_TRUE(run({KEY_F10}));
  // A character changed and changed back is no change.
  ASSERT_TRUE(run({'Z', KEY_BACKSPACE, ' ', KEY_ESC}));
  // A change asks; N stays in the same field, Y leaves the edit in memory, not in the file.
  ASSERT_TRUE(run(to_field(1) + typed("Quay") + std::vector<int>{KEY_ESC, 'n', 'S', KEY_F10, 'Y'}));
  EXPECT_EQ(member(Customer.address1, 47), padded("Suay", 47));
  EXPECT_EQ(file(), blank_file());
  // Entering again reads the file: the unsaved edit is gone, so Esc asks nothing.
  ASSERT_TRUE(run({KEY_ESC}));
  EXPECT_EQ(member(Customer.address1, 47), std::string(47, ' '));
}

TEST_F(CustomerScreen, SavingKeepsTheCursorInItsFieldAndMakesTheRecordTheSavedOne) {
  ASSERT_TRUE(run(to_field(8) + typed("Ellis") + std::vector<int>{KEY_F5, 'x'} + typed("M") +
                  std::vector<int>{KEY_F5, 'x', KEY_ESC}));
  // Typing after the save went on in the contact field, from its first cell.
  EXPECT_EQ(member(Customer.contact, 47), padded("Mllis", 47));
  const std::string saved = file();
  EXPECT_EQ(saved.substr(243 + 2 * 6, 49), padded("Mllis", 47) + "\r\n");  // the seventh line
  CustomerDetails in_memory = Customer;
  custfile_load();
  EXPECT_EQ(std::memcmp(&Customer, &in_memory, sizeof Customer), 0);
}

TEST_F(CustomerScreen, ClearAsksFirstAndTheFileWaitsForF5) {
  ASSERT_TRUE(run(typed("Harbour Books") + std::vector<int>{KEY_F5, 'x', KEY_ESC}));
  const std::string saved = file();
  // N keeps the record; Y blanks it, and leaving then asks, since it differs.
  ASSERT_TRUE(run({KEY_F8, KEY_ESC, 'N', KEY_ESC}));
  EXPECT_EQ(member(Customer.company, 47), padded("Harbour Books", 47));
  ASSERT_TRUE(run({KEY_F8, 'y', KEY_ESC, 'Y'}));
  EXPECT_EQ(record(), std::string(sizeof Customer, ' '));
  EXPECT_EQ(file(), saved);
  // Cleared and saved, the file is ten blank lines.
  ASSERT_TRUE(run({KEY_F8, 'Y', KEY_F5, 'x', KEY_ESC}));
  EXPECT_EQ(file(), blank_file());
}

TEST_F(CustomerScreen, HelpKeepsTheFieldAndItsEdits) {
  ASSERT_TRUE(run(to_field(3) + typed("Kings") + std::vector<int>{KEY_F1, KEY_ESC} + typed("W") +
                  std::vector<int>{KEY_ESC, 'Y'}));
  EXPECT_EQ(member(Customer.address3, 47), padded("Wings", 47));
}

}  // namespace
