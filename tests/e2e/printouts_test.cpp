// Golden printouts of the order form and the questionnaire, printed in the test's own
// process on the demo disc until their screens print them on F7 (the selection list and
// the book details are printed by launcher runs: launcher_printouts_test.cpp).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "catalogue/catalogue_files.h"
#include "e2e/e2e_support.h"
#include "platform/headless/headless_machine.h"
#include "print/print.h"
#include "settings/customer_file.h"
#include "settings/disc_settings.h"
#include "settings/settings.h"
#include "base/data_path.h"

namespace {

// Demo books on the order form, by record number.
constexpr BookNo kWindowsGuide = 0;  // its title in two lines at 40
constexpr BookNo kHandbook = 241;    // six authors, in two lines at 37
constexpr BookNo kTaxation = 102;    // one line each

// Both tests call the print functions directly and read back what the captured printer took, with
// no launcher and no key script. SetUp opens the disc's files and fills the global Customer before
// either test prints.
class Printouts : public ::testing::Test {
 protected:
  platform::HeadlessMachine* machine = nullptr;

  void SetUp() override {
    std::filesystem::path disc = e2e::demo_disc();
    // The skip returns from SetUp with machine still null. GoogleTest calls TearDown even then,
    // and the null tells it that there is nothing to close.
    if (disc.empty()) GTEST_SKIP() << "the demo disc is not built: cmake --build BUILD --target disc";
    machine = &platform::install_headless();
    // A pinned date keeps the printouts equal to the golden files whatever day the test runs.
    machine->virtual_clock().date = {1994, 12, 21};
    platform::set_data_directory(disc.string());
    settings_load_subjects();
    settings_load_params();
    settings_load_disc_settings();
    db_open_files();
    // The members hold blank-padded text without a closing zero, so a member that is not set below
    // stays all blanks.
    std::memset(&Customer, ' ', sizeof Customer);
    set(Customer.company, "Harbour Books Ltd");
    set(Customer.address1, "12 Quay Street");
    set(Customer.address3, "Portmere");
    set(Customer.postcode, "PM2 4QX");
    set(Customer.contact, "Ann Lowry");
    set(Customer.telephone, "01632 960 118");
    set(Customer.fax, "01632 960 119");
    set(Customer.customer_number, "HB0042");
  }
  void TearDown() override {
    if (!machine) return;
    db_close_files();
    platform::set_data_directory("");
  }

  template <size_t N>
  static void set(char (&field)[N], const char* text) {
    // Text longer than the field is cut at N. The cells after a shorter text keep what they held,
    // here the blanks from SetUp.
    std::memcpy(field, text, std::min(std::strlen(text), N));
  }

  // The bytes printed since the last call, each report handed on once.
  std::string printed(int reports) {
    auto& capture = machine->captured_printer();
    EXPECT_EQ(capture.reports, reports);
    std::string bytes(capture.bytes.begin(), capture.bytes.end());
    capture.bytes.clear();
    // Clearing the count with the bytes lets each caller expect 1 for its own print call, not a
    // running total.
    capture.reports = 0;
    return bytes;
  }
};

void fill(char* field, size_t width, const char* text) {
  std::memset(field, ' ', width);
  std::memcpy(field, text, std::min(std::strlen(text), width));
}

TEST_F(Printouts, OrderForm) {
  // Each line gives book, copies, price and line total: 8385, 4500 and 22200, which make the
  // order's 35085.
  const Order three_lines = {{{kWindowsGuide, 3, 2795, 3 * 2795},
                              {kHandbook, 1, 4500, 4500},
                              {kTaxation, 12, 1850, 12 * 1850}},
                             3,
                             3 * 2795 + 4500 + 12 * 1850};
  EXPECT_EQ(print_order_form(three_lines, "PO 1234/94          "), PrinterStatus::OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "order_form"));
}

TEST_F(Printouts, QuestionnaireAndComments) {
  const char* const answer_texts[] = {"Yes", "No", "Yes", "No", "CD-ROM", "Diskette", "Yes", "No"};
  const int16_t answers[] = {0, 1, 1, 0};
  char lines[20][61];
  for (auto& line : lines) {
    std::memset(line, ' ', 60);
    line[60] = '\0';
  }
  // The pointers lead into lines, so blanking lines further down changes what the last call prints
  // without building this array again.
  const char* comments[20];
  for (int i = 0; i < 20; ++i) comments[i] = lines[i];
  fill(lines[0], 60, "The subject list could also offer the series names.");
  fill(lines[1], 60, "Searching by author works well, even with a wildcard.");
  fill(lines[3], 60, "  An index of prices would help our buyers.");

  EXPECT_EQ(print_questionnaire(1, 0, answers, answer_texts, nullptr, 0), PrinterStatus::OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "questionnaire"));
  EXPECT_EQ(print_questionnaire(1, 1, answers, answer_texts, comments, 20), PrinterStatus::OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "questionnaire_comments"));
  EXPECT_EQ(print_questionnaire(0, 1, answers, answer_texts, comments, 20), PrinterStatus::OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "comments"));
  // Only the 60 text cells are blanked; the zero at index 60 stays. Comments with nothing in them
  // must still come out as one report.
  for (auto& line : lines) std::memset(line, ' ', 60);
  EXPECT_EQ(print_questionnaire(0, 1, answers, answer_texts, comments, 20), PrinterStatus::OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "comments_blank"));
}

}  // namespace
