#include "search/result_lists.h"

#include <cstdlib>
#include <cstring>

#include "catalogue/index_directory.h"
#include "base/fatal_error.h"
#include "util/strings.h"

ResultList SearchResult{};
WorkingList SearchWork{};

namespace {

// Membership of one list, one bit per BookNo, so that combining lists is linear; the
// bits set are cleared again after each use.
class BookSet {
 public:
  void add(const BookNo* list, uint16_t n) {
    for (uint16_t i = 0; i < n; ++i) bits_[list[i] >> 6] |= uint64_t{1} << (list[i] & 63);
  }
  bool has(BookNo b) const { return (bits_[b >> 6] >> (b & 63)) & 1; }
  void remove(const BookNo* list, uint16_t n) {
    for (uint16_t i = 0; i < n; ++i) bits_[list[i] >> 6] = 0;
  }

 private:
  uint64_t bits_[65536 / 64] = {};
};

BookSet members;

void release_lists() {
  search_result_clear();
  search_work_clear();
}

BookNo* copy_of(const BookNo* list, uint16_t n, uint32_t room) {
  db_release_search_lists = release_lists;
  auto* block = static_cast<BookNo*>(std::calloc(room, sizeof(BookNo)));
  if (!block) app_fatal_error(kNoMemory);
  std::memcpy(block, list, n * sizeof(BookNo));
  return block;
}

}  // namespace

void search_result_clear() {
  util_free(&SearchResult.books);
  SearchResult.count = 0;
  SearchResult.started = 0;
}

void search_work_clear() {
  util_free(&SearchWork.books);
  SearchWork.count = 0;
}

void search_result_set(const BookNo* list, uint16_t n) {
  search_result_clear();
  if (n > 0) SearchResult.books = copy_of(list, n, n);
  SearchResult.count = n;
  SearchResult.started = 1;
}

void search_work_set(const BookNo* list, uint16_t n) {
  search_work_clear();
  if (n > 0) SearchWork.books = copy_of(list, n, n);
  SearchWork.count = n;
}

void search_work_union(const BookNo* list, uint16_t n) {
  if (SearchWork.count == 0) {
    search_work_set(list, n);
    return;
  }
  uint32_t room = uint32_t{SearchWork.count} + n;
  BookNo* block = copy_of(SearchWork.books, SearchWork.count, room);
  uint32_t used = SearchWork.count;
  members.add(SearchWork.books, SearchWork.count);
  // The count is 16-bit: a list can hold no more than 65535 books.
  for (uint16_t i = 0; i < n && used < 65535; ++i)
    if (!members.has(list[i])) block[used++] = list[i];
  members.remove(SearchWork.books, SearchWork.count);
  util_free(&SearchWork.books);
  SearchWork.books = block;
  SearchWork.count = static_cast<uint16_t>(used);
}

void search_result_take_work() { search_result_set(SearchWork.books, SearchWork.count); }

void search_result_intersect_work() {
  if (SearchWork.count == 0) {
    SearchResult.count = 0;
    return;
  }
  members.add(SearchWork.books, SearchWork.count);
  uint16_t kept = 0;
  for (uint16_t i = 0; i < SearchResult.count; ++i)
    if (members.has(SearchResult.books[i])) SearchResult.books[kept++] = SearchResult.books[i];
  members.remove(SearchWork.books, SearchWork.count);
  SearchResult.count = kept;
}
