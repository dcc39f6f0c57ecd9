// The kinds of query the benchmark times, each as a few hundred criteria records drawn
// from the catalogue's own books, as a user would type them.
#pragma once

#include <string>
#include <vector>

#include "search/criteria.h"

struct QueryKind {
  std::string name;
  std::string example;  // how one of them reads
  std::vector<SearchCriteria> queries;
};

// book_dat: the disc's BOOK.DAT; per_kind queries of each kind.
std::vector<QueryKind> query_kinds(const std::string& book_dat, size_t per_kind);
