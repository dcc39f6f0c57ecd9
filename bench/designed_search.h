// The search as it was designed, for comparison: each key reads its whole bucket and scans
// it, lists are joined with membership found by a linear scan of the other list (so a
// join costs the product of the lengths), and the year filter reads every remaining
// book's record. Criteria must be valid; the result is the list search_run gives.
#pragma once

#include <vector>

#include "catalogue/book_record.h"
#include "search/criteria.h"

std::vector<BookNo> designed_search(const SearchCriteria& c);
