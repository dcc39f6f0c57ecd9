// The order of the subject list's exchange sort, found in n log n.
//
// The sort as designed: for i from 0 to n - 2, for j from n - 1 down to i + 1, exchange
// entries i and j when name i is greater than name j. Names end ascending; what this
// computes in addition is where it leaves entries of equal names, which a plain sort by
// name would place otherwise.
#pragma once

#include <cstdint>
#include <vector>

// Entry k of the sorted list is entry order[k] of names (n terminated texts).
std::vector<uint16_t> settings_exchange_sort_order(const char* const* names, uint16_t n);
