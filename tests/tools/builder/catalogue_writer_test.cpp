/*
 * Builds small catalogues into a temporary folder with build_write_catalogue and compares what
 * lands on disk, byte by byte, with what the book records should become. book() and five_books()
 * supply input, a BuildReport collects warnings and the error, and read_written_disc turns the
 * folder back into fields and index maps. A build that returns true may still carry warnings,
 * which the tests count by kind. One that returns false has to explain itself in report.error and
 * leave an earlier disc as it was.
 */
#include "catalogue_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "disc_check.h"
#include "disc_reader.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

// Fields are text, as a CSV import leaves them, so parsing the numbers is the writer's work. The
// subject defaults to a code in SUBJECTS; without it the tests that expect no warnings would get
// UnknownSubject.
CatalogueBook book(std::string isbn, std::string title, std::vector<std::string> authors) {
  CatalogueBook b;
  b.isbn = std::move(isbn);
  b.title = std::move(title);
  b.authors = std::move(authors);
  b.subject = "CPRG";
  return b;
}

const std::vector<CatalogueSubject> SUBJECTS = {{"CPRG", "Programming"}, {"ACCT", "Accounting"}};

// Five books that touch every index.
std::vector<CatalogueBook> five_books() {
  std::vector<CatalogueBook> v;
  v.push_back(book("0853120145", "Programming Windows 3.1: The Message Loop", {"HARTLEY G.M.", "VAN DER BERG J."}));
  v[0].series = "The Velkenbrook Windows Series";
  v[0].edition = "2";
  v[0].cover = "PBK";
  v[0].price_gbp = "27.95";
  v[0].price_dem = "79";
  v[0].month = "3";
  v[0].year = "1993";
  v[0].pages = "684";
  v[0].illustrations = "140 listings";
  v[0].level = "Professional";
  v[0].synopsis = "Event-driven code from the message loop outwards.";
  v.push_back(book("085312017X", "Windows, windows and WINDOWS", {"HARTLEY G.M."}));
  v[1].year = "94";
  v.push_back(book("0853120226", "The Art of Accounts", {"O'BRIEN P.K.", "SMITH J.R."}));
  v[2].subject = "ACCT";
  v[2].synopsis = "Double entry.";
  v.push_back(book("0853120315", "Rolls-Royce Engines", {"DE LA MARE W."}));
  // The ampersand splits AT&T into AT, a stop word, and T, which stays a key. With no author, book
  // 4 must be absent from SURNAME.IND.
  v.push_back(book("0201000024", "A Window on AT&T", {}));
  return v;
}

TEST(CatalogueWriter, RecordsHoldEveryFieldInItsPlace) {
  TempDir t;
  BuildReport report;
  ASSERT_TRUE(build_write_catalogue(t / "disc", five_books(), SUBJECTS, report)) << report.error;
  EXPECT_EQ(report.books_written, 5u);
  WrittenDisc d = read_written_disc(t / "disc");
  ASSERT_EQ(d.book_count(), 5u);
  EXPECT_EQ(d.book_dat.size(), 5u * 492);
  EXPECT_EQ(d.field(0, 0, 10), "0853120145");
  EXPECT_EQ(d.field(0, 10, 41), "Programming Windows 3.1: The Message Loop");
  EXPECT_EQ(d.field(0, 51, 1), " ");
  EXPECT_EQ(d.field(0, 160, 15), "HARTLEY G.M.   ");
  EXPECT_EQ(d.field(0, 175, 15), "VAN DER BERG J.");
  // Author slots are 15 bytes wide and ten in number, from 160 up to 310. Names fill them in order
  // and an unused slot is blank: the second name starts at 160 + 15 = 175, the empty third at 190.
  EXPECT_EQ(d.field(0, 190, 15), std::string(15, ' '));
  EXPECT_EQ(d.field(0, 310, 2), "02");
  EXPECT_EQ(d.field(0, 312, 6), "PBK   ");
  EXPECT_EQ(d.field(0, 318, 8), "27.95   ");
  EXPECT_EQ(d.field(0, 326, 8), "79.00   ");
  EXPECT_EQ(d.field(0, 334, 8), "0.00    ");  // no price: read as 0, shown as POA
  EXPECT_EQ(d.field(0, 342, 2), "03");
  EXPECT_EQ(d.field(0, 344, 2), "93");
  EXPECT_EQ(d.field(0, 346, 4), "CPRG");
  EXPECT_EQ(d.field(0, 350, 4), "0684");
  EXPECT_EQ(d.field(0, 354, 20), "140 listings        ");
  EXPECT_EQ(d.field(0, 424, 12), "Professional");
  EXPECT_EQ(d.field(1, 344, 2), "94");
  // Book 1 gives no edition, pages or month. Missing numbers become zeros, not spaces, and raise
  // no warning, as the total at the end shows.
  EXPECT_EQ(d.field(1, 310, 2), "00");
  EXPECT_EQ(d.field(1, 350, 4), "0000");
  EXPECT_EQ(d.field(1, 342, 2), "00");
  EXPECT_EQ(d.version, "1.10");
  EXPECT_EQ(d.subject_dat, "CPRGProgramming\nACCTAccounting\n");
  EXPECT_TRUE(d.problems.empty()) << d.problems.front();
  EXPECT_TRUE(check_disc(t / "disc").faults.empty());
  EXPECT_EQ(report.warning_total(), 0u) << report.warnings[0].size();
}

