// SQLite holding the same keys as a disc's indexes, answering the same criteria: an FTS5
// table with one row a book (rowid = BookNo), a column each for its surname, title and
// series keys and its subject code; the years and the ISBNs in ordinary tables, the ISBNs
// with a B-tree index.
#pragma once

#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/book_record.h"
#include "search/criteria.h"

class FtsBaseline {
 public:
  explicit FtsBaseline(const std::string& book_dat);
  ~FtsBaseline();
  FtsBaseline(const FtsBaseline&) = delete;
  FtsBaseline& operator=(const FtsBaseline&) = delete;

  // The query for a criteria record, made with the search's own keyword rules: an ISBN, or
  // an FTS5 expression joining every key by AND and the year to filter by.
  struct Query {
    std::string isbn, match, since;
  };
  Query query_for(const SearchCriteria& c) const;

  // The books found, in rowid order.
  std::vector<BookNo> run(const Query& q);

 private:
  void exec(const char* sql);
  sqlite3_stmt* prepare(const char* sql);
  std::vector<BookNo> rows(sqlite3_stmt* s);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* by_isbn_ = nullptr;
  sqlite3_stmt* by_match_ = nullptr;
  sqlite3_stmt* by_match_since_ = nullptr;
  std::set<std::string> series_keys_;  // a plain series word finds its first entry only
};
