// On-disc layouts of the index files and their directory AZ09.IND. All numbers are
// little-endian; offsets are 32-bit from the start of the index file, sizes 16-bit.
//
// AZ09.IND: version (4 bytes), 36 surname, 36 title and 36 series bucket entries,
// subject count n (2 bytes), n subject entries, 10 ISBN bucket entries.
// Keyword bucket (SURNAME/TITLE/SERIES.IND): entries of key, zero byte, count (2 bytes),
// count BookNos (2 bytes each), one after another to the end of the bucket.
// Subject block (SUBJECT.IND): count (2 bytes), then count BookNos.
// ISBN bucket (ISBN.IND): 12-byte entries of ISBN (10 characters) and BookNo.
#pragma once

#include <cstddef>
#include <cstdint>

#include "catalogue/book_record.h"

constexpr int INDEX_VERSION_BYTES = 4;
constexpr int KEYWORD_BUCKET_COUNT = 36;
constexpr int ISBN_BUCKET_COUNT = 10;
// Bucket of a surname, title or series key: its first character's place here.
constexpr const char* KEYWORD_BUCKET_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Bucket of an ISBN: its ninth character's place here.
constexpr const char* ISBN_BUCKET_CHARS = "0123456789";
constexpr int ISBN_BUCKET_CHAR_POSITION = 8;
constexpr std::size_t INDEX_BUCKET_BYTES_MAX = 65535;

#pragma pack(push, 1)
// A bucket's place in its index file, as AZ09.IND holds it.
struct DirectoryBucketEntry {
  uint32_t offset;
  uint16_t size;
};
// A subject block's place in SUBJECT.IND.
struct DirectorySubjectEntry {
  char code[4];
  uint32_t offset;
  uint16_t size;
};
// One entry of an ISBN bucket.
struct IsbnIndexEntry {
  char isbn[10];
  uint16_t book;
};
#pragma pack(pop)
static_assert(sizeof(DirectoryBucketEntry) == 6);
static_assert(sizeof(DirectorySubjectEntry) == 10);
static_assert(sizeof(IsbnIndexEntry) == 12);

// AZ09.IND is this many bytes plus 10 per subject.
constexpr std::size_t DIRECTORY_FIXED_BYTES = INDEX_VERSION_BYTES +
                                              3 * KEYWORD_BUCKET_COUNT * sizeof(DirectoryBucketEntry) + 2 +
                                              ISBN_BUCKET_COUNT * sizeof(DirectoryBucketEntry);
static_assert(DIRECTORY_FIXED_BYTES == 714);

// Bucket number of a key's first character, or -1 when it selects none.
inline int db_keyword_bucket(char first) {
  if (first >= 'A' && first <= 'Z') return first - 'A';
  if (first >= '0' && first <= '9') return 26 + (first - '0');
  return -1;
}

// Bucket number of an ISBN by its ninth character, or -1.
inline int db_isbn_bucket(const char* isbn) {
  char c = isbn[ISBN_BUCKET_CHAR_POSITION];
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

inline uint16_t db_get_u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t db_get_u32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline void db_put_u16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void db_put_u32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
