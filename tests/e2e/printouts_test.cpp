// Golden printouts of the four reports, printed in the test's own process on the demo
// disc (the screens that print them call the same functions on F7). The disc is copied
// first; where the demo catalogue has no book of a kind the reports must show (an
// edition of 11, 13 or 21, a title of three lines, a book without synopsis), a field of
// one record of the copy is changed, and the test says which.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "e2e/e2e_support.h"
#include "platform/headless/headless_machine.h"
#include "print/print.h"
#include "search/criteria.h"
#include "search/search.h"
#include "settings/customer_file.h"
#include "settings/disc_settings.h"
#include "settings/settings.h"
#include "base/data_path.h"

namespace {

namespace fs = std::filesystem;

// Demo books used below, by record number.
constexpr BookNo kWindowsGuide = 0;      // edition 2, two authors, a synopsis
constexpr BookNo kHandbook = 241;        // edition 3, six authors, the longest synopsis
constexpr BookNo kUnpriced = 46;         // every price 0
constexpr BookNo kEditionOne = 3;        // edition 1
constexpr BookNo kTaxation = 102;        // edition 12
constexpr BookNo kNoEdition = 1;         // edition 0
constexpr BookNo kMadeEleven = 10;       // edition 3 in the catalogue, made 11 here
constexpr BookNo kMadeThirteen = 25;     // edition 3, made 13
constexpr BookNo kMadeTwentyOne = 53;    // edition 3, made 21
constexpr BookNo kLongTitle = 62;        // its title made three lines long
constexpr BookNo kWithoutSynopsis = 100; // its synopsis length made 0

constexpr const char* kThreeLineTitle =
    "Reinforced Concrete Design to the British Standard: Beams, Slabs, Columns and Foundations, "
    "with Worked Examples for Students and Practising Engineers";

class Printouts : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  platform::HeadlessMachine* machine = nullptr;
  fs::path disc;

  void SetUp() override {
    fs::path demo = e2e::demo_disc();
    if (demo.empty()) GTEST_SKIP() << "the demo disc is not built: cmake --build BUILD --target disc";
    disc = dir / "disc";
    fs::copy(demo, disc);
    patch(kMadeEleven, offsetof(BookRecord, edition), "11");
    patch(kMadeThirteen, offsetof(BookRecord, edition), "13");
    patch(kMadeTwentyOne, offsetof(BookRecord, edition), "21");
    std::string title(kThreeLineTitle);
    title.resize(sizeof(BookRecord::title), ' ');
    patch(kLongTitle, offsetof(BookRecord, title), title);
    patch(kWithoutSynopsis, offsetof(BookRecord, synopsis_length), "00000");
    machine = &platform::install_headless();
    machine->virtual_clock().date = {1994, 12, 21};
    platform::set_data_directory(disc.string());
    load_settings(0);
    db_open_files();
    db_load_index_directory();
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
    db_free_index_memory();
    db_close_files();
    platform::set_data_directory("");
  }

  // The currency of PARAMS.DAT, and the settings read at start-up.
  void load_settings(int currency) {
    std::ofstream(disc / "PARAMS.DAT", std::ios::binary) << currency << "\r\n";
    settings_load_subjects();
    settings_load_params();
    settings_load_disc_settings();
  }

  void patch(BookNo book, size_t offset, const std::string& bytes) {
    std::fstream f(disc / "BOOK.DAT", std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(db_book_offset(book) + offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(f.good());
  }

  template <size_t N>
  static void set(char (&field)[N], const char* text) {
    std::memcpy(field, text, std::min(std::strlen(text), N));
  }

  static BookRecord record(BookNo book) {
    BookRecord r;
    db_read_book(book, &r);
    return r;
  }

  // The bytes printed since the last call, each report handed on once.
  std::string printed(int reports) {
    auto& capture = machine->captured_printer();
    EXPECT_EQ(capture.reports, reports);
    std::string bytes(capture.bytes.begin(), capture.bytes.end());
    capture.bytes.clear();
    capture.reports = 0;
    return bytes;
  }

  PrinterStatus print_details(BookNo book) {
    BookRecord r = record(book);
    uint16_t length = db_synopsis_length(r);
    // As the details screen holds it: without the two line-end characters.
    std::vector<char> synopsis(length);
    if (length >= 2) db_read_synopsis(db_synopsis_offset(r), length, synopsis.data());
    return print_book_details(&r, synopsis.data(), length >= 2 ? static_cast<uint16_t>(length - 2) : 0);
  }

  PrinterStatus print_search(const SearchCriteria& criteria) {
    BookNo* list = nullptr;
    uint16_t count = 0;
    SearchOutcome outcome = -1;
    search_run(&criteria, &list, &count, &outcome);
    EXPECT_EQ(outcome, SEARCH_FOUND);
    return print_selection_list(&criteria, list, count);
  }
};

void fill(char* field, size_t width, const char* text) {
  std::memset(field, ' ', width);
  std::memcpy(field, text, std::min(std::strlen(text), width));
}

TEST_F(Printouts, SelectionListByTitleAlone) {
  SearchCriteria c;
  search_clear_criteria(&c);
  fill(c.title, sizeof c.title, "WINDOWS");
  EXPECT_EQ(print_search(c), PRINTER_OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "selection_list_title"));
}

TEST_F(Printouts, SelectionListByEveryCriterion) {
  SearchCriteria c;
  search_clear_criteria(&c);
  fill(c.isbn, sizeof c.isbn, "0853120145");
  fill(c.title, sizeof c.title, "PROGRAMMING WINDOWS");
  fill(c.author[0], SEARCH_AUTHOR_WIDTH, "HART*");
  fill(c.author[1], SEARCH_AUTHOR_WIDTH, "VAN DER BERG");
  fill(c.subject, sizeof c.subject, "CPRG");
  fill(c.series, sizeof c.series, "WINDOWS LIBRARY");
  fill(c.since_year, sizeof c.since_year, "90");
  EXPECT_EQ(print_search(c), PRINTER_OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "selection_list_all_criteria"));
}

