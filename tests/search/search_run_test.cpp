#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/book_years.h"
#include "catalogue/index_layout.h"
#include "catalogue/test_disc.h"
#include "search/criteria_fixture.h"
#include "search/result_lists.h"
#include "search/search.h"
#include "settings/disc_settings.h"
#include "support/fatal_report.h"

namespace {

using testsearch::Fields;
using Books = std::vector<BookNo>;

struct SearchRun {
  SearchOutcome outcome;
  Books books;
};

BookNo* const kUnset = reinterpret_cast<BookNo*>(alignof(BookNo) * 4);

SearchRun run(const Fields& f) {
  SearchCriteria c = testsearch::criteria(f);
  BookNo* list = kUnset;
  uint16_t count = 99;
  auto outcome = static_cast<SearchOutcome>(-1);  // search_run must set it
  search_run(&c, &list, &count, &outcome);
  SearchRun r{outcome, {}};
  if (outcome == SearchOutcome::FOUND) {
    r.books.assign(list, list + count);
  } else {
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list, kUnset);
  }
  return r;
}

class FiveBooks : public ::testing::Test {
 protected:
  void SetUp() override { disc_.open(); }
  testdisc::Disc disc_{testdisc::five_books()};
};

// The five books: 0 WINDOWS PROGRAMMING (SMITH, JONES; 92; COMP; THE COMPUTER SERIES),
// 1 THE WINDOW (SMITHSON; 89; LAW), 2 PROGRAMMING IN C (JONES, VAN DER BERG; no year;
// COMP; COMPUTERS TODAY), 3 DOS 3.1 GUIDE (SMITH; 95; COMP; COMPUTER SERIES),
// 4 ROLLS-ROYCE ENGINES (O'BRIEN; 90; LAW; HISTORY OF THE ENGINE).
TEST_F(FiveBooks, CriteriaAreJoinedByAndInTheOrderOfTheFirstKey) {
  const struct {
    Fields fields;
    SearchOutcome outcome;
    Books books;
  } cases[] = {
      {{.authors = {"SMITH"}}, SearchOutcome::FOUND, {0, 3}},
      {{.authors = {"SMITH", "JONES"}}, SearchOutcome::FOUND, {0}},
      {{.authors = {"JONES", "", "SMITH"}}, SearchOutcome::FOUND, {0}},
      {{.authors = {"SMITH J R"}}, SearchOutcome::FOUND, {0, 3}},
      {{.authors = {"SM*"}}, SearchOutcome::FOUND, {0, 3, 1}},  // SMITH then SMITHSON, each book once
      {{.authors = {"SMITH*"}}, SearchOutcome::FOUND, {0, 3, 1}},
      {{.authors = {"SMITHSON*"}}, SearchOutcome::FOUND, {1}},
      {{.authors = {"SMITHS"}}, SearchOutcome::NOTHING_FOUND, {}},  // no plural for surnames
      {{.authors = {"JONE"}}, SearchOutcome::NOTHING_FOUND, {}},    // nor a surname less its S
      {{.authors = {"VAN DER BERG"}}, SearchOutcome::FOUND, {2}},
      {{.authors = {"VAN DER B*"}}, SearchOutcome::FOUND, {2}},
      {{.authors = {"BERG"}}, SearchOutcome::NOTHING_FOUND, {}},
      {{.authors = {"O'BRIEN"}}, SearchOutcome::FOUND, {4}},
      {{.authors = {"&&&"}}, SearchOutcome::NOTHING_FOUND, {}},
      {{.title = "WINDOW", .authors = {"&&&"}}, SearchOutcome::FOUND, {1, 0}},
      {{.title = "WINDOW"}, SearchOutcome::FOUND, {1, 0}},  // WINDOW, then WINDOWS
      {{.title = "WINDOWS"}, SearchOutcome::FOUND, {0}},
      {{.title = "WINDOWS PROGRAMMING"}, SearchOutcome::FOUND, {0}},
      {{.title = "PROGRAMMING WINDOW"}, SearchOutcome::FOUND, {0}},
      {{.title = "THE"}, SearchOutcome::NOTHING_FOUND, {}},
      {{.title = "THE WINDOW"}, SearchOutcome::FOUND, {1, 0}},
      {{.title = "PROG*"}, SearchOutcome::FOUND, {0, 2}},
      {{.title = "DOS 3.1"}, SearchOutcome::FOUND, {3}},
      {{.title = "3"}, SearchOutcome::NOTHING_FOUND, {}},
      {{.title = "ROLLS-ROYCE"}, SearchOutcome::FOUND, {4}},
      {{.title = "ENGINE"}, SearchOutcome::FOUND, {4}},  // only ENGINES is indexed
      {{.title = "ROLL"}, SearchOutcome::FOUND, {4}},
      {{.title = "WINDOW", .authors = {"O'BRIEN"}}, SearchOutcome::NOTHING_FOUND, {}},
      {{.series = "COMPUTER"}, SearchOutcome::FOUND, {0, 3}},  // the first of COMPUTER, COMPUTERS only
      {{.series = "COMPUTERS"}, SearchOutcome::FOUND, {2}},
      {{.series = "COMPUTER*"}, SearchOutcome::FOUND, {0, 3, 2}},
      {{.series = "THE COMPUTER SERIES"}, SearchOutcome::FOUND, {0, 3}},
      {{.series = "SERIES"}, SearchOutcome::NOTHING_FOUND, {}},
      {{.series = "ENGINE"}, SearchOutcome::FOUND, {4}},
      {{.subject = "COMP"}, SearchOutcome::FOUND, {0, 2, 3}},
      {{.subject = "LAW "}, SearchOutcome::FOUND, {1, 4}},
      {{.subject = "XXXX"}, SearchOutcome::NOTHING_FOUND, {}},
      {{.authors = {"SMITH"}, .subject = "COMP"}, SearchOutcome::FOUND, {0, 3}},
      {{.title = "PROGRAMMING", .authors = {"JONES"}, .subject = "COMP", .series = "TODAY"}, SearchOutcome::FOUND, {2}},
      {{.subject = "LAW ", .series = "ENGINE"}, SearchOutcome::FOUND, {4}},
      {{.title = "ÄRGER"}, SearchOutcome::NOTHING_FOUND, {}},
  };
  for (const auto& c : cases) {
    SearchRun r = run(c.fields);
    EXPECT_EQ(r.outcome, c.outcome) << c.fields.title << "|" << c.fields.series << "|" << c.fields.subject;
    EXPECT_EQ(r.books, c.books) << c.fields.title << "|" << c.fields.series << "|" << c.fields.subject;
  }
}

