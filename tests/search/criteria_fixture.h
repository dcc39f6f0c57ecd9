// Criteria records as the search screen leaves them: fields space-padded, cut to width.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "search/criteria.h"

namespace testsearch {

// Cuts text longer than width and pads shorter text with spaces. No NUL is written, so the field
// is not a C string.
inline void put(char* field, size_t width, const std::string& text) {
  std::memset(field, ' ', width);
  std::memcpy(field, text.data(), text.size() < width ? text.size() : width);
}

struct Fields {
  std::string isbn{}, title{};
  std::vector<std::string> authors{};
  std::string subject{}, series{}, year{};
};

inline SearchCriteria criteria(const Fields& f) {
  SearchCriteria c;
  search_clear_criteria(&c);
  put(c.isbn, sizeof c.isbn, f.isbn);
  put(c.title, sizeof c.title, f.title);
  // An empty string still fills its slot with spaces, so {"JONES", "", "SMITH"} leaves the middle
  // author blank; a fourth author is dropped.
  for (size_t i = 0; i < f.authors.size() && i < 3; ++i) put(c.author[i], sizeof c.author[i], f.authors[i]);
  put(c.since_year, sizeof c.since_year, f.year);
  put(c.subject, sizeof c.subject, f.subject);
  put(c.series, sizeof c.series, f.series);
  return c;
}

}  // namespace testsearch
