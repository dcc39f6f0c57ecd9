// The search criteria record the search screen fills and the outcome of a search.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int SEARCH_AUTHOR_FIELDS = 3;
constexpr int SEARCH_AUTHOR_WIDTH = 15;
constexpr int SEARCH_TITLE_WIDTH = 47;
constexpr int SEARCH_SERIES_WIDTH = 47;

// 155 CP437 characters, every field space-padded, no terminators; texts upper case.
struct SearchCriteria {
  char isbn[10];
  char title[SEARCH_TITLE_WIDTH];
  char author[SEARCH_AUTHOR_FIELDS][SEARCH_AUTHOR_WIDTH];  // a surname, optionally ending in *
  char since_year[2];                                      // books of that year of the disc's window or later
  char subject[4];
  char series[SEARCH_SERIES_WIDTH];
};
static_assert(sizeof(SearchCriteria) == 155);
static_assert(offsetof(SearchCriteria, title) == 10);
static_assert(offsetof(SearchCriteria, author) == 57);
static_assert(offsetof(SearchCriteria, since_year) == 102);
static_assert(offsetof(SearchCriteria, subject) == 104);
static_assert(offsetof(SearchCriteria, series) == 108);

// The program's one criteria record; the main menu blanks it, the search screen fills it.
extern SearchCriteria Criteria;

// Sets every field of the record to spaces.
void search_clear_criteria(SearchCriteria* criteria);

// The outcome of a search. The numbers are fixed: the disc tool's search prints them.
enum class SearchOutcome : int16_t {
  FOUND = 0,
  NOTHING_FOUND = 1,
  NO_CRITERION = 2,
  BAD_ISBN = 3,
  BAD_YEAR = 4,
};