TEST_F(FiveBooks, TheYearFilterKeepsBooksOfThatYearOnAndThoseWithoutOne) {
  const struct {
    Fields fields;
    Books books;
  } cases[] = {
      {{.subject = "COMP", .year = "93"}, {2, 3}},     // 92 goes, 00 and 95 stay
      {{.subject = "COMP", .year = "9 "}, {0, 2, 3}},  // as 90
      {{.subject = "COMP", .year = "90"}, {0, 2, 3}}, {{.subject = "COMP", .year = "96"}, {2}},
      {{.subject = "LAW ", .year = "90"}, {4}},  // 89 goes
      {{.subject = "LAW ", .year = "00"}, {1, 4}},
  };
  for (const auto& c : cases) {
    SearchRun r = run(c.fields);
    EXPECT_EQ(r.outcome, SearchOutcome::FOUND) << c.fields.year;
    EXPECT_EQ(r.books, c.books) << c.fields.year;
  }
  EXPECT_EQ(run({.subject = "LAW ", .year = "91"}).outcome, SearchOutcome::NOTHING_FOUND);
}

// A hundred books, years 1980 to 1999 in turn; RARE is in the titles of books 0, 1 and 98
// only, so its list is short beside the disc and the subject's is the whole disc.
std::vector<CatalogueBook> hundred_books() {
  std::vector<CatalogueBook> books;
  for (int i = 0; i < 100; ++i) {
    char isbn[11];
    std::snprintf(isbn, sizeof isbn, "%09d", i);
    std::string title = i == 0 || i == 1 || i == 98 ? "COMMON RARE" : "COMMON";
    books.push_back(testdisc::book(std::string(isbn) + "0", title, {"SMITH J"}, std::to_string(1980 + i % 20), "COMP"));
  }
  return books;
}

