#include "search/result_lists.h"

#include <cstdlib>
#include <cstring>

#include "catalogue/index_directory.h"
#include "base/fatal_error.h"
#include "util/strings.h"

ResultList SearchResult{};
WorkingList SearchWork{};

namespace {

// The books the working list holds, one bit per BookNo, kept in step with the list so
// that a union or an intersection costs only the entries it reads.
class BookSet {
 public:
  void add(const BookNo* list, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) bits_[list[i] >> 6] |= uint64_t{1} << (list[i] & 63);
  }
  bool has(BookNo b) const { return (bits_[b >> 6] >> (b & 63)) & 1; }
  // Clears the words of the books of list, which are all the set holds.
  void remove(const BookNo* list, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) bits_[list[i] >> 6] = 0;
  }

 private:
  uint64_t bits_[65536 / 64] = {};
};

BookSet work_members;
uint32_t work_room = 0;  // entries the working block can hold

BookNo* allocate(uint32_t room) {
  auto* block = static_cast<BookNo*>(std::calloc(room, sizeof(BookNo)));
  if (!block) app_fatal_error(kNoMemory);
  return block;
}

BookNo* copy_of(const BookNo* list, uint16_t n) {
  BookNo* block = allocate(n);
  std::memcpy(block, list, n * sizeof(BookNo));
  return block;
}

// Makes room for `wanted` entries in the working block, at least doubling it, so that
// the appends of one lookup copy the list only a few times.
void reserve_work(uint32_t wanted) {
  if (wanted <= work_room) return;
  uint32_t room = work_room * 2 > wanted ? work_room * 2 : wanted;
  if (room > 65535) room = 65535;
  BookNo* block = allocate(room);
  if (SearchWork.count > 0) std::memcpy(block, SearchWork.books, SearchWork.count * sizeof(BookNo));
  util_free(&SearchWork.books);
  SearchWork.books = block;
  work_room = room;
}

}  // namespace

void search_result_clear() {
  util_free(&SearchResult.books);
  SearchResult.count = 0;
  SearchResult.started = 0;
}

void search_work_clear() {
  work_members.remove(SearchWork.books, SearchWork.count);
  util_free(&SearchWork.books);
  SearchWork.count = 0;
  work_room = 0;
}

void search_result_set(const BookNo* list, uint16_t n) {
  search_result_clear();
  if (n > 0) SearchResult.books = copy_of(list, n);
  SearchResult.count = n;
  SearchResult.started = 1;
}

void search_work_set(const BookNo* list, uint16_t n) {
  search_work_clear();
  search_work_union(list, n);
}

void search_free_lists() {
  search_result_clear();
  search_work_clear();
}

void search_work_union(const BookNo* list, uint16_t n) {
  if (n == 0) return;
  // The count is 16-bit: a list can hold no more than 65535 books.
  reserve_work(uint32_t{SearchWork.count} + n);
  uint32_t used = SearchWork.count;
  // Tested against the old list only: duplicates within list are all appended.
  for (uint16_t i = 0; i < n && used < 65535; ++i)
    if (!work_members.has(list[i])) SearchWork.books[used++] = list[i];
  work_members.add(SearchWork.books + SearchWork.count, used - SearchWork.count);
  SearchWork.count = static_cast<uint16_t>(used);
}

void search_result_take_work() { search_result_set(SearchWork.books, SearchWork.count); }

void search_result_intersect_work() {
  if (SearchWork.count == 0) {
    SearchResult.count = 0;
    return;
  }
  uint16_t kept = 0;
  for (uint16_t i = 0; i < SearchResult.count; ++i)
    if (work_members.has(SearchResult.books[i])) SearchResult.books[kept++] = SearchResult.books[i];
  SearchResult.count = kept;
}
