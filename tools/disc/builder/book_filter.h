// What a build keeps of a feed larger than a disc: books of some publishers, imprints,
// subjects or years, and a clear stop when more pass than a disc holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalogue_writer.h"
#include "packed_books.h"

struct BookFilter {
  std::vector<std::string> publishers, imprints;  // CP437; a book passes when its name holds one of them
  std::vector<std::string> subjects;              // 4-character codes
  long since = 0, until = 0;                      // publication years; 0 = no bound

  bool any() const { return !publishers.empty() || !imprints.empty() || !subjects.empty() || since || until; }
  bool pass(const CatalogueBook& book) const;
};

// The books that pass, in feed order; stops the import when more pass than a disc holds.
class FilteredBooks : public BookSink {
 public:
  FilteredBooks(const BookFilter& filter, BuildReport& report, std::size_t limit = 65536)
      : filter_(filter), report_(report), limit_(limit) {}
  bool add(CatalogueBook&& book) override;
  PackedBooks books;

 private:
  const BookFilter& filter_;
  BuildReport& report_;
  std::size_t limit_;
};

// The full year of a feed's year text ("1994", "2008"), or 0 when it gives none. Two
// digits are read as 19yy here (the base is not chosen yet).
long book_year(const std::string& year);

// The year base for the books: 1900 (the design) when no year passes 1999, otherwise the
// base whose window of 99 years ends at the latest year given. A year past this_year + 2
// is a slip in the feed, not a book to come: it does not move the window, and each is
// reported with its place.
uint16_t choose_year_base(const CatalogueBooks& books, long this_year, BuildReport& report);
inline uint16_t choose_year_base(const std::vector<CatalogueBook>& books, long this_year, BuildReport& report) {
  return choose_year_base(CatalogueBooksOfList(books), this_year, report);
}
long build_this_year();
