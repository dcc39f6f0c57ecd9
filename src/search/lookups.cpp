#include "search/lookups.h"

#include <cstring>

#include "catalogue/index_directory.h"
#include "search/result_lists.h"

namespace {

// Books of one index entry, turned from the file's byte order; an entry of a bucket of
// at most 65535 bytes holds fewer than 32768.
BookNo entry_books[32768];

void add_entry_books(const unsigned char* books, uint16_t count) {
  for (uint16_t i = 0; i < count; ++i) entry_books[i] = db_book_at(books, i);
  search_work_union(entry_books, count);
}

enum class PlainMatch { Exact, ExactOrPlural };

struct KeywordRule {
  IndexKind kind;
  const IndexBucket* buckets;
  PlainMatch plain;
  bool stop_after_plain;
};

bool plain_matches(const KeywordEntry& e, const char* key, size_t length, PlainMatch rule) {
  if (e.key_length == length) return std::memcmp(e.key, key, length) == 0;
  return rule == PlainMatch::ExactOrPlural && e.key_length == length + 1 && e.key[length] == 'S' &&
         std::memcmp(e.key, key, length) == 0;
}

void keyword_lookup(const char* key, const KeywordRule& rule) {
  search_work_clear();
  int b = db_keyword_bucket(key[0]);
  if (b < 0) return;
  IndexBucket bucket = rule.buckets[b];
  const unsigned char* block = db_read_index_block(rule.kind, bucket);
  if (!block) return;

  size_t length = std::strlen(key);
  bool wildcard = length > 0 && key[length - 1] == '*';
  size_t stem = wildcard ? length - 1 : length;
  uint16_t position = 0;
  KeywordEntry e;
  // A broken entry ends the scan: what came before it still counts.
  while (db_next_keyword_entry(block, bucket.size, &position, &e) == BucketScan::Entry) {
    if (wildcard) {
      if (e.key_length >= stem && std::memcmp(e.key, key, stem) == 0) add_entry_books(e.books, e.count);
    } else if (plain_matches(e, key, length, rule.plain)) {
      add_entry_books(e.books, e.count);
      if (rule.stop_after_plain) break;
    }
  }
  db_free_index_block(rule.kind);
}

}  // namespace

void search_isbn(const char* isbn) {
  search_work_clear();
  int b = db_isbn_bucket(isbn);
  if (b < 0) return;
  IndexBucket bucket = IndexDir.isbn[b];
  const unsigned char* block = db_read_index_block(INDEX_ISBN, bucket);
  if (!block) return;
  for (uint32_t at = 0; at + sizeof(IsbnIndexEntry) <= bucket.size; at += sizeof(IsbnIndexEntry)) {
    if (std::memcmp(block + at, isbn, 10) == 0) {
      BookNo book = db_get_u16(block + at + 10);
      search_work_set(&book, 1);
      break;
    }
  }
  db_free_index_block(INDEX_ISBN);
}

void search_surname(const char* key) {
  keyword_lookup(key, {INDEX_SURNAME, IndexDir.surname, PlainMatch::Exact, true});
}

void search_title_word(const char* word) {
  keyword_lookup(word, {INDEX_TITLE, IndexDir.title, PlainMatch::ExactOrPlural, false});
}

void search_series_word(const char* word) {
  keyword_lookup(word, {INDEX_SERIES, IndexDir.series, PlainMatch::ExactOrPlural, true});
}

void search_subject(const char* code) {
  search_work_clear();
  int i = db_find_subject(code);
  if (i < 0) return;
  IndexBucket bucket{IndexDir.subject_offsets[i], IndexDir.subject_sizes[i]};
  const unsigned char* block = db_read_index_block(INDEX_SUBJECT, bucket);
  if (!block) return;
  uint16_t count = db_subject_block_count(block, bucket.size);
  add_entry_books(block + 2, count);
  db_free_index_block(INDEX_SUBJECT);
}
