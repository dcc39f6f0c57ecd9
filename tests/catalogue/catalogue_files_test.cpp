/*
 * Runs the catalogue's file readers on small discs built from lists of books. The tests check
 * which record or text comes back, and which error number ends the program when a file is missing,
 * too short or cannot be positioned. Opening a disc sets the global file handles that the readers
 * use, so tests that need a damaged disc change its files before the open. Fatal cases put the
 * open and the failing read into one statement.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "catalogue/book_years.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/test_disc.h"
#include "screens/watched_file.h"
#include "support/fatal_report.h"

namespace {

using testdisc::Disc;

// Ten digits with leading zeros, so 7 gives "0000000007"; the eleventh byte is for the terminator.
std::string isbn_of(int n) {
  char text[11];
  std::snprintf(text, sizeof text, "%010d", n);
  return text;
}

TEST(BookFile, RecordsAreReadByBookNo) {
  Disc disc(testdisc::five_books());
  disc.open();
  const auto books = testdisc::five_books();
  for (BookNo n = 0; n < books.size(); ++n) {
    BookRecord r;
    // Cleared on each round, so a match cannot come from the record read before.
    std::memset(&r, 0, sizeof r);
    EXPECT_EQ(db_read_book(n, &r), 1);
    EXPECT_EQ(std::string(r.isbn, 10), books[n].isbn);
    EXPECT_EQ(std::string(r.title, books[n].title.size()), books[n].title);
  }
}

TEST(BookFile, OffsetsPastBookNo133AreThirtyTwoBit) {
  // Records are 492 bytes long. 133 * 492 = 65436 still fits 16 bits, but 134 * 492 = 65928 does
  // not and would wrap to 392.
  EXPECT_EQ(db_book_offset(0), 0u);
  EXPECT_EQ(db_book_offset(133), 65436u);
  EXPECT_EQ(db_book_offset(134), 65928u);
  EXPECT_EQ(db_book_offset(200), 98400u);
  EXPECT_EQ(db_book_offset(65535), 65535u * 492u);

  std::vector<CatalogueBook> books;
  // 201 books, so that number 200 exists and its record lies beyond the 16-bit range.
  for (int n = 0; n < 201; ++n) books.push_back(testdisc::book(isbn_of(n), "BOOK " + std::to_string(n), {"AUTHOR"}));
  Disc disc(books);
  disc.open();
  for (BookNo n : {0, 133, 134, 200}) {
    BookRecord r;
    db_read_book(n, &r);
    EXPECT_EQ(std::string(r.isbn, 10), isbn_of(n));
  }
}

TEST(BookFile, ABookNoPastTheEndIsFatal1023) {
  Disc disc(testdisc::five_books());
  // Five books are numbered 0 to 4, so 5 is the first number past the end.
  EXPECT_FATAL(
      {
        disc.open();
        BookRecord r;
        db_read_book(5, &r);
      },
      1023);
}

TEST(SynopsisFile, TheRecordLocatesItsSynopsis) {
  Disc disc(testdisc::five_books());
  disc.open();
  BookRecord r;
  db_read_book(3, &r);
  uint16_t length = db_synopsis_length(r);
  // The stored length is 2 more than the text's own, here 16 for 14 characters, so the comparison
  // below takes the 2 off again.
  ASSERT_EQ(length, std::strlen("Every command.") + 2);
  char text[64];
  // The filler shows whether the byte right after the 16 read has been touched.
  std::memset(text, '#', sizeof text);
  EXPECT_EQ(db_read_synopsis(db_synopsis_offset(r), length, text), 1);
  EXPECT_EQ(std::string(text, length - 2), "Every command.");
  EXPECT_EQ(text[length], '#');  // no terminator added

  db_read_book(1, &r);
  // A book without a synopsis has length 0.
  EXPECT_EQ(db_synopsis_length(r), 0);
}

TEST(SynopsisFile, ASynopsisPastTheEndOfTheFileIsFatal1203) {
  Disc disc(testdisc::five_books());
  std::string synopses = disc.read("SYNOPSIS.DAT");
  // The book's record keeps the full length, so the read asks for bytes that are no longer there.
  disc.write("SYNOPSIS.DAT", synopses.substr(0, synopses.size() - 3));
  EXPECT_FATAL(
      {
        disc.open();
        BookRecord r;
        db_read_book(3, &r);
        char text[64];
        db_read_synopsis(db_synopsis_offset(r), db_synopsis_length(r), text);
      },
      1203);
}

TEST(CatalogueFiles, EachMissingFileHasItsOwnError) {
  const struct {
    const char* file;
    int error;
  } cases[] = {{"BOOK.DAT", 1021},   {"SYNOPSIS.DAT", 1201}, {"SURNAME.IND", 1031}, {"TITLE.IND", 1041},
               {"SERIES.IND", 1051}, {"SUBJECT.IND", 1061},  {"ISBN.IND", 1071},    {"AZ09.IND", 1010}};
  for (const auto& c : cases) {
    // A new disc for each round, so that exactly one file is missing.
    Disc disc(testdisc::five_books());
    std::filesystem::remove(disc.file(c.file));
    EXPECT_EXIT(
        {
          testsupport::report_fatal_on_stderr();
          disc.open();
        },
        ::testing::ExitedWithCode(1), "An error has occurred in Shelfdex:\n\n  fatal " + std::to_string(c.error) + "\n")
        << c.file;
  }
}

// A handle that cannot seek (a pipe) and one already closed, for each reader.
TEST(CatalogueFiles, EachFailedSeekHasItsOwnError) {
  // The table keeps the addresses of the handles, because their values are set only when the disc
  // is opened later.
  const struct {
    std::FILE** handle;
    void (*read)();
    int error;
    // clang-format off
  } cases[] = {
      {&BookFile, [] { BookRecord r; db_read_book(0, &r); }, 1022},
      {&BookFile, [] { const BookNo first = 0; db_book_years(&first, 1); }, 1022},
      {&SynopsisFile, [] { char text[4]; db_read_synopsis(0, 4, text); }, 1202},
      {&SurnameIndexFile, [] { db_read_index_block(INDEX_SURNAME, IndexBucket{0, 4}); }, 1032},
      {&TitleIndexFile, [] { db_read_index_block(INDEX_TITLE, IndexBucket{0, 4}); }, 1042},
      {&SeriesIndexFile, [] { db_read_index_block(INDEX_SERIES, IndexBucket{0, 4}); }, 1052},
      {&SubjectIndexFile, [] { db_read_index_block(INDEX_SUBJECT, IndexBucket{0, 4}); }, 1062},
      {&IsbnIndexFile, [] { db_read_index_block(INDEX_ISBN, IndexBucket{0, 4}); }, 1072},
  };
  // clang-format on
  Disc disc(testdisc::five_books());
  for (const auto& c : cases) {
    for (bool pipe_handle : {true, false}) {
      // The handle just opened is closed and set to null. In the pipe round it then becomes the
      // read end of a pipe, a valid stream on which seeking fails; both rounds must give the same
      // error.
      EXPECT_EXIT(
          {
            testsupport::report_fatal_on_stderr();
            disc.open();
            std::fclose(*c.handle);
            *c.handle = nullptr;
            int ends[2];
            if (pipe_handle && pipe(ends) == 0) *c.handle = fdopen(ends[0], "rb");
            c.read();
          },
          ::testing::ExitedWithCode(1), "\n  fatal " + std::to_string(c.error) + "\n")
          << c.error << (pipe_handle ? " on a pipe" : " on a closed handle");
    }
  }
}

// The years of all books come from one pass over BOOK.DAT from its start, counted by the
// length it was opened with: the stream in front of it here seeks only from the start.
TEST(BookYears, AllAreReadInOnePassOfTheRecordsTheFileWasOpenedWith) {
  Disc disc(testdisc::five_books());
  disc.open();
  long next = 0;  // where a pass that reads on goes on
  bool in_order = true;
  // Each read must begin where the one before ended, so a jump back or a gap clears in_order.
  testsupport::WatchedFile watch(BookFile, [&](long at, size_t got) {
    in_order = in_order && at == next;
    next = at + static_cast<long>(got);
  });
  const BookNo all[] = {0, 1, 2, 3, 4};
  BookYears years = db_book_years(all, 5);
  EXPECT_EQ(years.records, 5u);
  // Two digits for each book, in the order asked for: 92, 89, 00, 95, 90.
  EXPECT_EQ(std::string(years.fields, 10), "9289009590");
  EXPECT_TRUE(in_order);
  EXPECT_EQ(next, 5 * long{BOOK_RECORD_SIZE});
}

TEST(CatalogueFiles, CloseTwiceIsHarmless) {
  Disc disc(testdisc::five_books());
  disc.open();
  db_close_files();
  EXPECT_EQ(BookFile, nullptr);
  EXPECT_EQ(IsbnIndexFile, nullptr);
  // The handles are null by now, so this call must cope with having nothing to close.
  db_close_files();
}

}  // namespace
