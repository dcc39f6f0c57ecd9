// Every real feed of the shared data builds, and its summary accounts for every record.
#include <gtest/gtest.h>

#include "catalogue_writer.h"
#include "csv_import.h"
#include "disc_check.h"
#include "disc_reader.h"
#include "onix_import.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What is known after one build. disc and check stay empty unless the disc was written, so a test
// must assert written before it reads them.
struct Built {
  bool imported = false, written = false;
  BuildReport report;
  WrittenDisc disc;
  DiscCheck check;  // what shelfdex-disc check finds
};

// The first fault as one line for a failure message, or nothing where there is none.
std::string first_fault(const DiscCheck& c) {
  if (c.faults.empty()) return "";
  return c.faults[0].file + " " + c.faults[0].where + ": " + c.faults[0].what;
}

// Takes a feed through the whole tool: import, write, then read back. The extension chooses the
// importer, and options reach the ONIX one alone. The finished disc is looked at twice, by the
// tests' own reader and by the disc check, so the two can be compared with the report and with
// each other.
Built build(const fs::path& feed, const fs::path& out, const OnixOptions& options = {}) {
  Built b;
  std::string bytes = testsupport::read_file(feed);
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
  b.imported = feed.extension() == ".csv"
                   ? import_goodbooks_csv(bytes, feed.filename().string(), books, subjects, b.report)
                   : import_onix(bytes, feed.filename().string(), books, subjects, b.report, options);
  // Nothing is written after a failed import. The reason is in the report.
  if (!b.imported) return b;
  b.written = build_write_catalogue(out, books, subjects, b.report);
  if (b.written) {
    b.disc = read_written_disc(out);
    b.check = check_disc(out);
  }
  return b;
}

// Does not skip by itself, since GTEST_SKIP ends only the function it stands in. It returns an
// empty path where the data is absent, and each test has to check for that.
fs::path realdata_or_skip() { return testsupport::realdata_dir(); }

TEST(RealData, EveryOnixFeedBuildsAndAccountsForEachProduct) {
  fs::path root = realdata_or_skip();
  if (root.empty()) GTEST_SKIP() << "the shared real book data is not here; nothing to build";
  std::size_t feeds = 0;
  for (const char* folder : {"onix21-yob", "onix30-hmm", "onix30-im_onix", "onix30-elibri"}) {
    // A folder that is absent is passed over here, and the count at the end catches it if too few
    // feeds are left.
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".xml") continue;
      SCOPED_TRACE(entry.path().filename().string());
      // Made inside the loop, so each feed writes to an empty directory of its own.
      testsupport::TempDir t;
      Built b = build(entry.path(), t / "disc");
      if (entry.path().filename() == "test_collection.xml") {  // a lone Collection, no message
        EXPECT_FALSE(b.imported);
        EXPECT_NE(b.report.error.find("not an ONIX message"), std::string::npos) << b.report.error;
        continue;
      }
      ++feeds;
      ASSERT_TRUE(b.imported && b.written) << b.report.error;
      EXPECT_GT(b.report.records_read, 0u);
      // No record may vanish: each one read is either written or skipped, and every skip has its
      // warning.
      EXPECT_EQ(b.report.records_read, b.report.books_written + b.report.records_skipped);
      EXPECT_EQ(b.report.count(BuildWarning::SkippedRecord), b.report.records_skipped);
      EXPECT_EQ(b.disc.book_count(), b.report.books_written);
      // gtest evaluates the streamed text only when the check fails, and then there is a first
      // problem to show.
      EXPECT_TRUE(b.disc.problems.empty()) << b.disc.problems.front();
      EXPECT_TRUE(b.check.faults.empty()) << first_fault(b.check);
      EXPECT_EQ(b.check.books, b.report.books_written);
    }
  }
  // Without this the test would pass on empty folders, having built nothing.
  EXPECT_GT(feeds, 20u);
}

