// The checks of `shelfdex-disc check`: every catalogue file read whole and taken apart
// without trusting it, every fault named with its file and place.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct DiscFault {
  std::string file;   // BOOK.DAT, TITLE.IND, ...
  std::string where;  // "bucket 'S', byte 120", "record 12", ...; may be empty
  std::string what;   // UTF-8
};

struct DiscCheck {
  std::vector<DiscFault> faults;
  std::size_t books = 0;  // whole records in BOOK.DAT
  std::size_t keys = 0;   // keyword index entries read
};

DiscCheck check_disc(const std::filesystem::path& dir);
// The same checks on files held in memory, by name.
DiscCheck check_disc_files(const std::map<std::string, std::string>& files);
