#include "search/result_lists.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/fatal_error.h"
#include "util/strings.h"

ResultList SearchResult{};
WorkingList SearchWork{};

namespace {

// The books the working list holds, kept in step with the list so that a union or an
// intersection costs only the entries it reads. Each union stamps the books it appends
// with a number of its own; the list holds the books stamped since it was last cleared,
// so that clearing is a new starting number rather than a pass over the list, and a book
// a union meets twice (stamped by that same union) is appended twice, as the union rule
// tests only against the list as it was before the call.
class BookStamps {
 public:
  bool has(BookNo b) const { return stamps_[b] >= first_; }
  // Appends the count books read by book_at that the list lacked before, in their order,
  // to `to` from `used`; returns the new count, at most `limit`.
  template <typename BookAt>
  uint32_t append_new(BookAt book_at, uint32_t count, BookNo* to, uint32_t used, uint32_t limit) {
    uint16_t now = next_stamp(to, used);
    for (uint32_t i = 0; i < count && used < limit; ++i) {
      BookNo b = book_at(i);
      uint16_t s = stamps_[b];
      bool fresh = s < first_ || s == now;
      to[used] = b;
      stamps_[b] = fresh ? now : s;
      used += fresh;
    }
    return used;
  }
  // Marks the n books of list, the whole list, as held.
  void stamp(const BookNo* list, uint32_t n) {
    uint16_t now = next_stamp(list, 0);
    for (uint32_t i = 0; i < n; ++i) stamps_[list[i]] = now;
  }
  void clear() {
    if (last_ == kLastStamp) {
      restart();
    } else {
      first_ = static_cast<uint16_t>(last_ + 1);
    }
  }

 private:
  static constexpr uint16_t kLastStamp = 0xFFFF;
  // The stamp of the next union; when the numbers run out, the list's books are stamped
  // anew from the start.
  uint16_t next_stamp(const BookNo* list, uint32_t n) {
    if (last_ == kLastStamp) {
      restart();
      for (uint32_t i = 0; i < n; ++i) stamps_[list[i]] = 1;
      last_ = 1;
    }
    return ++last_;
  }
  void restart() {
    std::memset(stamps_, 0, sizeof stamps_);
    first_ = 1;
    last_ = 0;
  }

  uint16_t stamps_[65536] = {};
  uint16_t first_ = 1;  // the first stamp of the list as it stands
  uint16_t last_ = 0;   // the last stamp given
};

BookStamps work_members;
constexpr uint32_t kMaxBooks = 65535;  // the counts are 16-bit

// Every list block holds the most books a list can: a search then allocates nothing once
// its first blocks are made, as the blocks a list gives up wait here for the next list.
// Two lists are in use at a time, so two blocks at most wait.
BookNo* spare_blocks[2] = {};

// The first blocks' allocation and a third block's freeing stand apart, so that the
// usual exchange with a waiting block costs a search no call.
[[gnu::noinline]] BookNo* new_block() {
  auto* block = static_cast<BookNo*>(std::malloc(kMaxBooks * sizeof(BookNo)));
  if (!block) app_fatal_error(kNoMemory);
  return block;
}

BookNo* take_block() {
  for (BookNo*& spare : spare_blocks)
    if (spare) return std::exchange(spare, nullptr);
  return new_block();
}

[[gnu::noinline]] void free_block(BookNo** block) { util_free(block); }

void give_back(BookNo** block) {
  if (!*block) return;
  for (BookNo*& spare : spare_blocks)
    if (!spare) {
      spare = std::exchange(*block, nullptr);
      return;
    }
  free_block(block);
}

BookNo* copy_of(const BookNo* list, uint16_t n) {
  BookNo* block = take_block();
  std::memcpy(block, list, n * sizeof(BookNo));
  return block;
}

// A union into an empty list appends every book, so it only copies them (or, for a kept
// list, takes the list itself); the list is stamped when a later union or an
// intersection first asks what it holds, which the list of a first key that becomes the
// result never does.
bool work_unstamped = false;
// Whether a list's books are a kept list rather than a block of its own. A kept working
// list is never empty: it is let go or moved on as it is emptied.
bool work_kept = false, result_kept = false;

void stamp_work() {
  if (!work_unstamped) return;
  work_members.stamp(SearchWork.books, SearchWork.count);
  work_unstamped = false;
}

// The working list's books in a block of its own, copied there from a kept list.
void own_work_block() {
  if (!work_kept) return;
  BookNo* block = copy_of(SearchWork.books, SearchWork.count);
  SearchWork.books = block;
  work_kept = false;
}

// The n books read by book_at that the non-empty working list lacks, appended. Apart from
// the union into an empty list, which then saves no registers for this loop.
template <typename BookAt>
[[gnu::noinline]] void append_books(BookAt book_at, uint16_t n) {
  own_work_block();
  stamp_work();
  SearchWork.count =
      static_cast<uint16_t>(work_members.append_new(book_at, n, SearchWork.books, SearchWork.count, kMaxBooks));
}

// fill() puts the n books into the empty list.
template <typename BookAt, typename Fill>
void union_books(BookAt book_at, Fill fill, uint16_t n) {
  if (n == 0) return;
  if (SearchWork.count == 0) {
    fill();
    SearchWork.count = n;
    work_unstamped = true;
    return;
  }
  append_books(book_at, n);
}

// The working list empty, its block kept where it is (given back or moved on).
void forget_work_books() {
  SearchWork.count = 0;
  work_members.clear();
  work_unstamped = false;
}

// A list's books given up: a block given back, a kept list only let go.
void let_go(BookNo** books, bool& kept) {
  if (kept) {
    *books = nullptr;
    kept = false;
    return;
  }
  give_back(books);
}

}  // namespace

void search_result_release() { let_go(&SearchResult.books, result_kept); }

void search_work_release() {
  let_go(&SearchWork.books, work_kept);
  forget_work_books();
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
  for (BookNo*& spare : spare_blocks) util_free(&spare);
}

void search_work_union(const BookNo* list, uint16_t n) {
  union_books([list](uint32_t i) { return list[i]; },
              [list, n] {
                if (!SearchWork.books) SearchWork.books = take_block();
                std::memcpy(SearchWork.books, list, n * sizeof(BookNo));
              },
              n);
}

void search_work_union_kept(const BookNo* list, uint16_t n) {
  union_books([list](uint32_t i) { return list[i]; },
              [list] {
                give_back(&SearchWork.books);
                SearchWork.books = const_cast<BookNo*>(list);  // never written while kept
                work_kept = true;
              },
              n);
}

void search_result_take_work() { search_result_set(SearchWork.books, SearchWork.count); }

void search_result_move_work() {
  search_result_clear();
  SearchResult.books = SearchWork.books;
  SearchResult.count = SearchWork.count;
  SearchResult.started = 1;
  result_kept = work_kept;
  SearchWork.books = nullptr;
  work_kept = false;
  forget_work_books();
}

BookNo* search_result_keeping_block() { return result_kept ? take_block() : SearchResult.books; }

void search_result_kept(BookNo* block, uint16_t n) {
  SearchResult.books = block;
  SearchResult.count = n;
  result_kept = false;
}

void search_result_intersect_work() {
  if (SearchWork.count == 0) {
    SearchResult.count = 0;
    return;
  }
  stamp_work();
  search_result_keep([](BookNo b) { return work_members.has(b); });
}