TEST(CatalogueWriter, SynopsesEndInTheTwoBytesTheirLengthCounts) {
  TempDir t;
  BuildReport report;
  ASSERT_TRUE(build_write_catalogue(t / "disc", five_books(), SUBJECTS, report));
  WrittenDisc d = read_written_disc(t / "disc");
  // 49 characters of text plus CR LF make 51, so book 2, the next one with a synopsis, starts at
  // offset 51. Its own length is 13 + 2 = 15, and the file ends at 66 bytes.
  EXPECT_EQ(d.synopsis(0), "Event-driven code from the message loop outwards.\r\n");
  EXPECT_EQ(d.field(0, 474, 10), "0000000000");
  EXPECT_EQ(d.field(2, 474, 10), "0000000051");
  EXPECT_EQ(d.field(2, 484, 5), "00015");
  EXPECT_EQ(d.synopsis(2), "Double entry.\r\n");
  EXPECT_EQ(d.field(1, 484, 5), "00000");  // no synopsis
  EXPECT_EQ(d.synopsis_dat.size(), 51u + 15u);
}

TEST(CatalogueWriter, IndexKeysAreTheSearchKeysEachBookOncePerKey) {
  TempDir t;
  BuildReport report;
  ASSERT_TRUE(build_write_catalogue(t / "disc", five_books(), SUBJECTS, report));
  WrittenDisc d = read_written_disc(t / "disc");
  using Books = std::vector<uint16_t>;
  auto& surnames = d.keywords["SURNAME.IND"];
  EXPECT_EQ(surnames["HARTLEY"], (Books{0, 1}));
  EXPECT_EQ(surnames["VAN DER BERG"], (Books{0}));
  EXPECT_EQ(surnames["O'BRIEN"], (Books{2}));
  EXPECT_EQ(surnames["DE LA MARE"], (Books{3}));
  EXPECT_EQ(surnames.size(), 5u);
  auto& titles = d.keywords["TITLE.IND"];
  EXPECT_EQ(titles["WINDOWS"], (Books{0, 1}));  // three times in book 1, listed once
  EXPECT_EQ(titles["WINDOW"], (Books{4}));
  EXPECT_EQ(titles["3.1"], (Books{0}));
  EXPECT_EQ(titles["ROLLS"], (Books{3}));
  EXPECT_EQ(titles["ROYCE"], (Books{3}));
  EXPECT_EQ(titles["T"], (Books{4}));
  for (const char* stop : {"THE", "A", "AND", "OF", "ON", "AT"}) EXPECT_EQ(titles.count(stop), 0u) << stop;
  auto& series = d.keywords["SERIES.IND"];
  // Of the four words of the series name only two are keys: THE and SERIES are left out. The size
  // is taken before the lookups because operator[] adds a key that is missing.
  EXPECT_EQ(series.size(), 2u);
  EXPECT_EQ(series["VELKENBROOK"], (Books{0}));
  EXPECT_EQ(series["WINDOWS"], (Books{0}));
  EXPECT_EQ(d.subjects["CPRG"], (Books{0, 1, 3, 4}));
  EXPECT_EQ(d.subjects["ACCT"], (Books{2}));
  EXPECT_EQ(d.isbns.size(), 5u);
  EXPECT_EQ(d.isbns["085312017X"], 1);
  EXPECT_EQ(d.isbns["0201000024"], 4);
  EXPECT_TRUE(d.problems.empty()) << d.problems.front();
}

