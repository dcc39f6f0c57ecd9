// What the catalogue keeps from its files (the years, the index buckets) belongs to the
// files and the directory it was read from: a disc opened after another, or a directory
// read again, is answered from its own files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/book_years.h"
#include "catalogue/index_cache.h"
#include "catalogue/test_disc.h"

namespace {

using testdisc::book;
using testdisc::Disc;

// One book a disc: the same place in every bucket, different contents.
std::vector<CatalogueBook> disc_of(const char* isbn, const char* title, const char* year) {
  return {book(isbn, title, {"SMITH J"}, year, "COMP")};
}

std::string year_of_first_book() {
  const BookNo first = 0;
  return std::string(db_book_years(&first, 1).fields, 2);
}
std::string first_title_key() {
  const KeywordBucketView* view = db_keyword_bucket_view(INDEX_TITLE, db_keyword_bucket('W'));
  if (!view || view->entries.empty()) return "";
  return std::string(view->entries[0].key, view->entries[0].key_length);
}
std::string isbn_found(const char* isbn) { return std::to_string(db_isbn_book(isbn)); }
std::string subject_count() {
  const BookNo* books = nullptr;
  return std::to_string(db_subject_books(db_find_subject("COMP"), &books));
}

TEST(KeptReads, ADiscOpenedAfterAnotherIsReadAfresh) {
  const struct {
    const char* what;
    std::function<std::string()> read;
    std::string first, second;
  } cases[] = {
      {"year", year_of_first_book, "92", "88"},
      {"years read ahead",
       [] {
         db_read_years_ahead();
         return year_of_first_book();
       },
       "92", "88"},
      {"title bucket", first_title_key, "WINDOWS", "WALLS"},
      {"ISBN bucket", [] { return isbn_found("0000000011"); }, "0", "-1"},
  };
  for (const auto& c : cases) {
    {
      Disc disc(disc_of("0000000011", "WINDOWS", "1992"));
      disc.open();
      EXPECT_EQ(c.read(), c.first) << c.what;
    }
    Disc disc(disc_of("0000000116", "WALLS", "1988"));
    disc.open();
    EXPECT_EQ(c.read(), c.second) << c.what;
  }
}

TEST(KeptReads, ADirectoryReadAgainDropsTheBucketsOfTheOldOne) {
  Disc disc({book("0000000011", "WINDOWS", {"SMITH J"}, "1992", "COMP"),
             book("0000000020", "WALLS", {"SMITH J"}, "1988", "LAW "),
             book("0000000039", "WEEDS", {"SMITH J"}, "1990", "LAW ")});
  disc.open();
  EXPECT_EQ(subject_count(), "1");
  // The directory again, its COMP entry now placed on the block of LAW.
  std::string directory = disc.read("AZ09.IND");
  char* comp = directory.data() + DIRECTORY_FIXED_BYTES - ISBN_BUCKET_COUNT * sizeof(DirectoryBucketEntry);
  ASSERT_EQ(std::string(comp, 4), "COMP");
  std::memcpy(comp + 4, comp + sizeof(DirectorySubjectEntry) + 4, 6);
  disc.write("AZ09.IND", directory);
  db_load_index_directory();
  EXPECT_EQ(subject_count(), "2");
}

}  // namespace
