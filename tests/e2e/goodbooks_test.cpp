// A search through the launcher on a disc built from the goodbooks feed of the shared
// real data (9,300 books): a selection list of several thousand books, its count line
// and its last book, whose details open from there. Skipped where the real data is not at hand.
#include <gtest/gtest.h>

#include "catalogue_writer.h"
#include "csv_import.h"
#include "e2e/demo_disc_fixture.h"

namespace {

namespace fs = std::filesystem;

class Goodbooks : public e2e::DemoDisc {
 protected:
  fs::path goodbooks;
  void SetUp() override {
    e2e::DemoDisc::SetUp();
    if (IsSkipped()) return;
    fs::path feed = testsupport::realdata_dir() / "goodbooks10k" / "books.csv";
    if (testsupport::realdata_dir().empty() || !fs::exists(feed)) GTEST_SKIP() << "the goodbooks CSV is not here";
    std::vector<CatalogueBook> books;
    std::vector<CatalogueSubject> subjects;
    BuildReport report;
    ASSERT_TRUE(import_goodbooks_csv(testsupport::read_file(feed), "books.csv", books, subjects, report))
        << report.error;
    goodbooks = dir / "goodbooks";
    ASSERT_TRUE(build_write_catalogue(goodbooks, books, subjects, report)) << report.error;
    ASSERT_EQ(report.books_written, 9300u);
    // The demo disc's texts, literals, settings, fonts and pictures.
    for (const char* file : {"TEXT.TXT", "LITERALS.LIT", "PARAMS.DAT", "LOGO.QRV", "TOPLEFT.QRV", "HELVB.28P",
                             "HELVB.22P", "DIALOG.16P", "DIALOG.13P", "TIMES.73P", "8X14.14N"})
      fs::copy_file(disc / file, goodbooks / file);
  }
};

TEST_F(Goodbooks, ListOfSeveralThousandBooksToItsLast) {
  e2e::Run r = e2e::run_shelfdex(dir, goodbooks, e2e::script("goodbooks_search"));
  expect_script_ended(r);
  // One subject on this disc, so the list opens on it whatever the letter.
  expect_golden(r, "subject_list", "search/goodbooks_subject_list");
  // Books since 1990 of that subject: 7,298 of the 9,300, opened on the second.
  expect_golden(r, "list", "selection_list/goodbooks_first");
  expect_golden(r, "last", "selection_list/goodbooks_last");
  // Enter: the details of that last book; Esc: the list on it again.
  expect_golden(r, "last_details", "book_details/goodbooks_last");
  expect_golden(r, "back_on_last", "selection_list/goodbooks_last");
}

}  // namespace
