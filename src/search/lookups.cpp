#include "search/lookups.h"

#include <algorithm>
#include <cstring>
#include <span>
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

std::span<const uint16_t> entries_of(const KeywordBucketView& view, KeyRange r) {
  return std::span(view.by_key).subspan(r.first, r.last - r.first);  // in bucket order within a key
}

void add_entry(const KeywordBucketView& view, uint16_t e) {
  search_work_union_kept(db_entry_books(view, e), view.entries[e].count);
}

// Gathers the entries a scan of the bucket in order would match, in bucket order: every
// key the wildcard begins; the key, and with the plural rule the key with an S added; only
// the first of them when a plain match stops the scan.
void keyword_lookup(const char* key, const KeywordRule& rule) {
  search_work_clear();
  int b = db_keyword_bucket(key[0]);
  if (b < 0) return;
  const KeywordBucketView* view = db_keyword_bucket_view(rule.kind, b);
  if (!view) return;
  size_t length = std::strlen(key);
  if (key[length - 1] == '*') {
    static std::vector<uint16_t> found;
    auto all = entries_of(*view, db_keys_with_prefix(*view, key, length - 1));
    found.assign(all.begin(), all.end());
    if (!std::is_sorted(found.begin(), found.end())) std::sort(found.begin(), found.end());
    for (uint16_t e : found) add_entry(*view, e);
    return;
  }
  const KeywordBucketView::KeySlot* slot = db_key_slot(*view, key, length);
  if (!slot) return;
  const bool plural = rule.plain == PlainMatch::ExactOrPlural && slot->plural_last > slot->plural_first;
  // Most lookups add the key's first entry alone, whose books the slot holds.
  if (slot->books && !plural && (rule.stop_after_plain || slot->last - slot->first == 1)) {
    search_work_union_kept(slot->books, slot->count);
    return;
  }
  auto same = entries_of(*view, {slot->first, slot->last});
  auto with_s = entries_of(*view, plural ? KeyRange{slot->plural_first, slot->plural_last} : KeyRange{0, 0});
  size_t i = 0, j = 0;
  while (i < same.size() || j < with_s.size()) {
    bool from_same = j == with_s.size() || (i < same.size() && same[i] < with_s[j]);
    add_entry(*view, from_same ? same[i++] : with_s[j++]);
    if (rule.stop_after_plain) return;
  }
}

// The book an ISBN search found, held here so that the working list, and the result
// after it, can be this one book rather than a block of their own.
BookNo isbn_book;

}  // namespace

void search_isbn(const char* isbn) {
  search_work_clear();
  const int32_t book = db_isbn_book(isbn);
  if (book < 0) return;
  isbn_book = static_cast<BookNo>(book);
  search_work_union_kept(&isbn_book, 1);
}

void search_surname(const char* key) { keyword_lookup(key, {INDEX_SURNAME, PlainMatch::Exact, true}); }

void search_title_word(const char* word) { keyword_lookup(word, {INDEX_TITLE, PlainMatch::ExactOrPlural, false}); }

void search_series_word(const char* word) { keyword_lookup(word, {INDEX_SERIES, PlainMatch::ExactOrPlural, true}); }

void search_subject(const char* code) {
  search_work_clear();
  int i = db_find_subject(code);
  if (i < 0) return;
  const BookNo* books = nullptr;
  uint16_t count = db_subject_books(i, &books);
  search_work_union_kept(books, count);
}
