/*
 * Holds the search criteria and blanks them in a single fill.
 */
#include "search/criteria.h"

#include <cstring>

// Starts as zero bytes, not spaces, until search_clear_criteria runs.
SearchCriteria Criteria;

void search_clear_criteria(SearchCriteria* criteria) { std::memset(criteria, ' ', sizeof *criteria); }