TEST(YearFilter, ShortAndLongListsReadTheSameYearsInEitherOrder) {
  const struct {
    Fields fields;
    Books books;
  } cases[] = {
      {{.title = "RARE", .year = "81"}, {1, 98}},
      {{.subject = "COMP", .year = "99"}, {19, 39, 59, 79, 99}},
      {{.title = "RARE", .year = "90"}, {98}},
  };
  for (bool long_first : {false, true}) {
    testdisc::Disc disc(hundred_books());
    disc.open();
    if (long_first) {
      EXPECT_EQ(run({.subject = "COMP", .year = "98"}).books.size(), 10u);
    }
    for (const auto& c : cases) EXPECT_EQ(run(c.fields).books, c.books) << c.fields.title << c.fields.year;
  }
}

TEST(YearFilter, ABookPastTheEndOfBookDatIsFatalInAShortListToo) {
  testdisc::Disc disc(hundred_books());
  disc.write("BOOK.DAT", disc.read("BOOK.DAT").substr(0, 50 * 492 + 400));  // book 50 cut short
  EXPECT_FATAL(
      {
        disc.open();
        run({.title = "RARE", .year = "81"});  // book 98 is past the cut
      },
      1023);
}

// The years read ahead, as the program does while it waits for a key: a year search after
// it reads nothing of BOOK.DAT, here cut to nothing, where any read would be fatal.
TEST(YearsReadAhead, AYearSearchAfterItReadsNoRecord) {
  const struct {
    Fields fields;
    Books books;
  } cases[] = {
      {{.title = "RARE", .year = "81"}, {1, 98}},                 // a short list
      {{.subject = "COMP", .year = "99"}, {19, 39, 59, 79, 99}},  // a long one
  };
  for (const auto& c : cases) {
    testdisc::Disc disc(hundred_books());
    disc.open();
    ASSERT_TRUE(db_read_years_ahead());
    std::filesystem::resize_file(disc.file("BOOK.DAT"), 0);
    EXPECT_EQ(run(c.fields).books, c.books) << c.fields.title << c.fields.year;
  }
  EXPECT_FATAL(
      {
        testdisc::Disc disc(hundred_books());
        disc.open();
        std::filesystem::resize_file(disc.file("BOOK.DAT"), 0);
        run({.title = "RARE", .year = "81"});  // without the read ahead the cut is seen
      },
      1023);
}

// Gives the open BOOK.DAT the same file opened with these flags: O_WRONLY makes every read
// of it fail, O_RDONLY gives reading back.
void reopen_book_file_descriptor(const testdisc::Disc& disc, int flags) {
  int fd = ::open(disc.file("BOOK.DAT").c_str(), flags);
  ASSERT_GE(fd, 0);
  ASSERT_GE(::dup2(fd, fileno(BookFile)), 0);
  ::close(fd);
}

// A read ahead that fails reports nothing and keeps nothing: the search then reads the
// years itself and reports what fails as it always has. It is tried once an opening.
TEST(YearsReadAhead, AFailureIsLeftToTheSearchToReport) {
  testdisc::Disc disc(hundred_books());
  disc.open();
  reopen_book_file_descriptor(disc, O_WRONLY);
  EXPECT_FALSE(db_read_years_ahead());  // and the process goes on
  EXPECT_FATAL(run({.subject = "COMP", .year = "99"}), 1023);

  reopen_book_file_descriptor(disc, O_RDONLY);
  EXPECT_FALSE(db_read_years_ahead());  // not again for the same files
  EXPECT_EQ(run({.title = "RARE", .year = "81"}).books, (Books{1, 98}));
  db_close_files();
  db_open_files();
  EXPECT_TRUE(db_read_years_ahead());
}

TEST(IsbnSearch, ACheckCharacterXIsFoundTypedInEitherCase) {
  testdisc::Disc disc({testdisc::book("080442957X", "CASE", {"SMITH J"})});
  disc.open();
  EXPECT_EQ(run({.isbn = "080442957X"}).books, Books{0});
  EXPECT_EQ(run({.isbn = "080442957x"}).books, Books{0});
}

