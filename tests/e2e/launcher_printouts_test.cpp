// Golden printouts of the selection list and the book details made as a person makes
// them: the launcher on the demo disc, a search, F7 on the list or on a book. The
// customer's details are saved beforehand in CUSTOMER.DAT's own layout, so that
// the printouts end with the customer block. The dollar runs use a copy of the disc whose
// PARAMS.DAT says 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/demo_disc_fixture.h"

namespace {

namespace fs = std::filesystem;

// CUSTOMER.DAT's ten lines, each its member's full width.
void write_customer_file(const fs::path& folder) {
  const std::pair<const char*, size_t> members[] = {{"Harbour Books Ltd", 47},
                                                    {"12 Quay Street", 47},
                                                    {"", 47},
                                                    {"Portmere", 47},
                                                    {"", 47},
                                                    {"PM2 4QX", 8},
                                                    {"Ann Lowry", 47},
                                                    {"01632 960 118", 20},
                                                    {"01632 960 119", 20},
                                                    {"HB0042", 8}};
  std::string bytes;
  for (auto [text, width] : members) {
    std::string line(text);
    line.resize(width, ' ');
    bytes += line + "\r\n";
  }
  fs::create_directories(folder);
  std::ofstream(folder / "CUSTOMER.DAT", std::ios::binary) << bytes;
}

class LauncherPrintouts : public e2e::DemoDisc {
 protected:
  // The printer file of a run of the script on the disc, in a folder of its own.
  std::string printout(const std::string& script, const fs::path& on_disc) {
    testsupport::TempDir folder;
    write_customer_file(folder / "run");  // the current directory of the run
    e2e::Run r = e2e::run_shelfdex(folder, on_disc, e2e::script(script));
    expect_script_ended(r);
    return testsupport::read_file(r.snapshots / "printer.txt");
  }

  // A copy of the demo disc that shows prices in dollars.
  fs::path dollar_disc() {
    fs::path copy = dir / "dollar_disc";
    fs::copy(disc, copy);
    std::ofstream(copy / "PARAMS.DAT", std::ios::binary) << "1\n";
    return copy;
  }
};

TEST_F(LauncherPrintouts, SelectionListOfASearchByEveryCriterion) {
  EXPECT_TRUE(e2e::matches_golden_printout(printout("print_every_criterion", disc), "selection_list_all_criteria"));
}

// The accounting books since 1992: editions 0, 1, 2, 3, 4, 11, 12, 13 and 21, a title of
// three lines, six authors, no pound price, no dollar price.
TEST_F(LauncherPrintouts, SelectionListOfEveryKindOfEntryInBothCurrencies) {
  EXPECT_TRUE(e2e::matches_golden_printout(printout("print_accounts_list", disc), "selection_list_editions"));
  EXPECT_TRUE(
      e2e::matches_golden_printout(printout("print_accounts_list", dollar_disc()), "selection_list_editions_dollars"));
}

TEST_F(LauncherPrintouts, BookDetailsOfEveryEditionAndNoPriceInBothCurrencies) {
  EXPECT_TRUE(e2e::matches_golden_printout(printout("print_accounts_details", disc), "book_details_editions"));
  EXPECT_TRUE(
      e2e::matches_golden_printout(printout("print_accounts_details", dollar_disc()), "book_details_editions_dollars"));
}

TEST_F(LauncherPrintouts, BookDetailsWithAndWithoutSynopsis) {
  EXPECT_TRUE(e2e::matches_golden_printout(printout("print_handbook", disc), "book_details"));
  EXPECT_TRUE(e2e::matches_golden_printout(printout("print_no_synopsis", disc), "book_details_no_synopsis"));
}

}  // namespace
