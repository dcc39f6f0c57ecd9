/*
 * Answers a criteria record by intersecting lists of book numbers. An ISBN, when given, decides
 * the result alone. Otherwise every usable author, title word, series word and subject gives one
 * list, copied out of an index block before that block is freed, and Result narrows the books with
 * it, stopping once none are left. The year is tested last, because it costs a record read for
 * each book still in the result.
 */
#include "designed_search.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "search/keywords.h"

namespace {

using List = std::vector<BookNo>;

bool blank(const char* field, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (field[i] != ' ') return false;
  return true;
}

bool holds(const List& list, size_t n, BookNo b) {
  return std::find(list.begin(), list.begin() + n, b) != list.begin() + n;
}

// Looks for duplicates only among the books present before the call, so books must not repeat a
// number within itself. For example, [2, 5] united with 5, 7 gives [2, 5, 7].
void unite(List& work, const unsigned char* books, uint16_t count) {
  size_t old = work.size();
  for (uint16_t i = 0; i < count; ++i)
    if (!holds(work, old, db_book_at(books, i))) work.push_back(db_book_at(books, i));
}

// The key must not be empty, as its first character picks the bucket and its last marks a
// wildcard. An empty list means no match, which empties the joined result.
List keyword_books(IndexKind kind, const IndexBucket* buckets, const char* key, bool plural, bool stop) {
  List work;
  int b = db_keyword_bucket(key[0]);
  if (b < 0) return work;
  const unsigned char* block = db_read_index_block(kind, buckets[b]);
  if (!block) return work;
  size_t length = std::strlen(key);
  bool wildcard = key[length - 1] == '*';
  size_t stem = wildcard ? length - 1 : length;
  uint16_t position = 0;
  KeywordEntry e;
  while (db_next_keyword_entry(block, buckets[b].size, &position, &e) == BucketScan::Entry) {
    // The length is tested before the bytes, so memcmp stays within the entry's key. CAT* has a
    // stem of 3 and takes CATS and CATTLE; plain CAT with plural set takes CAT and CATS but not
    // CATTLE.
    bool match = wildcard
                     ? e.key_length >= stem && std::memcmp(e.key, key, stem) == 0
                     : (e.key_length == length || (plural && e.key_length == length + 1 && e.key[length] == 'S')) &&
                           std::memcmp(e.key, key, length) == 0;
    if (!match) continue;
    unite(work, e.books, e.count);
    // With stop set, an exact key takes the first matching entry only. Title words read on, to
    // gather both the singular and the plural.
    if (!wildcard && stop) break;
  }
  db_free_index_block(kind);
  return work;
}

List subject_books(const char* code) {
  int i = db_find_subject(code);
  if (i < 0) return {};
  IndexBucket bucket{IndexDir.subject_offsets[i], IndexDir.subject_sizes[i]};
  const unsigned char* block = db_read_index_block(INDEX_SUBJECT, bucket);
  List work;
  if (block) unite(work, block + 2, db_subject_block_count(block, bucket.size));
  db_free_index_block(INDEX_SUBJECT);
  return work;
}

List isbn_books(const char* isbn) {
  int b = db_isbn_bucket(isbn);
  List work;
  const unsigned char* block = b < 0 ? nullptr : db_read_index_block(INDEX_ISBN, IndexDir.isbn[b]);
  if (!block) return work;
  // An entry is ten ISBN characters and a two-byte book number; the bound leaves a partial entry
  // at the end unread.
  for (uint32_t at = 0; at + 12 <= IndexDir.isbn[b].size; at += 12)
    if (std::memcmp(block + at, isbn, 10) == 0) {
      work.push_back(db_get_u16(block + at + 10));
      break;
    }
  db_free_index_block(INDEX_ISBN);
  return work;
}

// The result so far and whether a key has contributed.
struct Result {
  List books;
  bool started = false;
  // Joins a key's books; false when nothing is left.
  bool join(const List& work) {
    // The first list is taken whole, since intersecting it with the empty starting list would
    // leave nothing.
    if (!started) {
      books = work;
      started = true;
    } else {
      List kept;
      for (BookNo b : books)
        if (holds(work, work.size(), b)) kept.push_back(b);
      books = kept;
    }
    return !books.empty();
  }
};

bool join_words(Result& r, const char* field, int width, IndexKind kind, const IndexBucket* buckets, bool series) {
  char* words[SEARCH_MAX_WORDS];
  char pool[SEARCH_WORD_POOL];
  int16_t count = 0, used = 0;
  search_split_words(field, width, words, &count, SEARCH_MAX_WORDS, pool, &used, SEARCH_WORD_POOL, Wildcard::ALLOWED);
  for (int16_t i = 0; i < count; ++i) {
    // A skipped word leaves the result as it was instead of emptying it.
    if (search_skips_word(words[i], std::strlen(words[i]), series)) continue;
    if (!r.join(keyword_books(kind, buckets, words[i], true, series))) return false;
  }
  return true;
}

bool join_criteria(Result& r, const SearchCriteria& c) {
  for (const auto& a : c.author) {
    char key[SURNAME_KEY_BYTES];
    if (search_surname_key(a, sizeof a, key, Wildcard::ALLOWED) &&
        !r.join(keyword_books(INDEX_SURNAME, IndexDir.surname, key, false, true)))
      return false;
  }
  if (!join_words(r, c.title, sizeof c.title, INDEX_TITLE, IndexDir.title, false)) return false;
  if (!join_words(r, c.series, sizeof c.series, INDEX_SERIES, IndexDir.series, true)) return false;
  return blank(c.subject, sizeof c.subject) || r.join(subject_books(c.subject));
}

}  // namespace

std::vector<BookNo> designed_search(const SearchCriteria& c) {
  if (!blank(c.isbn, sizeof c.isbn)) return isbn_books(c.isbn);
  Result r;
  if (!join_criteria(r, c)) return {};
  if (blank(c.since_year, sizeof c.since_year)) return r.books;
  for (size_t i = 0; i < r.books.size();) {
    BookRecord record;
    db_read_book(r.books[i], &record);
    // Years compare as two characters, and 00 passes whatever year is asked for. Since 83 keeps 83
    // and 92 and drops 79. The index stays put after an erase, because the next book has moved
    // into that place.
    if (std::memcmp(record.year, "00", 2) == 0 || std::memcmp(record.year, c.since_year, 2) >= 0)
      ++i;
    else
      r.books.erase(r.books.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return r.books;
}
