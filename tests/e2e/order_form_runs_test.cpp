// The order form and the customer details reached as a person reaches them: the
// launcher on the demo disc, books added on the book details screen, F3 and F5 on the
// main menu; the customer file kept in the run's folder between two runs.
#include <gtest/gtest.h>

#include <string>

#include "e2e/demo_disc_fixture.h"
#include "support/temp_dir.h"

namespace {

class OrderFormRuns : public e2e::DemoDisc {
 protected:
  // The run's snapshots, each compared with the golden picture named.
  void expect(const e2e::Run& r, std::initializer_list<std::pair<const char*, const char*>> snapshots) {
    for (auto [snapshot, golden] : snapshots) expect_golden(r, snapshot, golden);
  }
  std::string printout(const e2e::Run& r) const { return testsupport::read_file(r.snapshots / "printer.txt"); }
  std::string customer_file(const e2e::Run& r) const { return testsupport::read_file(r.directory / "CUSTOMER.DAT"); }
  void expect_ended_by_exit(const e2e::Run& r) {
    EXPECT_EQ(r.exit_code, e2e::kExitNormal) << r.errors;
    EXPECT_EQ(r.output, e2e::kBanner);
  }
};

// One line of the customer file: the member's full width and the PC's line end.
std::string line(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ') + "\r\n";
}

TEST_F(OrderFormRuns, FromTheLogoToThePrintoutAndTheDetailsBackInTheNextRun) {
  e2e::Run first = run("order_journey");
  expect_ended_by_exit(first);
  expect(first, {
                    {"two_lines", "order_form/two_lines"},      // 3 and 12 copies of two books
                    {"four_lines", "order_form/four_lines"},    // two more: 3 at 12.50 is 37.50
                    {"amend", "order_form/amend"},              // the amend bar and page 2302
                    {"change_list", "order_form/change_list"},  // opens on the third line
                    {"change_field", "order_form/change_field"},
                    {"change_typed", "order_form/change_typed"},
                    {"changed", "order_form/changed"},  // 5 copies: 90.00, the total lower
                    {"zero", "order_form/zero"},        // the first at 0: 0.00, still on the form
                    {"remove_list", "order_form/remove_list"},
                    {"removed", "order_form/removed"},          // page 2305
                    {"three_lines", "order_form/three_lines"},  // the second of four gone
                    {"customer_blank", "customer/blank"},
                    {"customer_typed", "customer/typed"},            // the postcode upper-cased
                    {"customer_saved", "customer/saved"},            // page 4001 in its own box
                    {"customer_after_save", "customer/after_save"},  // the cursor back in Cust. No.
                    {"reference", "order_form/reference"},
                    {"reference_blank_enter", "order_form/reference"},  // Enter on a blank reference
                    {"reference_typed", "order_form/reference_typed"},
                    {"printed", "order_form/printed"},
                    {"after_print", "order_form/three_lines"},
                    {"exit_question", "main_menu/exit_question_first"},
                });
  EXPECT_TRUE(e2e::matches_golden_printout(printout(first), "order_form_journey"));
  const std::string details = line("Harbour Books Ltd", 47) + line("12 Quay Street", 47) + line("Kingsbridge", 47) +
                              line("Devon", 47) + line("", 47) + line("TQ7 1AB", 8) + line("Margaret Ellis", 47) +
                              line("01548 550123", 20) + line("01548 550124", 20) + line("40172", 8);
  EXPECT_EQ(customer_file(first), details);

  // The same folder again: the details are read back, nothing asks to be saved, the
  // order is gone, and the file is as it was, byte for byte.
  e2e::Run second = run("order_journey_again");
  expect_ended_by_exit(second);
  expect(second, {{"customer_back", "customer/back"}, {"order_gone", "main_menu/order_empty_later"}});
  EXPECT_EQ(customer_file(second), details);
  EXPECT_EQ(printout(second), "");
}

TEST_F(OrderFormRuns, ClearAnsweredNoThenYesAndTheHelpPages) {
  e2e::Run r = run("order_clear");
  expect_script_ended(r);
  expect(r, {
                {"exit_question", "main_menu/exit_question_first"},  // a line on the order
                {"one_line", "order_form/one_line"},
                {"help", "order_form/help"},  // page 9040
                {"after_help", "order_form/one_line_after_help"},
                {"amend_help_1", "order_form/amend_help_1"},  // pages 9042 and 9043
                {"amend_help_2", "order_form/amend_help_2"},
                {"amend_after_help", "order_form/amend_after_help"},
                {"after_amend", "order_form/one_line_after_help"},
                {"clear_question", "order_form/clear_question"},  // page 2301
                {"after_clear_no", "order_form/one_line_after_help"},
                {"after_clear_yes", "main_menu/menu_after_screen_help"},
                {"order_empty", "main_menu/order_empty_after_help"},  // page 1001
            });
  EXPECT_EQ(printout(r), "");
}

TEST_F(OrderFormRuns, RemovingTheOnlyLineLeadsToTheMenuWhereF3IsRefused) {
  e2e::Run r = run("order_remove_only");
  expect_script_ended(r);
  expect(r, {
                {"remove_only_list", "order_form/remove_only_list"},  // one line, on the bar
                {"removed_only", "order_form/removed"},
                {"menu_after_removal", "main_menu/menu_again"},
                {"order_empty", "main_menu/order_empty_later"},
            });
}

TEST_F(OrderFormRuns, PrintingWithoutAnAddressShowsWhatIsMissing) {
  e2e::Run r = run("order_print_no_address");
  expect_script_ended(r);
  expect(r, {
                {"one_line", "order_form/one_line"},
                {"no_address", "order_form/no_address"},  // page 2310
                {"after_no_address", "order_form/one_line"},
            });
  EXPECT_EQ(printout(r), "");
  EXPECT_EQ(customer_file(r).substr(0, 49), line("Harbour Books Ltd", 47));
}

TEST_F(OrderFormRuns, TheCustomerScreensQuestions) {
  e2e::Run r = run("customer_questions");
  expect_script_ended(r);
  expect(r, {
                {"saved_once", "customer/saved_once"},
                {"typed", "customer/questions_typed"},
                {"leave_question", "customer/leave_question"},  // page 4002
                {"after_leave_no", "customer/after_leave_no"},  // editing goes on in the address, from its first cell
                {"clear_question", "customer/clear_question"},  // page 4003
                {"cleared", "customer/cleared"},
                {"help_1", "customer/help_1"},  // pages 9050 and 9051
                {"help_2", "customer/help_2"},
                {"after_help", "customer/cleared_after_help"},
                {"leave_question_f10", "customer/leave_question_f10"},
                {"menu", "main_menu/menu_after_screen_help"},
                {"reloaded", "customer/reloaded"},  // the saved company back, the address gone
            });
  EXPECT_EQ(customer_file(r).substr(0, 98), line("Harbour Books", 47) + line("", 47));
}

}  // namespace
