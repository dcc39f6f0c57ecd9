#include "search/lookups.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/index_cache.h"
#include "catalogue/index_directory.h"
#include "search/result_lists.h"

namespace {

enum class PlainMatch { Exact, ExactOrPlural };

struct KeywordRule {
  IndexKind kind;
  PlainMatch plain;
  bool stop_after_plain;
};

void add_range(const KeywordBucketView& view, KeyRange r, std::vector<uint16_t>& found) {
  found.insert(found.end(), view.by_key.begin() + static_cast<std::ptrdiff_t>(r.first),
               view.by_key.begin() + static_cast<std::ptrdiff_t>(r.last));
}

// The entries a scan of the bucket in order would match, by their number in the bucket:
// every key the wildcard begins; the key, and with the plural rule the key with an S
// added; only the first of them when a plain match stops the scan.
const std::vector<uint16_t>& matching_entries(const KeywordBucketView& view, const char* key, const KeywordRule& rule) {
  static std::vector<uint16_t> found;
  found.clear();
  size_t length = std::strlen(key);
  if (length > 0 && key[length - 1] == '*') {
    add_range(view, db_keys_with_prefix(view, key, length - 1), found);
  } else {
    add_range(view, db_keys_equal(view, key, length), found);
    if (rule.plain == PlainMatch::ExactOrPlural) {
      std::string plural = std::string(key, length) + 'S';
      add_range(view, db_keys_equal(view, plural.data(), plural.size()), found);
    }
    std::sort(found.begin(), found.end());
    // erase, not resize: g++ 12 at -O3 sees resize's growing path as out of bounds
    if (rule.stop_after_plain && found.size() > 1) found.erase(found.begin() + 1, found.end());
  }
  if (!std::is_sorted(found.begin(), found.end())) std::sort(found.begin(), found.end());
  return found;
}

void keyword_lookup(const char* key, const KeywordRule& rule) {
  search_work_clear();
  int b = db_keyword_bucket(key[0]);
  if (b < 0) return;
  const KeywordBucketView* view = db_keyword_bucket_view(rule.kind, b);
  if (!view) return;
  const std::vector<uint16_t>& found = matching_entries(*view, key, rule);
  uint32_t books = 0;
  for (uint16_t e : found) books += view->entries[e].count;
  search_work_reserve(books);
  for (uint16_t e : found) search_work_union_postings(view->entries[e].books, view->entries[e].count);
}

}  // namespace

void search_isbn(const char* isbn) {
  search_work_clear();
  int32_t book = db_isbn_book(isbn);
  if (book < 0) return;
  BookNo b = static_cast<BookNo>(book);
  search_work_set(&b, 1);
}

void search_surname(const char* key) { keyword_lookup(key, {INDEX_SURNAME, PlainMatch::Exact, true}); }

void search_title_word(const char* word) { keyword_lookup(word, {INDEX_TITLE, PlainMatch::ExactOrPlural, false}); }

void search_series_word(const char* word) { keyword_lookup(word, {INDEX_SERIES, PlainMatch::ExactOrPlural, true}); }

void search_subject(const char* code) {
  search_work_clear();
  int i = db_find_subject(code);
  if (i < 0) return;
  const unsigned char* books = nullptr;
  uint16_t count = db_subject_books(i, &books);
  search_work_union_postings(books, count);
}