TEST(RealData, KnownCountsOfTheLargerFeeds) {
  fs::path root = realdata_or_skip();
  if (root.empty()) GTEST_SKIP() << "the shared real book data is not here; nothing to build";
  struct Case {
    const char* file;
    std::size_t read, skipped;
  };
  // The HMM sample gives 105 - 5 = 100 books. The two games have no book at all, and their builds
  // must still write a disc.
  const Case cases[] = {
      {"onix21-yob/jul.xml", 238, 0},
      {"onix30-hmm/Sample_ONIX_3.0.xml", 105, 5},  // five ISBN-13s of 979
      {"onix30-elibri/onix_board_game_example.xml", 1, 1},
      {"onix30-elibri/onix_puzzle_example.xml", 1, 1},
  };
  for (const auto& c : cases) {
    if (!fs::exists(root / c.file)) continue;
    SCOPED_TRACE(c.file);
    testsupport::TempDir t;
    Built b = build(root / c.file, t / "disc");
    ASSERT_TRUE(b.written) << b.report.error;
    EXPECT_EQ(b.report.records_read, c.read);
    EXPECT_EQ(b.report.records_skipped, c.skipped);
  }
}

TEST(RealData, FeedsWithoutUsablePricesSaySoAndTheChoicesPriceThem) {
  fs::path root = realdata_or_skip();
  if (root.empty() || !fs::exists(root / "onix21-yob/jul.xml")) GTEST_SKIP() << "the ONIX 2.1 feeds are not here";
  struct Case {
    const char* file;
    // Filled by position: the default currency, then the dollar currency, then a list left empty.
    // A change in the order of the members would change what these cases mean.
    OnixOptions options;
    std::size_t unpriced;
  } const cases[] = {
      {"onix21-yob/jul.xml", {}, 238},  // AUD and NZD only
      {"onix21-yob/jul.xml", {"", "AUD", {}}, 0},
      {"onix21-yob/two_products.xml", {}, 2},  // amounts without a currency, none in the header
      {"onix21-yob/two_products.xml", {"GBP", "", {}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.options.default_currency + c.options.dollar_currency);
    testsupport::TempDir t;
    Built b = build(root / c.file, t / "disc", c.options);
    ASSERT_TRUE(b.written) << b.report.error;
    EXPECT_EQ(b.report.tallied("prices", "books without a price"), c.unpriced);
    // Warnings are expected in one case where every book is priced: with AUD chosen, the NZD
    // prices of the same books still go unused. With GBP as the default nothing is left over.
    EXPECT_EQ(b.report.count(BuildWarning::PriceNotUsed) > 0, c.unpriced > 0 || !c.options.dollar_currency.empty());
  }
  // "Professor B. Graham" in PersonNameInverted is found by GRAHAM
  testsupport::TempDir t;
  Built b = build(root / "onix21-yob/two_products.xml", t / "disc");
  ASSERT_TRUE(b.written) << b.report.error;
  // The title must not be indexed as if it were the surname.
  EXPECT_FALSE(b.disc.keywords["SURNAME.IND"]["GRAHAM"].empty());
  EXPECT_TRUE(b.disc.keywords["SURNAME.IND"]["PROFESSOR"].empty());
}

TEST(RealData, GoodbooksBuildsWithItsKnownTraps) {
  fs::path feed = realdata_or_skip() / "goodbooks10k" / "books.csv";
  // The root is tested by itself, because an empty one would leave a relative path that might
  // exist by chance.
  if (realdata_or_skip().empty() || !fs::exists(feed)) GTEST_SKIP() << "the goodbooks CSV is not here";
  testsupport::TempDir t;
  Built b = build(feed, t / "disc");
  ASSERT_TRUE(b.written) << b.report.error;
  EXPECT_EQ(b.report.records_read, 10000u);
  EXPECT_EQ(b.report.records_skipped, 700u);  // empty isbn
  // 10,000 - 700. The 23 books with a bad check digit are among those written.
  EXPECT_EQ(b.report.books_written, 9300u);
  EXPECT_EQ(b.report.count(BuildWarning::CheckDigit), 23u);
  EXPECT_EQ(b.disc.book_count(), 9300u);
  EXPECT_TRUE(b.disc.problems.empty()) << b.disc.problems.front();
  EXPECT_TRUE(b.check.faults.empty()) << first_fault(b.check);
  // The first book, as the importer and the writer together made it.
  EXPECT_EQ(b.disc.field(0, 0, 10), "0439023483");
  // Fields are read by offset and length with their padding, so the expected text ends in spaces:
  // 16 letters and blanks of title plus one, and 10 of the author plus five.
  EXPECT_EQ(b.disc.field(0, 10, 17), "The Hunger Games ");
  EXPECT_EQ(b.disc.field(0, 160, 15), "COLLINS S.     ");
  EXPECT_EQ(b.disc.field(0, 374, 17), "The Hunger Games ");
  EXPECT_FALSE(b.disc.keywords["SURNAME.IND"]["ROWLING"].empty());
}

}  // namespace