// On a disc of base 1930 the stored 92, 89, 95 and 90 are 2022, 2019, 2025 and 2020.
TEST_F(FiveBooks, TheYearFilterReadsTheTypedYearInTheDiscsWindow) {
  DiscSetup.year_base = 1930;
  const struct {
    Fields fields;
    Books books;
  } cases[] = {
      {{.subject = "COMP", .year = "23"}, {2, 3}},     // 2023: 2022 goes
      {{.subject = "COMP", .year = "21"}, {0, 2, 3}},  // 2021
      {{.subject = "COMP", .year = "45"}, {0, 2, 3}},  // 1945
      {{.subject = "COMP", .year = "26"}, {2}},        // 2026: only the book without a year
      {{.subject = "LAW ", .year = "20"}, {4}},        // 2020: 2019 goes
      {{.subject = "LAW ", .year = "2 "}, {4}},        // as 20
  };
  for (const auto& c : cases) {
    SearchRun r = run(c.fields);
    EXPECT_EQ(r.outcome, SearchOutcome::FOUND) << c.fields.year;
    EXPECT_EQ(r.books, c.books) << c.fields.year;
  }
  DiscSetup.year_base = YEAR_BASE_DEFAULT;
}

TEST_F(FiveBooks, AnIsbnSearchIgnoresEveryOtherField) {
  EXPECT_EQ(run({.isbn = "0000000039"}).books, Books{2});
  EXPECT_EQ(run({.isbn = "0000000047", .title = "WINDOW", .year = "99"}).books, Books{3});
  EXPECT_EQ(run({.isbn = "0000000012"}).outcome, SearchOutcome::NOTHING_FOUND);  // bucket 1, not in it
}

TEST_F(FiveBooks, AnEmptyIsbnBucketIsNotRead) {
  std::fclose(IsbnIndexFile);
  IsbnIndexFile = nullptr;  // reading would now be fatal
  EXPECT_EQ(run({.isbn = "0000000090"}).outcome, SearchOutcome::NOTHING_FOUND);
}

TEST_F(FiveBooks, ValidationDecidesBeforeAnyLookup) {
  const struct {
    Fields fields;
    SearchOutcome outcome;
  } cases[] = {
      {{}, SearchOutcome::NO_CRITERION},
      {{.year = "92"}, SearchOutcome::NO_CRITERION},
      {{.isbn = "12345"}, SearchOutcome::BAD_ISBN},
      {{.isbn = "12345678 9"}, SearchOutcome::BAD_ISBN},
      {{.isbn = "123456789-"}, SearchOutcome::BAD_ISBN},
      // just past the digits on either side, in each of the first nine places
      {{.isbn = "1234:67890"}, SearchOutcome::BAD_ISBN},
      {{.isbn = "/234567890"}, SearchOutcome::BAD_ISBN},
      {{.isbn = "1234567?90"}, SearchOutcome::BAD_ISBN},
      {{.isbn = "12345678:0"}, SearchOutcome::BAD_ISBN},
      {{.isbn = "123\xB3"
                "567890"},
       SearchOutcome::BAD_ISBN},
      {{.isbn = " 123456789"}, SearchOutcome::BAD_ISBN},
      {{.isbn = "12345", .year = "X"}, SearchOutcome::BAD_ISBN},
      {{.title = "WINDOW", .year = " 9"}, SearchOutcome::BAD_YEAR},
      {{.title = "WINDOW", .year = "X0"}, SearchOutcome::BAD_YEAR},
      {{.isbn = "123456789X"}, SearchOutcome::NOTHING_FOUND},
      {{.isbn = "123456789x"}, SearchOutcome::NOTHING_FOUND},
      {{.isbn = "123456789X", .year = " 9"}, SearchOutcome::BAD_YEAR},
      {{.subject = "COMP", .year = "9X"}, SearchOutcome::FOUND},  // the second character is not examined
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.fields).outcome, c.outcome) << c.fields.isbn << "|" << c.fields.year;
}

TEST_F(FiveBooks, FreeingTheListsClearsBothAndASecondTimeDoesNothing) {
  ASSERT_EQ(run({.title = "WINDOW"}).outcome, SearchOutcome::FOUND);
  ASSERT_NE(SearchResult.books, nullptr);
  search_free_lists();
  EXPECT_EQ(SearchResult.books, nullptr);
  EXPECT_EQ(SearchResult.count, 0);
  EXPECT_EQ(SearchWork.books, nullptr);
  search_free_lists();
  EXPECT_EQ(run({.title = "WINDOW"}).books, (Books{1, 0}));  // the next search starts afresh
}

