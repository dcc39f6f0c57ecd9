// The search module's two lists: the result of the search so far and the books of the
// key being looked up. Both start empty with null blocks.
#pragma once

#include <cstdint>

#include "catalogue/book_record.h"

struct ResultList {
  BookNo* books;  // one heap block, a kept list (search_work_union_kept), or null
  uint16_t count;
  uint8_t started;  // a key has contributed; until then the list is not yet restricted
};

struct WorkingList {
  BookNo* books;
  uint16_t count;
};

extern ResultList SearchResult;
extern WorkingList SearchWork;

// The result's block given back; search_result_clear's work when it has one.
void search_result_release();
inline void search_result_clear() {
  if (SearchResult.books) search_result_release();
  SearchResult.count = 0;
  SearchResult.started = 0;
}
// The working list's block given back and the list emptied; search_work_clear's work.
void search_work_release();
// Without a block the working list holds no book, which is how the lookups mostly find
// it: the test is made where they call.
inline void search_work_clear() {
  if (SearchWork.books) search_work_release();
}
// Both lists freed, their pointers cleared; a second call does nothing. Shut-down calls
// it beside db_free_index_memory, which frees the catalogue's own blocks.
void search_free_lists();
// Replaces the result by a copy of the n books and marks it started (also when n is 0).
void search_result_set(const BookNo* list, uint16_t n);
void search_work_set(const BookNo* list, uint16_t n);
// Appends to the working list, in their order, the books of list that the working list
// did not hold before the call.
void search_work_union(const BookNo* list, uint16_t n);
// The same for a list that stays as it is while the kept buckets do (a kept bucket's
// books): an empty working list becomes that list itself, not a copy, and is given a
// block of its own only when a later union or filter changes it.
void search_work_union_kept(const BookNo* list, uint16_t n);
void search_result_take_work();
// As search_result_take_work, but the result takes the working list's block instead of
// a copy and the working list is left empty.
void search_result_move_work();
// Keeps, in order, the result's books that the working list holds; none when it is empty.
void search_result_intersect_work();

// The block a filter of the result writes the books it keeps into: the result's own, or
// a fresh one for a result that is still a kept list. The result is unchanged until
// search_result_kept makes the n books there the result.
BookNo* search_result_keeping_block();
void search_result_kept(BookNo* block, uint16_t n);
// The result's books closed up, in order, to those for which keep(book) holds.
template <typename Keep>
void search_result_keep(Keep keep) {
  const BookNo* from = SearchResult.books;
  const uint16_t count = SearchResult.count;
  if (count == 0) return;
  BookNo* to = search_result_keeping_block();
  uint16_t kept = 0;
  for (uint16_t i = 0; i < count; ++i) {
    const BookNo b = from[i];
    to[kept] = b;
    kept = static_cast<uint16_t>(kept + keep(b));
  }
  search_result_kept(to, kept);
}