TEST(CatalogueWriter, CutsAndDoubtfulNumbersAreReported) {
  TempDir t;
  std::vector<CatalogueBook> books = {book("0853120145", std::string(160, 'T'), {"SCHWARZENEGGER ARNOLD"})};
  books[0].cover = "PAPERBACK";
  books[0].edition = "100";
  books[0].month = "13";
  books[0].pages = "12a";
  books[0].price_gbp = "1234567.5";
  books[0].synopsis = std::string(6000, 's');
  books[0].subject = "ZZZZ";
  for (int i = 0; i < 12; ++i) books[0].authors.push_back("SMITH" + std::string(1, static_cast<char>('A' + i)));
  BuildReport report;
  ASSERT_TRUE(build_write_catalogue(t / "disc", books, SUBJECTS, report));
  EXPECT_EQ(report.count(BuildWarning::FieldCut), 4u);  // title, author, cover, synopsis
  // Edition 100 does not fit two digits, month 13 does not exist, 12a is not a number and
  // 1234567.50 needs ten characters in a field of eight.
  EXPECT_EQ(report.count(BuildWarning::BadNumber), 4u);
  EXPECT_EQ(report.count(BuildWarning::TooManyAuthors), 1u);
  EXPECT_EQ(report.count(BuildWarning::UnknownSubject), 1u);
  WrittenDisc d = read_written_disc(t / "disc");
  EXPECT_EQ(d.field(0, 10, 150), std::string(150, 'T'));
  EXPECT_EQ(d.field(0, 160, 15), "SCHWARZENEGGER ");
  // SCHWARZENEGGER has the first slot and SMITHA to SMITHI the other nine, so the last starts at
  // 160 + 9 * 15 = 295. The three names left over share one warning.
  EXPECT_EQ(d.field(0, 295, 15), "SMITHI         ");  // the tenth slot
  EXPECT_EQ(d.field(0, 312, 6), "PAPERB");
  EXPECT_EQ(d.field(0, 310, 2), "00");
  EXPECT_EQ(d.field(0, 342, 2), "00");
  EXPECT_EQ(d.field(0, 318, 8), "0.00    ");
  // The cut is made to 4,991 bytes of text and the two closing bytes come on top, so the stored
  // length is 4,993.
  EXPECT_EQ(d.synopsis(0).size(), 4991u + 2);
  EXPECT_TRUE(d.subjects["ZZZZ"].empty());
  EXPECT_NE(report.warnings[static_cast<int>(BuildWarning::FieldCut)][0].find("title cut to 150 characters (was 160)"),
            std::string::npos);
}

// Prices are "%.2f" of the decimal given, left in an 8-byte field; whatever the writer
// takes as a short cut must give the same digits, and a text it cannot take stays 0.00.
TEST(CatalogueWriter, PricesAreWrittenAsTwoPlacesWhateverTheirForm) {
  // The width that matters is that of the rounded text: 12345.67 fills the eight bytes exactly,
  // but 99999.999 becomes 100000.00, nine characters, and is stored as 0.00. 12.345 goes up to
  // 12.35 because the nearest double lies slightly above it.
  struct Case {
    const char* given;
    const char* stored;
  } cases[] = {{"12.95", "12.95   "},    {"79", "79.00   "},    {"0", "0.00    "},        {"00", "0.00    "},
               {"007.5", "7.50    "},    {".5", "0.50    "},    {"12.", "12.00   "},      {"12.345", "12.35   "},
               {"9.999", "10.00   "},    {"0.005", "0.01    "}, {"12345.67", "12345.67"}, {"99999.999", "0.00    "},
               {"123456.5", "0.00    "}, {"1.2.3", "0.00    "}, {"", "0.00    "}};
  std::vector<CatalogueBook> books;
  for (const Case& c : cases) {
    // A repeated ISBN only brings a warning, so all the cases can share one build, with record i
    // holding case i.
    books.push_back(book("0853120145", "Prices", {"HARTLEY G.M."}));
    books.back().price_usd = c.given;
  }
  TempDir t;
  BuildReport report;
  ASSERT_TRUE(build_write_catalogue(t / "disc", books, SUBJECTS, report)) << report.error;
  WrittenDisc d = read_written_disc(t / "disc");
  for (std::size_t i = 0; i < books.size(); ++i) EXPECT_EQ(d.field(i, 334, 8), cases[i].stored) << cases[i].given;
  // These are 99999.999, 123456.5 and 1.2.3; an empty price is simply absent and does not count.
  EXPECT_EQ(report.count(BuildWarning::BadNumber), 3u);
}

