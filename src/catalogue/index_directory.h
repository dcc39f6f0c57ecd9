// The index directory read from AZ09.IND at start-up, and the reading and bounded
// scanning of one bucket of an index file.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "catalogue/index_layout.h"

struct IndexBucket {
  uint32_t offset;
  uint16_t size;  // 0 = empty bucket
};

struct IndexDirectory {
  IndexBucket surname[KEYWORD_BUCKET_COUNT];
  IndexBucket title[KEYWORD_BUCKET_COUNT];
  IndexBucket series[KEYWORD_BUCKET_COUNT];
  uint16_t subject_count;
  char (*subject_codes)[4];  // subject_count entries each, allocated
  uint32_t* subject_offsets;
  uint16_t* subject_sizes;
  IndexBucket isbn[ISBN_BUCKET_COUNT];
};

extern IndexDirectory IndexDir;

// Reads AZ09.IND into IndexDir and checks its data version against the program's.
void db_load_index_directory();
// Counts the loads and frees of the directory, so that buckets kept for one directory
// are not used with the next. Inline, as every lookup asks.
extern uint32_t DbDirectoryGeneration;
inline uint32_t db_directory_generation() { return DbDirectoryGeneration; }

// Checks IndexDir against the open index files (db_open_files): a bucket or subject
// block that runs past the end of its file is that file's read error, with the file
// named, at start-up rather than a search that finds nothing.
void db_check_index_directory();

// Frees the lookup blocks and the subject arrays, clearing each pointer; a second call
// does nothing. The search's lists are the search's to free (search_free_lists).
void db_free_index_memory();

// The five index files, and the lookup block each has while a bucket is scanned.
enum IndexKind : int { INDEX_SURNAME, INDEX_TITLE, INDEX_SERIES, INDEX_SUBJECT, INDEX_ISBN, INDEX_KIND_COUNT };
extern unsigned char* IndexBlocks[INDEX_KIND_COUNT];

// Reads the bucket of the kind's index file into its lookup block (freeing one left
// set) and returns the block, or null without touching the file when the size is 0.
// Allocation failure is fatal 1000; seek and read failures the kind's own numbers.
const unsigned char* db_read_index_block(IndexKind kind, IndexBucket bucket);
// Frees the kind's lookup block.
void db_free_index_block(IndexKind kind);

// The subject directory entry of a 4-character code, or -1.
int db_find_subject(const char* code);

// One entry of a keyword bucket. books points at count little-endian BookNos.
struct KeywordEntry {
  const char* key;  // terminated inside the block
  uint16_t key_length;
  uint16_t count;
  const unsigned char* books;
};

enum class BucketScan { Entry, End, Broken };

// Steps through a keyword bucket from *position: Entry fills entry and moves on; End at
// the end of the bucket; Broken when the entry at *position has no terminator or its
// books run past the bucket. Nothing outside block[0, size) is read.
BucketScan db_next_keyword_entry(const unsigned char* block, uint16_t size, uint16_t* position, KeywordEntry* entry);

inline BookNo db_book_at(const unsigned char* books, uint16_t i) { return db_get_u16(books + 2 * i); }
// The n stored books at books as BookNos at to.
inline void db_copy_books(const unsigned char* books, uint16_t n, BookNo* to) {
  if (n == 0) return;  // an empty list's room may be no block at all
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(to, books, n * sizeof(BookNo));  // the file's order is the host's
  } else {
    for (uint16_t i = 0; i < n; ++i) to[i] = db_book_at(books, i);
  }
}

// Books of a subject block: the stored count, cut to what the block holds.
uint16_t db_subject_block_count(const unsigned char* block, uint16_t size);
