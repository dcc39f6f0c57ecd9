#include "catalogue/book_years.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include "base/fatal_error.h"
#include "catalogue/catalogue_files.h"

namespace {

constexpr long kYearAt = static_cast<long>(offsetof(BookRecord, year));
// Below one book in this many the list's own years are read; a seek and a read of two
// bytes a book cost about as much as this share of the pass over the whole file.
constexpr uint32_t kOnePassShare = 32;
constexpr ErrorNumber kNoFailure = 0;

struct Years {
  bool opened = false;
  uint32_t files_generation = 0;  // of the files they are read from
  uint32_t records = 0;           // complete records of BOOK.DAT
  std::vector<char> fields;       // two characters a record
  std::vector<uint64_t> known;    // a bit a record
  bool all_known = false;
};

Years years;

// The read ahead is tried once for each opening of the files, whatever came of it.
struct ReadAhead {
  bool tried = false;
  uint32_t files_generation = 0;
};
ReadAhead read_ahead;

// Each step answers the error number a failure is reported with, or kNoFailure.
ErrorNumber open_years(Years& y) {
  if (!BookFile) return kBookFileSeek;
  // The opening measured the file and found it whole records.
  y.records = static_cast<uint32_t>(BookFileLength / BOOK_RECORD_SIZE);
  y.fields.assign(size_t{y.records} * 2, ' ');
  y.known.assign((size_t{y.records} + 63) / 64, 0);
  y.opened = true;
  y.files_generation = db_files_generation();
  return kNoFailure;
}

ErrorNumber read_all_years(Years& y) {
  if (std::fseek(BookFile, 0, SEEK_SET) != 0) return kBookFileSeek;
  constexpr size_t kRecordsAtOnce = 256;
  std::vector<char> chunk(kRecordsAtOnce * BOOK_RECORD_SIZE);
  char* to = y.fields.data();
  const char* end = to + y.fields.size();
  size_t got;
  while (to < end && (got = std::fread(chunk.data(), BOOK_RECORD_SIZE, kRecordsAtOnce, BookFile)) > 0)
    for (size_t r = 0; r < got && to < end; ++r, to += 2) {
      const char* year = chunk.data() + r * BOOK_RECORD_SIZE + kYearAt;
      to[0] = year[0];
      to[1] = year[1];
    }
  if (to < end) return kBookFileRead;  // the file ended or failed before its last record
  y.all_known = true;
  return kNoFailure;
}

void read_year(BookNo book) {
  char* to = years.fields.data() + size_t{book} * 2;
  if (std::fseek(BookFile, static_cast<long>(db_book_offset(book)) + kYearAt, SEEK_SET) != 0)
    app_fatal_error(kBookFileSeek);
  if (std::fread(to, 1, 2, BookFile) != 2) app_fatal_error(kBookFileRead);
  years.known[book >> 6] |= uint64_t{1} << (book & 63);
}

void fatal_unless_read(ErrorNumber error) {
  if (error != kNoFailure) app_fatal_error(error);
}

bool all_kept() { return years.opened && years.files_generation == db_files_generation() && years.all_known; }

}  // namespace

BookYears db_book_years(const BookNo* list, uint16_t count) {
  if (!years.opened || years.files_generation != db_files_generation()) {
    years = Years{};
    fatal_unless_read(open_years(years));
  }
  if (!years.all_known) {
    if (uint32_t{count} * kOnePassShare >= years.records) {
      fatal_unless_read(read_all_years(years));
    } else {
      for (uint16_t i = 0; i < count; ++i) {
        BookNo b = list[i];
        if (b < years.records && !((years.known[b >> 6] >> (b & 63)) & 1)) read_year(b);
      }
    }
  }
  return {years.fields.data(), years.records};
}

bool db_read_years_ahead() {
  if (all_kept()) return true;
  const uint32_t generation = db_files_generation();
  if (!BookFile || (read_ahead.tried && read_ahead.files_generation == generation)) return false;
  read_ahead = {true, generation};
  // Read aside: what the filter kept so far stays as it was when the pass fails.
  Years all;
  if (open_years(all) != kNoFailure || read_all_years(all) != kNoFailure) {
    std::clearerr(BookFile);
    return false;
  }
  years = std::move(all);
  return true;
}
