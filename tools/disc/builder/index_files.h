// The five index files and their directory AZ09.IND, built in memory from the records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "catalogue_writer.h"

using BookList = std::vector<std::uint16_t>;

#include "catalogue/index_layout.h"

// One keyword index (surname, title or series): 36 buckets of keys with their books,
// keys in byte order within a bucket, books in BookNo order, each book once per key.
class KeywordIndex {
 public:
  struct Entry {
    std::string key;
    BookList books;
  };
  explicit KeywordIndex(std::string file_name) : file_(std::move(file_name)) {}
  // False when the key has no bucket.
  bool add(const std::string& key, std::uint16_t book);
  const std::string& file_name() const { return file_; }
  // The keys of each bucket in byte order, in one pass over the keys.
  std::array<std::vector<const Entry*>, 36> buckets() const;

 private:
  Entry& entry(const std::string& key);

  std::string file_;
  // Looked up once a key a book, in an open-addressed table (power of two, at most half
  // full) of positions in entries_; put in order once, when the file is laid out.
  std::vector<Entry> entries_;
  std::vector<std::uint64_t> hashes_;  // of entries_
  std::vector<std::uint32_t> slots_;   // a position in entries_ + 1; 0 is an empty slot
};

struct IndexPlace {
  std::uint32_t offset = 0;
  std::uint16_t size = 0;
};

struct SubjectBlock {
  std::string code;  // 4 characters
  BookList books;
};

struct IndexFiles {
  std::string surname, title, series, subject, isbn, directory;  // file bytes
};

// Lays out the files. False with report.error naming the bucket when one would pass
// 65,535 bytes.
bool build_index_files(const KeywordIndex& surnames, const KeywordIndex& titles, const KeywordIndex& series,
                       const std::vector<SubjectBlock>& subjects,
                       const std::array<std::vector<std::pair<std::string, std::uint16_t>>, 10>& isbns,
                       const std::string& data_version, IndexFiles& out, BuildReport& report);
