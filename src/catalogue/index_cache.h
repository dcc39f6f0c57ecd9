// Buckets of the index files kept in memory: each is read once, at the first lookup that
// needs it, and kept until the catalogue files are closed or opened again, or the
// directory is read again or freed (the first lookup after that starts afresh).
// The files are read-only, so a kept bucket answers as a fresh read would; what changes is
// only that a lookup no longer pays a read and a scan of the whole bucket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalogue/book_record.h"
#include "catalogue/index_directory.h"

// A keyword bucket's entries in bucket order (up to its end or its first broken entry,
// where a scan stops), with their order by key for finding a prefix, and a hash table of
// the distinct keys for finding one key without a search.
struct KeywordBucketView {
  std::vector<KeywordEntry> entries;
  // Every entry's books as BookNos in the host's order, entry after entry, and where each
  // entry's begin: a lookup's list can be these books themselves rather than a copy.
  std::vector<BookNo> books;
  std::vector<uint32_t> books_at;  // by entry
  std::vector<uint16_t> by_key;    // entry numbers by key (byte order); equal keys in bucket order
  // Each distinct key's run [first, last) of by_key, and the run of the key with an S
  // added, placed by the key's hash in a table of a power of two slots (key null in a free
  // one). A key held only with an S added has a slot of its own, its own run empty, so
  // that one look finds a word and its plural. The slot holds the books of the key's
  // first entry too, which is all most lookups read.
  struct KeySlot {
    const char* key;      // key_length characters
    const BookNo* books;  // of the first entry of its run; null when the run is empty
    uint32_t hash;
    uint16_t key_length, count;  // count: of those books
    uint16_t first, last;
    uint16_t plural_first, plural_last;
  };
  std::vector<KeySlot> slots;
};

// The books of entry e of the view, as many as the entry's count.
inline const BookNo* db_entry_books(const KeywordBucketView& view, size_t e) {
  return view.books.data() + view.books_at[e];
}

// Entry numbers [first, last) of by_key.
struct KeyRange {
  size_t first, last;
};

// The view of bucket b of a keyword index (INDEX_SURNAME, INDEX_TITLE or INDEX_SERIES), or
// null for an empty bucket, which is not read. Read failures are the kind's fatal errors.
const KeywordBucketView* db_keyword_bucket_view(IndexKind kind, int b);
// The slot of key[0, length), or null when neither the key nor the key with an S is in
// the bucket.
const KeywordBucketView::KeySlot* db_key_slot(const KeywordBucketView& view, const char* key, size_t length);
// The entries whose key equals key[0, length).
KeyRange db_keys_equal(const KeywordBucketView& view, const char* key, size_t length);
// The entries whose key begins with stem[0, length).
KeyRange db_keys_with_prefix(const KeywordBucketView& view, const char* stem, size_t length);

// The BookNo of the first entry of the ISBN's bucket holding that ISBN (10 characters),
// or -1; an ISBN whose ninth character selects no bucket, or an empty bucket, reads
// nothing. Only an ISBN whose first eight characters are digits, as the search accepts,
// is ever found.
int32_t db_isbn_book(const char* isbn);

// The books of subject directory entry i: count BookNos at *books (count cut to the
// block), kept as the buckets are. An empty block gives 0 without a read.
uint16_t db_subject_books(int i, const BookNo** books);
