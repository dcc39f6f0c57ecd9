// The index directory and the bucket lookups over any bytes. An input is
//   directory length L (2 bytes), L bytes of AZ09.IND, a 12-byte key, the index file;
// the one index file serves as all five (SURNAME.IND ... ISBN.IND). After the
// directory is read, the key is looked up in every index, every keyword bucket is
// scanned whole (its character and "*") and its first keys looked up exactly and as a
// plural's stem, and every subject block and ISBN bucket read.
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "reader_fuzz.h"
#include "search/lookups.h"
#include "search/result_lists.h"
#include "base/app_globals.h"

namespace {

constexpr size_t kKeyBytes = 12;
constexpr const char* kIndexNames[] = {"SURNAME.IND", "TITLE.IND", "SERIES.IND", "SUBJECT.IND", "ISBN.IND"};

// The catalogue files the lookups need besides the index: present, and never read.
void prepare_folder() {
  fuzzing::write_file("BOOK.DAT", "");
  fuzzing::write_file("SYNOPSIS.DAT", "");
  fuzzing::write_file("INDEX.BIN", "");
  for (const char* name : kIndexNames) {
    std::string link = fuzzing::path_of(name);
    ::unlink(link.c_str());
    if (::symlink("INDEX.BIN", link.c_str()) != 0) std::abort();
  }
}

void bucket(std::string& dir, uint32_t offset, uint16_t size) {
  fuzzing::put_u32(dir, offset);
  fuzzing::put_u16(dir, size);
}

// A directory and index of two surnames under A, one subject and one ISBN, with a key.
std::string seed(const char* key) {
  std::string index;
  auto entry = [&](const char* k, std::vector<uint16_t> books) {
    index += k;
    index += '\0';
    fuzzing::put_u16(index, static_cast<uint16_t>(books.size()));
    for (uint16_t b : books) fuzzing::put_u16(index, b);
  };
  entry("ADAMS", {1, 2});
  entry("ALLEN", {3});
  auto keyword_size = static_cast<uint16_t>(index.size());
  auto subject_at = static_cast<uint32_t>(index.size());
  fuzzing::put_u16(index, 2);
  fuzzing::put_u16(index, 2);
  fuzzing::put_u16(index, 3);
  auto isbn_at = static_cast<uint32_t>(index.size());
  index += "0140449132";
  fuzzing::put_u16(index, 1);

  std::string dir(APP_VERSION, 4);
  for (int kind = 0; kind < 3; ++kind)
    for (int b = 0; b < KEYWORD_BUCKET_COUNT; ++b) bucket(dir, 0, b == 0 ? keyword_size : 0);
  fuzzing::put_u16(dir, 1);
  dir += "COMP";
  bucket(dir, subject_at, 6);
  for (int b = 0; b < ISBN_BUCKET_COUNT; ++b) bucket(dir, isbn_at, b == 3 ? 12 : 0);

  std::string input;
  fuzzing::put_u16(input, static_cast<uint16_t>(dir.size()));
  std::string k(key);
  k.resize(kKeyBytes, '\0');
  return input + dir + k + index;
}

// The first keys of a keyword bucket, as the lookups would be asked for them.
std::vector<std::string> keys_of(IndexKind kind, IndexBucket bucket) {
  std::vector<std::string> keys;
  const unsigned char* block = db_read_index_block(kind, bucket);
  uint16_t position = 0;
  KeywordEntry e;
  while (block && keys.size() < 4 && db_next_keyword_entry(block, bucket.size, &position, &e) == BucketScan::Entry)
    keys.emplace_back(e.key, e.key_length);
  db_free_index_block(kind);
  return keys;
}

// Each key itself, and less its last character (a plural's stem).
void look_up_stored_keys(const IndexBucket* buckets, IndexKind kind, void (*lookup)(const char*)) {
  for (int b = 0; b < KEYWORD_BUCKET_COUNT; ++b)
    for (std::string k : keys_of(kind, buckets[b])) {
      lookup(k.c_str());
      if (!k.empty()) k.pop_back();
      lookup(k.c_str());
    }
}

void look_up_everything(const char* key) {
  db_load_index_directory();
  db_open_files();
  search_surname(key);
  search_title_word(key);
  search_series_word(key);
  search_subject(key);
  search_isbn(key);
  for (int b = 0; b < KEYWORD_BUCKET_COUNT; ++b) {
    const char every[3] = {KEYWORD_BUCKET_CHARS[b], '*', '\0'};
    search_surname(every);
    search_title_word(every);
    search_series_word(every);
  }
  look_up_stored_keys(IndexDir.surname, INDEX_SURNAME, search_surname);
  look_up_stored_keys(IndexDir.title, INDEX_TITLE, search_title_word);
  look_up_stored_keys(IndexDir.series, INDEX_SERIES, search_series_word);
  for (uint16_t i = 0; i < IndexDir.subject_count; ++i) {
    char code[kKeyBytes + 1] = {};
    std::memcpy(code, IndexDir.subject_codes[i], 4);
    search_subject(code);
  }
  for (int b = 0; b < ISBN_BUCKET_COUNT; ++b) {
    char isbn[kKeyBytes + 1] = "00000000";
    isbn[ISBN_BUCKET_CHAR_POSITION] = ISBN_BUCKET_CHARS[b];
    isbn[9] = '0';
    search_isbn(isbn);
  }
  db_close_files();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv,
                                {seed("ADAMS"), seed("A*"), seed("ALLEN"), seed("COMP"), seed("0140449132")});
  fuzzing::machine();
  prepare_folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t dir_size = size >= 2 ? (data[0] | (data[1] << 8)) : 0;
  size_t at = size >= 2 ? 2 : size;
  if (dir_size > size - at) dir_size = size - at;
  fuzzing::write_file("AZ09.IND", data + at, dir_size);
  at += dir_size;
  // Room for the longest key the lookups read (an ISBN is 10 characters), terminated.
  char key[kKeyBytes + 1] = {};
  size_t key_size = size - at < kKeyBytes ? size - at : kKeyBytes;
  std::memcpy(key, data + at, key_size);
  at += key_size;
  fuzzing::write_file("INDEX.BIN", data + at, size - at);

  fuzzing::run([&] { look_up_everything(key); });
  // After a fatal error the files are closed already; forget them.
  for (std::FILE** f : {&BookFile, &SynopsisFile, &SurnameIndexFile, &TitleIndexFile, &SeriesIndexFile,
                        &SubjectIndexFile, &IsbnIndexFile})
    *f = nullptr;
  db_free_index_memory();
  search_result_clear();
  search_work_clear();
  return 0;
}
