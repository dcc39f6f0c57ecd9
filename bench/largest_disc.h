// The catalogues the search benchmark runs on, made when it starts: the largest the disc
// format holds, from real words and surnames repeated, and the goodbooks list when the
// real data lies beside the source tree.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue_writer.h"

struct BenchCatalogue {
  std::string name;
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
};

// Ten ISBN buckets of 5,461 entries (65,532 bytes each): 54,610 books, the most the ISBN
// index can hold, the other indexes filled as a publisher's list fills them.
BenchCatalogue largest_catalogue();

// The goodbooks list, with subjects spread over its books; false when the data is absent.
bool goodbooks_catalogue(BenchCatalogue& out);

// The whole of a file's bytes; empty when it cannot be read.
std::string bench_read_file(const std::filesystem::path& path);

// Writes the catalogue's disc files into dir and returns its BOOK.DAT; a catalogue the
// builder refuses ends the process with exit code 1.
std::string write_bench_disc(const std::filesystem::path& dir, const BenchCatalogue& c);
