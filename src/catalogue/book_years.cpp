#include "catalogue/book_years.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include "base/fatal_error.h"
#include "catalogue/catalogue_files.h"

namespace {

std::vector<char> years;  // two characters a record
bool years_read = false;
uint32_t years_generation = 0;  // of the files they were read from

void read_years() {
  years.clear();
  if (!BookFile || std::fseek(BookFile, 0, SEEK_SET) != 0) app_fatal_error(kBookFileSeek);
  constexpr size_t kRecordsAtOnce = 256;
  std::vector<char> chunk(kRecordsAtOnce * BOOK_RECORD_SIZE);
  size_t got;
  while ((got = std::fread(chunk.data(), BOOK_RECORD_SIZE, kRecordsAtOnce, BookFile)) > 0)
    for (size_t r = 0; r < got; ++r) {
      const char* year = chunk.data() + r * BOOK_RECORD_SIZE + offsetof(BookRecord, year);
      years.insert(years.end(), year, year + 2);
    }
  years_read = true;
  years_generation = db_files_generation();
}

}  // namespace

const char* db_book_year(BookNo book) {
  if (!years_read || years_generation != db_files_generation()) read_years();
  if (size_t{book} * 2 >= years.size()) app_fatal_error(kBookFileRead);
  return years.data() + size_t{book} * 2;
}
