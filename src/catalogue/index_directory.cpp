/*
 * Holds the directory of the five index files in the global IndexDir and fetches single buckets
 * from those files on demand. A load fills the bucket tables and three parallel subject arrays;
 * the range check then compares them with IndexFileLengths, so it has to follow both the load and
 * the opening of the index files. Fetched bytes live in IndexBlocks, one heap block per kind, and
 * the scanning functions at the end walk such a block without copying it. Results are used
 * unchecked after an error call, so the code relies on fatal errors not returning.
 */
#include "catalogue/index_directory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue_files.h"
#include "base/app_globals.h"
#include "base/data_file.h"
#include "base/data_path.h"
#include "base/fatal_error.h"
#include "util/strings.h"

IndexDirectory IndexDir{};
unsigned char* IndexBlocks[INDEX_KIND_COUNT] = {};

namespace {

struct IndexFileErrors {
  // Address of the global stream rather than the stream itself, so the table follows whatever is
  // open at the time of a read.
  std::FILE** file;
  ErrorNumber seek, read;
  const char* name;
};

// Indexed by IndexKind, so the rows must stay in the order of that enum.
const IndexFileErrors kIndexFiles[INDEX_KIND_COUNT] = {
    {&SurnameIndexFile, kSurnameIndexSeek, kSurnameIndexRead, "SURNAME.IND"},
    {&TitleIndexFile, kTitleIndexSeek, kTitleIndexRead, "TITLE.IND"},
    {&SeriesIndexFile, kSeriesIndexSeek, kSeriesIndexRead, "SERIES.IND"},
    {&SubjectIndexFile, kSubjectIndexSeek, kSubjectIndexRead, "SUBJECT.IND"},
    {&IsbnIndexFile, kIsbnIndexSeek, kIsbnIndexRead, "ISBN.IND"},
};

// The end is summed in 64 bits because offset 0xFFFFFFFF with size 2 would wrap to 1 in 32 bits
// and pass. A bucket ending exactly at the file's length is accepted, and an empty one passes
// whatever its offset.
void check_within(IndexKind kind, uint32_t offset, uint16_t size, const char* what, int number) {
  if (size == 0 || uint64_t{offset} + size <= IndexFileLengths[kind]) return;
  app_damaged_file(kIndexFiles[kind].read, app_data_path(kIndexFiles[kind].name),
                   "%s %d of AZ09.IND lies at %lu to %lu, past its end (%llu bytes)", what, number,
                   static_cast<unsigned long>(offset), static_cast<unsigned long>(uint64_t{offset} + size),
                   static_cast<unsigned long long>(IndexFileLengths[kind]));
}

void check_buckets(IndexKind kind, const IndexBucket* buckets, int n) {
  for (int i = 0; i < n; ++i) check_within(kind, buckets[i].offset, buckets[i].size, "bucket", i);
}

void read_exact(std::FILE* f, void* into, size_t n) {
  if (std::fread(into, 1, n, f) != n) app_fatal_error(kIndexDirectoryRead);
}

uint16_t read_u16(std::FILE* f) {
  unsigned char b[2];
  read_exact(f, b, 2);
  return db_get_u16(b);
}

uint32_t read_u32(std::FILE* f) {
  unsigned char b[4];
  read_exact(f, b, 4);
  return db_get_u32(b);
}

// Goes field by field because an entry takes 6 bytes on disc, while IndexBucket is usually padded
// to 8 in memory.
void read_buckets(std::FILE* f, IndexBucket* buckets, int n) {
  for (int i = 0; i < n; ++i) {
    buckets[i].offset = read_u32(f);
    buckets[i].size = read_u16(f);
  }
}

// A count of 0 still asks for one element, since calloc may return null for nothing and that would
// look like a lack of memory.
void* allocate(size_t n, size_t size) {
  void* p = std::calloc(n ? n : 1, size);
  if (!p) app_fatal_error(kNoMemory);
  return p;
}

// Leaves subject_count alone; both callers set it to 0 themselves.
void free_subject_arrays() {
  util_free(&IndexDir.subject_codes);
  util_free(&IndexDir.subject_offsets);
  util_free(&IndexDir.subject_sizes);
}

}  // namespace

uint32_t DbDirectoryGeneration = 0;

