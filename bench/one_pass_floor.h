// What a query cannot cost less than once its buckets are in memory: each key's postings
// walked once (a test-and-set-append pass for the first key, a mark pass and a filter of
// the result for each later one), the years tested inline from an array. The postings of
// each key are found before the clock starts; nothing is allocated while it runs. An
// ISBN's postings are its entry of the ISBN index, whose book the floor reads from the
// bucket's bytes. The result is search_run's list on discs whose entries hold each book
// once.
#pragma once

#include <string>
#include <vector>

#include "catalogue/book_record.h"
#include "search/criteria.h"

class OnePassFloor {
 public:
  // book_dat: the disc's BOOK.DAT, whose years the floor holds as an array; isbn_ind:
  // its ISBN.IND.
  OnePassFloor(const std::string& book_dat, std::string isbn_ind);

  // The postings of one query's keys, found in the kept buckets of the open disc.
  struct Plan {
    struct Postings {
      const unsigned char* books;
      uint16_t count;
    };
    std::vector<std::vector<Postings>> keys;    // a key's entries, in bucket order
    const unsigned char* isbn_entry = nullptr;  // in the ISBN index's bytes
    bool isbn = false, by_year = false;
    char since[2] = {};
  };
  Plan plan(const SearchCriteria& c) const;

  // Runs the plan; returns the number of books found, the list in books().
  size_t run(const Plan& p);
  std::vector<BookNo> books() const { return {result_, result_ + count_}; }

 private:
  std::vector<unsigned char> years_;  // two a book
  std::string isbn_ind_;
  std::vector<uint64_t> seen_, marks_;
  BookNo result_[65536];
  size_t count_ = 0;
};
