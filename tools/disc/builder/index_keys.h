// The index keys of one book record, made by the search's own keyword routines so that
// what a search makes from a typed field is what the index holds.
#pragma once

#include <string>
#include <vector>

struct BookKeys {
  std::vector<std::string> surnames;      // one per author slot that gives a key
  std::vector<std::string> title_words;   // without stop words
  std::vector<std::string> series_words;  // without stop words and SERIES
};

// rec is a full 492-byte record; each list holds a key once.
BookKeys book_index_keys(const char* rec);
// The same into keys, whose lists and strings are reused: one book after another.
void book_index_keys(const char* rec, BookKeys& keys);