TEST(CatalogueWriter, OnlyYearsOfTheTwentiethCenturyAreKept) {
  // The record keeps two digits of the year, and 00 is also what a missing year gives. 1900 could
  // not be told from that, so it is refused with a warning like 1899 and 2008, while an empty year
  // gives 00 in silence.
  struct Case {
    const char* year;
    const char* stored;
    bool warned;
  };
  const Case cases[] = {{"1994", "94", false}, {"94", "94", false},  {"1901", "01", false}, {"1999", "99", false},
                        {"", "00", false},     {"1900", "00", true}, {"2008", "00", true},  {"1899", "00", true},
                        {"-720", "00", true},  {"abc", "00", true},  {"19 4", "00", true}};
  for (const auto& c : cases) {
    TempDir t;
    std::vector<CatalogueBook> books = {book("0853120145", "Years", {})};
    books[0].year = c.year;
    BuildReport report;
    ASSERT_TRUE(build_write_catalogue(t / "disc", books, SUBJECTS, report));
    EXPECT_EQ(read_written_disc(t / "disc").field(0, 344, 2), c.stored) << c.year;
    EXPECT_EQ(report.count(BuildWarning::YearOutOfRange), c.warned ? 1u : 0u) << c.year;
  }
}

TEST(CatalogueWriter, DuplicateIsbnIsReported) {
  TempDir t;
  std::vector<CatalogueBook> books = {book("0853120145", "One", {}), book("0853120145", "Two", {})};
  BuildReport report;
  ASSERT_TRUE(build_write_catalogue(t / "disc", books, SUBJECTS, report));
  EXPECT_EQ(report.count(BuildWarning::DuplicateIsbn), 1u);
  EXPECT_EQ(read_written_disc(t / "disc").isbns["0853120145"], 0);  // the search finds the first

  // Among many books: only the repeats are reported, each at its own book, and ISBNs
  // that differ in the check character alone are not repeats.
  auto isbn_of = [](int i) {
    char isbn[11];
    // i = 1 gives 0000000010 and i = 2 gives 000000001X, alike in their first nine characters; i =
    // 3 moves on to 0000000030. Different values of i therefore give different ISBNs.
    std::snprintf(isbn, sizeof isbn, "%09d%c", i % 3 == 2 ? i - 1 : i, i % 3 == 2 ? 'X' : '0');
    return std::string(isbn);
  };
  books.clear();
  std::vector<std::string> expected;
  for (int i = 0; i < 20000; ++i) {
    // Book 999 repeats the ISBN of book 499, book 1999 that of 1499, and so on, 20 repeats in all.
    // The original comes first in each pair, so the later book is the one to be reported.
    bool repeat = i % 1000 == 999;
    books.push_back(book(isbn_of(repeat ? i - 500 : i), "Book", {}));
    if (repeat) expected.push_back("book " + std::to_string(i) + " (ISBN " + isbn_of(i - 500) + "):");
  }
  BuildReport many;
  ASSERT_TRUE(build_write_catalogue(t / "disc", books, SUBJECTS, many)) << many.error;
  const auto& warned = many.warnings[static_cast<std::size_t>(BuildWarning::DuplicateIsbn)];
  ASSERT_EQ(warned.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(warned[k].rfind(expected[k], 0), 0u) << warned[k];
  WrittenDisc d = read_written_disc(t / "disc");
  EXPECT_EQ(d.isbns[isbn_of(499)], 499);
  EXPECT_EQ(d.isbns[isbn_of(19499)], 19499);
  EXPECT_EQ(d.isbns.size(), 20000u - expected.size());
}

// A folder holding an earlier disc and a file the builder does not make.
void earlier_disc(const TempDir& t) {
  t.write("disc/BOOK.DAT", "old books");
  t.write("disc/SYSTEM.16P", "a font");
}

std::size_t entries_in(const fs::path& p) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(p)) ++n;
  return n;
}

