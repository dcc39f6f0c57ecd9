// Reads back what the builder wrote, independently of the program's own readers, so
// the tests see the files byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue/index_layout.h"

struct WrittenDisc {
  std::string version;
  std::string book_dat, synopsis_dat, subject_dat;
  // key -> books, per keyword index file name
  std::map<std::string, std::map<std::string, std::vector<uint16_t>>> keywords;
  std::map<std::string, std::vector<uint16_t>> subjects;  // code -> books
  std::map<std::string, uint16_t> isbns;                  // first entry of each ISBN
  std::vector<std::string> problems;                      // keys in a wrong bucket or out of order, entries past their bucket

  std::size_t book_count() const { return book_dat.size() / BOOK_RECORD_SIZE; }
  // Field of record n, trailing spaces kept.
  std::string field(std::size_t n, std::size_t offset, std::size_t width) const {
    return book_dat.substr(n * BOOK_RECORD_SIZE + offset, width);
  }
  std::string synopsis(std::size_t n) const;
};

WrittenDisc read_written_disc(const std::filesystem::path& dir);
