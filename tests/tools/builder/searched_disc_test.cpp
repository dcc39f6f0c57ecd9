// A disc the builder made from real feeds, searched with the program's own search by what
// a reader would type: the importers' names, titles and series must be found.
#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "catalogue_writer.h"
#include "csv_import.h"
#include "onix_import.h"
#include "platform/machine.h"
#include "search/result_lists.h"
#include "search/search.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Fills a fixed-width field the way the search expects typed input: blank padded, with no
// terminating zero, and cut at width where the text is longer.
void put(char* field, std::size_t width, const std::string& text) {
  std::memset(field, ' ', width);
  std::memcpy(field, text.data(), std::min(width, text.size()));
}

// Writes a disc, opens it through the program's own catalogue code and searches it. Those
// functions take no handle, so the open disc is state of the whole process, and two of these
// objects must not live at once.
class SearchedDisc {
 public:
  SearchedDisc(const std::vector<CatalogueBook>& books, const std::vector<CatalogueSubject>& subjects) {
    BuildReport report;
    ok_ = build_write_catalogue(dir_ / "disc", books, subjects, report);
    // An EXPECT, because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(ok_) << report.error;
    books_ = books;
    // The directory has to be set before the files are opened, and the files opened before the
    // index directory is loaded from them.
    platform::set_data_directory((dir_ / "disc").string());
    db_open_files();
    db_load_index_directory();
  }
  // Undoes the set-up in reverse. The temporary directory is a member, so it goes after this body
  // has run, when the files in it are closed.
  ~SearchedDisc() {
    search_free_lists();
    db_free_index_memory();
    db_close_files();
    platform::set_data_directory("");
  }

  // The ISBNs of the books found by one author, title or series as typed.
  std::vector<std::string> find(const std::string& author, const std::string& title, const std::string& series) {
    SearchCriteria c;
    search_clear_criteria(&c);
    put(c.author[0], sizeof c.author[0], author);
    put(c.title, sizeof c.title, title);
    put(c.series, sizeof c.series, series);
    // Set by the search and not freed here. The destructor releases the lists.
    BookNo* list = nullptr;
    uint16_t count = 0;
    auto outcome = static_cast<SearchOutcome>(-1);  // search_run must set it
    search_run(&c, &list, &count, &outcome);
    std::vector<std::string> isbns;
    // Book numbers count from 0 in the order the books were given to the writer, so they index
    // books_ directly. The list is read only when the outcome is FOUND.
    for (uint16_t i = 0; outcome == SearchOutcome::FOUND && i < count; ++i) isbns.push_back(books_[list[i]].isbn);
    return isbns;
  }

 private:
  testsupport::TempDir dir_;
  bool ok_ = false;
  std::vector<CatalogueBook> books_;
};

// For searches over a large feed, where other books may match as well and the full result is not
// fixed.
bool holds(const std::vector<std::string>& v, const std::string& isbn) {
  return std::find(v.begin(), v.end(), isbn) != v.end();
}

TEST(SearchedDisc, GoodbooksBooksAreFoundByAuthorTitleAndSeries) {
  fs::path feed = testsupport::realdata_dir() / "goodbooks10k" / "books.csv";
  if (testsupport::realdata_dir().empty() || !fs::exists(feed)) GTEST_SKIP() << "the goodbooks CSV is not here";
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
  BuildReport report;
  ASSERT_TRUE(import_goodbooks_csv(testsupport::read_file(feed), "books.csv", books, subjects, report));
  SearchedDisc disc(books, subjects);
  EXPECT_TRUE(holds(disc.find("ROWLING", "", ""), "0439554934"));
  // GrandPré, written GRANDPRÉ with code page 437's É, is keyed and found as GRANDPRE.
  EXPECT_TRUE(holds(disc.find("GRANDPRE", "", ""), "0439554934"));
  // A trailing asterisk finds every name that begins so. Here it stops just before the accented
  // letter.
  EXPECT_TRUE(holds(disc.find("GRANDPR*", "", ""), "0439554934"));
  EXPECT_TRUE(holds(disc.find("", "HUNGER GAMES", ""), "0439023483"));
  EXPECT_TRUE(holds(disc.find("COLLINS", "", "HUNGER"), "0439023483"));
  EXPECT_TRUE(holds(disc.find("LE GUIN", "WIZARD", "EARTHSEA"), "0553383043"));  // a prefix kept with its name
  EXPECT_TRUE(holds(disc.find("TOLKIEN", "HOBBIT", ""), "0618260307"));          // J.R.R. Tolkien
  // A lower bound, as the feed may hold more books under that series than the seven expected.
  EXPECT_GE(disc.find("", "", "HARRY POTTER").size(), 7u);
}

TEST(SearchedDisc, OnixBooksAreFoundByTheirContributorsKeyNames) {
  fs::path feed = testsupport::realdata_dir() / "onix21-yob" / "jul.xml";
  if (testsupport::realdata_dir().empty() || !fs::exists(feed)) GTEST_SKIP() << "the ONIX 2.1 feed is not here";
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
  BuildReport report;
  ASSERT_TRUE(import_onix(testsupport::read_file(feed), "jul.xml", books, subjects, report));
  SearchedDisc disc(books, subjects);
  EXPECT_TRUE(holds(disc.find("MORTON", "FORGOTTEN GARDEN", ""), "1741149983"));
}

// The texts are in code page 437, where 0x81 is ü, 0x9A is Ü and 0x90 is É. Just two books are on
// the disc, so the whole result is compared and a wrong extra match fails too.
TEST(SearchedDisc, AccentedNamesAndWordsAreFoundInPlainLetters) {
  CatalogueBook perfume, club;
  perfume.isbn = "0140120831", perfume.title = "Das Parf\x81m", perfume.authors = {"S\x9ASKIND P."};
  club.isbn = "0156029812", club.title = "El club Dumas", club.authors = {"P\x90REZ-REVERTE A."};
  perfume.subject = club.subject = "FICT";
  SearchedDisc disc({perfume, club}, {{"FICT", "Fiction"}});
  EXPECT_EQ(disc.find("SUSKIND", "", ""), std::vector<std::string>{"0140120831"});
  EXPECT_EQ(disc.find("SUS*", "PARFUM", ""), std::vector<std::string>{"0140120831"});
  EXPECT_EQ(disc.find("PEREZ-REVERTE", "DUMAS", ""), std::vector<std::string>{"0156029812"});
  EXPECT_EQ(disc.find("P\x90REZ-REVERTE", "", ""), std::vector<std::string>{"0156029812"});  // typed with É
}

}  // namespace