TEST(CatalogueWriter, ABucketPastItsLimitStopsTheBuildAndLeavesTheDiscAlone) {
  TempDir t;
  earlier_disc(t);
  // 5,000 distinct surnames in bucket S, 14 bytes an entry: 70,000 bytes
  std::vector<CatalogueBook> books;
  // 1000 + i has four digits up to 5999, which keeps each name at nine characters and each entry
  // at 9 + 1 for the NUL + 2 for the count + 2 for the one book number = 14 bytes.
  for (int i = 0; i < 5000; ++i) {
    char isbn[11];
    std::snprintf(isbn, sizeof isbn, "%09dX", i);
    books.push_back(book(isbn, "Book", {"SMITH" + std::to_string(1000 + i)}));
  }
  BuildReport report;
  EXPECT_FALSE(build_write_catalogue(t / "disc", books, SUBJECTS, report));
  EXPECT_NE(report.error.find("SURNAME.IND bucket S"), std::string::npos) << report.error;
  EXPECT_NE(report.error.find("65,535"), std::string::npos) << report.error;
  EXPECT_TRUE(testsupport::read_file(t / "disc/BOOK.DAT") == "old books");
  EXPECT_EQ(entries_in(t / "disc"), 2u);
  EXPECT_EQ(entries_in(t.path()), 1u);  // no stray new folder beside it

  // One more entry would make 65,548 bytes, past the 65,535 that a 16-bit bucket size can hold.
  // The last name kept is SMITH5680, from 1000 + 4680.
  books.resize(4681);  // 65,534 bytes: fits
  BuildReport fits;
  EXPECT_TRUE(build_write_catalogue(t / "disc", books, SUBJECTS, fits)) << fits.error;
  DiscCheck check = check_disc(t / "disc");
  EXPECT_TRUE(check.faults.empty()) << check.faults[0].what;
  EXPECT_EQ(check.keys, 4681u + 1u);  // the surnames and the one title word
  WrittenDisc d = read_written_disc(t / "disc");
  EXPECT_TRUE(d.problems.empty()) << d.problems.front();
  EXPECT_EQ(d.keywords["SURNAME.IND"]["SMITH5680"], (std::vector<uint16_t>{4680}));
}

TEST(CatalogueWriter, MoreBooksThanABookNoCanNameStopTheBuild) {
  TempDir t;
  // Book numbers are 16 bits wide and start at 0, so 65,536 books can be named and this is the
  // smallest count that must fail.
  std::vector<CatalogueBook> books(65537, book("0853120145", "", {}));
  BuildReport report;
  EXPECT_FALSE(build_write_catalogue(t / "disc", books, SUBJECTS, report));
  EXPECT_NE(report.error.find("65,537 books"), std::string::npos) << report.error;
  EXPECT_FALSE(fs::exists(t / "disc"));
}

TEST(CatalogueWriter, ASuccessfulBuildReplacesTheCatalogueAndKeepsOtherFiles) {
  TempDir t;
  earlier_disc(t);
  BuildReport report;
  ASSERT_TRUE(build_write_catalogue(t / "disc", five_books(), SUBJECTS, report)) << report.error;
  EXPECT_EQ(testsupport::read_file(t / "disc/SYSTEM.16P"), "a font");
  EXPECT_EQ(read_written_disc(t / "disc").book_count(), 5u);
  // Nine catalogue files and the font. A staging folder left behind would show as a second entry
  // in the parent, which the next check rules out.
  EXPECT_EQ(entries_in(t / "disc"), 10u);
  EXPECT_EQ(entries_in(t.path()), 1u);
}

TEST(CatalogueWriter, AnOutputLinkIsBuiltThroughAndStagingLeftByAKilledBuildIsRemoved) {
  TempDir t;
  earlier_disc(t);
  // The folder behind the link must be rebuilt while the link itself stays a link. The staging
  // folders below carry the name disc, so the clean-up has to go by the link's target and not by
  // current.
  fs::create_directory_symlink(t / "disc", t / "current");
  // a build killed mid-way leaves its staging folder, named with its process id
  const std::string stale = "disc.new-999999999-12", running = "disc.new-" + std::to_string(getpid()) + "-7";
  fs::create_directory(t / stale);
  fs::create_directory(t / running);
  BuildReport report;
  ASSERT_TRUE(build_write_catalogue(t / "current", five_books(), SUBJECTS, report)) << report.error;
  EXPECT_TRUE(fs::is_symlink(t / "current"));
  EXPECT_EQ(read_written_disc(t / "disc").book_count(), 5u);
  EXPECT_FALSE(fs::exists(t / stale));
  EXPECT_TRUE(fs::exists(t / running));  // its build may still be going on
  fs::remove(t / "current");
  // A link to a missing folder must fail the build rather than have that folder created.
  fs::create_directory_symlink(t / "gone", t / "current");
  EXPECT_FALSE(build_write_catalogue(t / "current", five_books(), SUBJECTS, report));
  EXPECT_NE(report.error.find("which does not exist"), std::string::npos) << report.error;
}

TEST(CatalogueWriter, AnOutputPathThatIsAFileIsRefused) {
  TempDir t;
  t.write("disc", "not a folder");
  BuildReport report;
  EXPECT_FALSE(build_write_catalogue(t / "disc", five_books(), SUBJECTS, report));
  EXPECT_NE(report.error.find("is not a folder"), std::string::npos) << report.error;
  EXPECT_EQ(testsupport::read_file(t / "disc"), "not a folder");
}

}  // namespace