TEST_F(Printouts, SelectionListOfEveryKindOfEntryInBothCurrencies) {
  // Editions 0, 1, 2, 3, 11, 12, 13, 21; a title of three lines; six authors; no price.
  const BookNo books[] = {kNoEdition, kEditionOne, kWindowsGuide, kHandbook, kMadeEleven,
                          kTaxation,  kMadeThirteen, kMadeTwentyOne, kLongTitle, kUnpriced};
  SearchCriteria c;
  search_clear_criteria(&c);
  fill(c.subject, sizeof c.subject, "CPRG");
  EXPECT_EQ(print_selection_list(&c, books, std::size(books)), PRINTER_OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "selection_list_entries"));
  load_settings(1);
  EXPECT_EQ(print_selection_list(&c, books, std::size(books)), PRINTER_OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "selection_list_entries_dollars"));
}

TEST_F(Printouts, BookDetailsWithAndWithoutSynopsis) {
  EXPECT_EQ(print_details(kHandbook), PRINTER_OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "book_details"));
  EXPECT_EQ(print_details(kWithoutSynopsis), PRINTER_OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "book_details_no_synopsis"));
  EXPECT_EQ(print_details(kLongTitle), PRINTER_OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "book_details_long_title"));
}

TEST_F(Printouts, BookDetailsOfEveryEditionAndNoPriceInBothCurrencies) {
  // One report after another, as a printer file holds them.
  const BookNo books[] = {kNoEdition, kEditionOne, kWindowsGuide, kHandbook, kMadeEleven,
                          kTaxation,  kMadeThirteen, kMadeTwentyOne, kUnpriced};
  for (BookNo b : books) EXPECT_EQ(print_details(b), PRINTER_OK) << b;
  EXPECT_TRUE(e2e::matches_golden_printout(printed(static_cast<int>(std::size(books))), "book_details_editions"));
  load_settings(1);
  for (BookNo b : {kWindowsGuide, kUnpriced}) EXPECT_EQ(print_details(b), PRINTER_OK) << b;
  EXPECT_TRUE(e2e::matches_golden_printout(printed(2), "book_details_dollars"));
}

TEST_F(Printouts, OrderForm) {
  const BookRecord lines[] = {record(kWindowsGuide), record(kHandbook), record(kTaxation)};
  const BookRecord* books[] = {&lines[0], &lines[1], &lines[2]};
  const uint16_t quantities[] = {3, 1, 12};
  const Money prices[] = {2795, 4500, 1850};
  Money values[3], total = 0;
  for (int i = 0; i < 3; ++i) total += values[i] = quantities[i] * prices[i];
  EXPECT_EQ(print_order_form(books, quantities, prices, values, total, 3, "PO 1234/94          "), PRINTER_OK);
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
  const char* comments[20];
  for (int i = 0; i < 20; ++i) comments[i] = lines[i];
  fill(lines[0], 60, "The subject list could also offer the series names.");
  fill(lines[1], 60, "Searching by author works well, even with a wildcard.");
  fill(lines[3], 60, "  An index of prices would help our buyers.");

  EXPECT_EQ(print_questionnaire(1, 0, answers, answer_texts, nullptr, 0), PRINTER_OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "questionnaire"));
  EXPECT_EQ(print_questionnaire(1, 1, answers, answer_texts, comments, 20), PRINTER_OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "questionnaire_comments"));
  EXPECT_EQ(print_questionnaire(0, 1, answers, answer_texts, comments, 20), PRINTER_OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "comments"));
  for (auto& line : lines) std::memset(line, ' ', 60);
  EXPECT_EQ(print_questionnaire(0, 1, answers, answer_texts, comments, 20), PRINTER_OK);
  EXPECT_TRUE(e2e::matches_golden_printout(printed(1), "comments_blank"));
}

}  // namespace
