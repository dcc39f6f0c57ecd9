// One search: validation of the criteria record, the lookups of every criterion joined
// by AND, and the year filter.
#pragma once

#include <cstdint>

#include "catalogue/book_record.h"
#include "search/criteria.h"

// Runs the search of criteria. On SearchOutcome::FOUND *list and *count describe the result,
// which stays valid until the next search_run or until the catalogue's kept buckets are
// let go (the files or the index directory read again, or the index memory freed), since
// the list of a search of one key is that key's kept books; on any other outcome *count
// is 0 and *list is not set.
void search_run(const SearchCriteria* criteria, BookNo** list, uint16_t* count, SearchOutcome* outcome);
