// The benchmark's queries as a text file both search drivers read: a line per query,
// its kind's name, a tab, and the 155 bytes of its criteria record in hex.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "search/criteria.h"

struct QueryOfKind {
  std::string kind;
  SearchCriteria criteria;
};

template <typename Kinds>
void write_search_queries(std::ostream& out, const Kinds& kinds) {
  static const char kHex[] = "0123456789abcdef";
  for (const auto& k : kinds)
    for (const SearchCriteria& c : k.queries) {
      out << k.name << '\t';
      const auto* bytes = reinterpret_cast<const unsigned char*>(&c);
      for (size_t i = 0; i < sizeof c; ++i) out << kHex[bytes[i] >> 4] << kHex[bytes[i] & 15];
      out << '\n';
    }
}

inline std::vector<QueryOfKind> read_search_queries(std::istream& in) {
  std::vector<QueryOfKind> queries;
  std::string line;
  while (std::getline(in, line)) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos || line.size() - tab - 1 != 2 * sizeof(SearchCriteria)) continue;
    QueryOfKind q{line.substr(0, tab), {}};
    auto* bytes = reinterpret_cast<unsigned char*>(&q.criteria);
    for (size_t i = 0; i < sizeof q.criteria; ++i)
      bytes[i] = static_cast<unsigned char>(std::stoi(line.substr(tab + 1 + 2 * i, 2), nullptr, 16));
    queries.push_back(q);
  }
  return queries;
}