TEST(BrokenIndex, AnEntryRunningPastItsBucketEndsTheScan) {
  testdisc::Disc disc(testdisc::five_books());
  std::string titles = disc.read("TITLE.IND");
  size_t at = titles.find(std::string("WINDOWS\0", 8));
  ASSERT_NE(at, std::string::npos);
  titles[at + 8] = '\xC8';  // 200 books, far past the bucket
  disc.write("TITLE.IND", titles);
  disc.open();
  EXPECT_EQ(run({.title = "WINDOW"}).books, Books{1});
  EXPECT_EQ(run({.title = "WINDOWS"}).outcome, SearchOutcome::NOTHING_FOUND);
}

TEST(BrokenIndex, ASubjectBlockOfNoBooksFindsNothing) {
  testdisc::Disc disc(testdisc::five_books());
  disc.open();
  const uint32_t at = IndexDir.subject_offsets[db_find_subject("COMP")];
  std::string subjects = disc.read("SUBJECT.IND");
  subjects[at] = subjects[at + 1] = '\0';  // its count
  disc.write("SUBJECT.IND", subjects);
  disc.open();
  EXPECT_EQ(run({.subject = "COMP"}).outcome, SearchOutcome::NOTHING_FOUND);
  EXPECT_EQ(run({.subject = "LAW "}).books, (Books{1, 4}));
}

TEST(BrokenIndex, AnEmptyResultStopsTheLookups) {
  testdisc::Disc disc(testdisc::five_books());
  disc.write("SERIES.IND", "");  // reading any series bucket would now be fatal
  disc.write("SUBJECT.IND", "");
  disc.open();
  EXPECT_EQ(run({.title = "WINDOW", .authors = {"O'BRIEN"}, .subject = "COMP", .series = "COMPUTER"}).outcome,
            SearchOutcome::NOTHING_FOUND);
}

TEST(BrokenIndex, FailuresDuringASearchAreFatal) {
  {
    testdisc::Disc disc(testdisc::five_books());
    disc.write("TITLE.IND", "");
    EXPECT_FATAL(
        {
          disc.open();
          run({.title = "WINDOW"});
        },
        1043);
  }
  {
    testdisc::Disc disc(testdisc::five_books());
    disc.write("BOOK.DAT", disc.read("BOOK.DAT").substr(0, 3 * 492));
    EXPECT_FATAL(
        {
          disc.open();
          run({.subject = "COMP", .year = "90"});  // book 3 is past the cut
        },
        1023);
  }
}

// Discs made elsewhere need not keep a bucket's keys in byte order or each key once: a
// lookup still answers as a scan of the bucket in its own order does. Buckets are kept in
// memory after their first read; a disc opened afterwards is read afresh.
std::string entry(const std::string& key, const Books& books) {
  std::string e = key + '\0';
  unsigned char n[2];
  db_put_u16(n, static_cast<uint16_t>(books.size()));
  e.append(reinterpret_cast<char*>(n), 2);
  for (BookNo b : books) {
    db_put_u16(n, b);
    e.append(reinterpret_cast<char*>(n), 2);
  }
  return e;
}

std::string isbn_entry(const std::string& isbn, BookNo b) {
  unsigned char n[2];
  db_put_u16(n, b);
  return isbn + std::string(reinterpret_cast<char*>(n), 2);
}

// Replaces an index file by one bucket at offset 0; the kind's other buckets become empty.
// first_entry is the byte offset in AZ09.IND of the kind's bucket 0.
void one_bucket_file(testdisc::Disc& disc, const std::string& file, size_t first_entry, int buckets, int b,
                     const std::string& bytes) {
  disc.write(file, bytes);
  std::string dir = disc.read("AZ09.IND");
  for (int i = 0; i < buckets; ++i) {
    auto* place = reinterpret_cast<unsigned char*>(dir.data() + first_entry + 6 * i);
    db_put_u32(place, 0);
    db_put_u16(place + 4, static_cast<uint16_t>(i == b ? bytes.size() : 0));
  }
  disc.write("AZ09.IND", dir);
}