void db_load_index_directory() {
  ++DbDirectoryGeneration;
  std::FILE* f = app_open_data_file(app_data_path("AZ09.IND"), kIndexDirectoryOpen);
  char version[INDEX_VERSION_BYTES];
  read_exact(f, version, sizeof version);
  // Neither side needs a terminator here, which is also why the message prints both with %.4s.
  if (std::memcmp(version, APP_VERSION, sizeof version) != 0)
    app_fatal_error(kDataVersion, "  Software version = [%.4s]  Data file version = [%.4s]\n", APP_VERSION, version);
  // Nothing seeks in this file, so the reads must keep the order of its layout.
  read_buckets(f, IndexDir.surname, KEYWORD_BUCKET_COUNT);
  read_buckets(f, IndexDir.title, KEYWORD_BUCKET_COUNT);
  read_buckets(f, IndexDir.series, KEYWORD_BUCKET_COUNT);

  free_subject_arrays();
  uint16_t n = read_u16(f);
  // Stays 0 until all n entries are in, so the count never covers entries that have not been read.
  IndexDir.subject_count = 0;
  IndexDir.subject_codes = static_cast<char(*)[4]>(allocate(n, 4));
  IndexDir.subject_offsets = static_cast<uint32_t*>(allocate(n, sizeof(uint32_t)));
  IndexDir.subject_sizes = static_cast<uint16_t*>(allocate(n, sizeof(uint16_t)));
  for (uint16_t i = 0; i < n; ++i) {
    read_exact(f, IndexDir.subject_codes[i], 4);
    IndexDir.subject_offsets[i] = read_u32(f);
    IndexDir.subject_sizes[i] = read_u16(f);
  }
  IndexDir.subject_count = n;
  read_buckets(f, IndexDir.isbn, ISBN_BUCKET_COUNT);
  std::fclose(f);
}

void db_check_index_directory() {
  check_buckets(INDEX_SURNAME, IndexDir.surname, KEYWORD_BUCKET_COUNT);
  check_buckets(INDEX_TITLE, IndexDir.title, KEYWORD_BUCKET_COUNT);
  check_buckets(INDEX_SERIES, IndexDir.series, KEYWORD_BUCKET_COUNT);
  for (int i = 0; i < IndexDir.subject_count; ++i)
    check_within(INDEX_SUBJECT, IndexDir.subject_offsets[i], IndexDir.subject_sizes[i], "subject block", i);
  check_buckets(INDEX_ISBN, IndexDir.isbn, ISBN_BUCKET_COUNT);
}

// The keyword and ISBN bucket tables are part of IndexDir and keep their contents; the new
// generation number marks them as out of date.
void db_free_index_memory() {
  ++DbDirectoryGeneration;
  for (int k = 0; k < INDEX_KIND_COUNT; ++k) util_free(&IndexBlocks[k]);
  free_subject_arrays();
  IndexDir.subject_count = 0;
}

const unsigned char* db_read_index_block(IndexKind kind, IndexBucket bucket) {
  if (bucket.size == 0) return nullptr;
  // Ends the life of any pointer returned earlier for this kind; blocks of other kinds are
  // unaffected.
  util_free(&IndexBlocks[kind]);
  IndexBlocks[kind] = static_cast<unsigned char*>(allocate(bucket.size, 1));
  const IndexFileErrors& file = kIndexFiles[kind];
  // A stream that is not open is reported as a seek failure.
  if (!*file.file || std::fseek(*file.file, static_cast<long>(bucket.offset), SEEK_SET) != 0)
    app_fatal_error(file.seek);
  if (std::fread(IndexBlocks[kind], 1, bucket.size, *file.file) != bucket.size) app_fatal_error(file.read);
  return IndexBlocks[kind];
}

void db_free_index_block(IndexKind kind) { util_free(&IndexBlocks[kind]); }

// Compares exactly four bytes, so code needs no terminator but must have four readable characters.
// With duplicate codes the first entry wins.
int db_find_subject(const char* code) {
  if (!IndexDir.subject_codes) return -1;
  for (int i = 0; i < IndexDir.subject_count; ++i)
    if (std::memcmp(IndexDir.subject_codes[i], code, 4) == 0) return i;
  return -1;
}

// For key "AB" with two books at position 0, the zero byte is at 2, the count at 3 and the books
// at 5, so the position moves to 9. On End and Broken, position and entry are left unchanged.
BucketScan db_next_keyword_entry(const unsigned char* block, uint16_t size, uint16_t* position, KeywordEntry* entry) {
  uint32_t p = *position;
  if (p >= size) return BucketScan::End;
  const void* nul = std::memchr(block + p, 0, size - p);
  if (!nul) return BucketScan::Broken;
  uint32_t key_end = static_cast<uint32_t>(static_cast<const unsigned char*>(nul) - block);
  if (key_end + 3 > size) return BucketScan::Broken;  // no room for the count
  uint16_t count = db_get_u16(block + key_end + 1);
  // Worked out in 32 bits: a count of 65535 alone adds 131070, which would wrap in 16 bits and
  // slip past the test below.
  uint32_t next = key_end + 3 + 2u * count;
  if (next > size) return BucketScan::Broken;
  // The entry points into the block, so it is valid only until that block is freed or replaced.
  entry->key = reinterpret_cast<const char*>(block + p);
  entry->key_length = static_cast<uint16_t>(key_end - p);
  entry->count = count;
  entry->books = block + key_end + 3;
  *position = static_cast<uint16_t>(next);  // next <= size <= 65535
  return BucketScan::Entry;
}

// A size of 10 has room for 4 books, so a stored count of 6 gives 4. Null gives 0, which suits the
// null that db_read_index_block returns for an empty bucket.
uint16_t db_subject_block_count(const unsigned char* block, uint16_t size) {
  if (!block || size < 2) return 0;
  uint16_t count = db_get_u16(block);
  uint16_t room = static_cast<uint16_t>((size - 2) / 2);
  return count < room ? count : room;
}