TEST(ForeignBuckets, KeysOutOfOrderAndRepeatedAnswerAsAScanInBucketOrder) {
  testdisc::Disc disc(testdisc::five_books());
  const size_t surnames = 4, titles = surnames + 36 * 6, series = titles + 36 * 6;
  one_bucket_file(disc, "SURNAME.IND", surnames, 36, 'S' - 'A',
                  entry("SMITHSON", {1}) + entry("SMITH", {4}) + entry("SMITH", {0, 3}) + entry("SAM", {2}));
  one_bucket_file(disc, "TITLE.IND", titles, 36, 'W' - 'A',
                  entry("WINDOWS", {0}) + entry("WORD", {4}) + entry("WINDOW", {1}) + entry("WINDOWS", {2, 1}));
  one_bucket_file(disc, "SERIES.IND", series, 36, 'C' - 'A',
                  entry("COMPUTERS", {2}) + entry("COMPUTER", {0, 3}) + entry("CODE", {4}));
  std::string dir = disc.read("AZ09.IND");
  size_t isbns =
      series + 36 * 6 + 2 + 10 * db_get_u16(reinterpret_cast<const unsigned char*>(dir.data()) + series + 36 * 6);
  one_bucket_file(disc, "ISBN.IND", isbns, 10, 1,
                  isbn_entry("0000000110", 3) + isbn_entry("0000000011", 4) + isbn_entry("0000000011", 0) +
                      isbn_entry("0000000022", 1));  // in bucket 1 but of bucket 2
  disc.open();

  const struct {
    Fields fields;
    Books books;
  } cases[] = {
      {{.authors = {"SMITH"}}, {4}},            // the first SMITH only
      {{.authors = {"SMITH*"}}, {1, 4, 0, 3}},  // SMITHSON, SMITH, SMITH
      {{.authors = {"S*"}}, {1, 4, 0, 3, 2}},
      {{.authors = {"SA*"}}, {2}},
      {{.title = "WINDOW"}, {0, 1, 2}},  // WINDOWS, WINDOW, WINDOWS
      {{.title = "WINDOWS"}, {0, 2, 1}},
      {{.title = "W*"}, {0, 4, 1, 2}},
      {{.series = "COMPUTER"}, {2}},  // COMPUTERS comes first here
      {{.series = "COMPUTERS"}, {2}},
      {{.series = "CO*"}, {2, 0, 3, 4}},
      {{.isbn = "0000000011"}, {4}},  // the first of the two
      {{.isbn = "0000000110"}, {3}},
      {{.isbn = "0000000012"}, {}},                          // as the one of bucket 2 but for its ninth character
      {{.isbn = "0000000022"}, {}},                          // bucket 2 is empty
      {{.title = "WINDOW", .authors = {"SMITH*"}}, {1, 0}},  // in the order of the first key
  };
  for (int round = 0; round < 2; ++round)  // the second from the kept buckets
    for (const auto& c : cases)
      EXPECT_EQ(run(c.fields).books, c.books) << c.fields.isbn << "|" << c.fields.title << "|" << c.fields.series << "|"
                                              << (c.fields.authors.empty() ? "" : c.fields.authors[0]);
}

TEST(ForeignBuckets, ADiscOpenedLaterIsReadAfresh) {
  {
    testdisc::Disc disc(testdisc::five_books());
    disc.open();
    ASSERT_EQ(run({.authors = {"SMITH"}}).books, (Books{0, 3}));
    ASSERT_EQ(run({.subject = "COMP", .year = "93"}).books, (Books{2, 3}));
    ASSERT_EQ(run({.isbn = "0000000011"}).books, (Books{0}));
  }
  testdisc::Disc other({testdisc::book("0000000038", "OTHER", {"JONES A"}, "1991", "COMP"),
                        testdisc::book("0000000011", "BOOK", {"SMITH J"}, "1999", "COMP")});
  other.open();
  EXPECT_EQ(run({.authors = {"SMITH"}}).books, (Books{1}));
  EXPECT_EQ(run({.subject = "COMP", .year = "93"}).books, (Books{1}));
  EXPECT_EQ(run({.isbn = "0000000011"}).books, (Books{1}));
}

}  // namespace
