/*
 * Holds the catalogue's open files as process-wide handles and reads book records and synopses
 * through them. One table ties each handle to its file name, open error and length, and both
 * opening and closing walk it. Readers share a handle's file position, so each seeks before it
 * reads.
 */
#include "catalogue/catalogue_files.h"

#include "base/data_file.h"
#include "base/data_path.h"
#include "base/fatal_error.h"
#include "util/numbers.h"

std::FILE* BookFile = nullptr;
std::FILE* SynopsisFile = nullptr;
std::FILE* SurnameIndexFile = nullptr;
std::FILE* TitleIndexFile = nullptr;
std::FILE* SeriesIndexFile = nullptr;
std::FILE* SubjectIndexFile = nullptr;
std::FILE* IsbnIndexFile = nullptr;
uint64_t BookFileLength = 0;
uint64_t IndexFileLengths[5] = {};

namespace {

// Points at the globals above, so the table itself stays const while opening and closing write
// through it.
struct CatalogueFile {
  std::FILE** handle;
  const char* name;
  ErrorNumber open_error;
  uint64_t* length;  // null where nothing checks it
};

// In the order they are opened.
const CatalogueFile kFiles[] = {
    {&BookFile, "BOOK.DAT", kBookFileOpen, &BookFileLength},
    {&SynopsisFile, "SYNOPSIS.DAT", kSynopsisFileOpen, nullptr},
    {&SurnameIndexFile, "SURNAME.IND", kSurnameIndexOpen, &IndexFileLengths[0]},
    {&TitleIndexFile, "TITLE.IND", kTitleIndexOpen, &IndexFileLengths[1]},
    {&SeriesIndexFile, "SERIES.IND", kSeriesIndexOpen, &IndexFileLengths[2]},
    {&SubjectIndexFile, "SUBJECT.IND", kSubjectFileOpen, &IndexFileLengths[3]},
    {&IsbnIndexFile, "ISBN.IND", kIsbnIndexOpen, &IndexFileLengths[4]},
};

}  // namespace

uint32_t DbFilesGeneration = 0;

void db_open_files() {
  // Closing raises it too, so a close and reopen moves it by two; users compare it only for
  // equality.
  ++DbFilesGeneration;
  for (const auto& f : kFiles)
    *f.handle = app_open_data_file(app_data_path(f.name), f.open_error, UINT64_MAX, f.length);
  // The year cache divides this length by the record size and relies on there being no remainder;
  // a length of 0 passes.
  if (BookFileLength % BOOK_RECORD_SIZE != 0)
    app_damaged_file(kBookFileRead, app_data_path("BOOK.DAT"), "%llu bytes, not whole records of %u",
                     static_cast<unsigned long long>(BookFileLength), static_cast<unsigned>(BOOK_RECORD_SIZE));
  // Records and years are read one at a time at places far apart: a buffer would read
  // 4 KB for each; the one pass over all years reads large blocks of its own.
  std::setvbuf(BookFile, nullptr, _IONBF, 0);
}

void db_close_files() {
  ++DbFilesGeneration;
  for (const auto& f : kFiles) {
    // fclose must not be given null; clearing the handle afterwards lets a second close skip it.
    if (*f.handle) std::fclose(*f.handle);
    *f.handle = nullptr;
  }
}

int16_t db_read_book(BookNo book, BookRecord* destination) {
  // A seek past the end can succeed, so a book number too large shows up only at the read.
  if (!BookFile || std::fseek(BookFile, static_cast<long>(db_book_offset(book)), SEEK_SET) != 0)
    app_fatal_error(kBookFileSeek);
  if (std::fread(destination, BOOK_RECORD_SIZE, 1, BookFile) != 1) app_fatal_error(kBookFileRead);
  return 1;
}

int16_t db_read_synopsis(uint32_t offset, uint16_t length, char* destination) {
  if (!SynopsisFile || std::fseek(SynopsisFile, static_cast<long>(offset), SEEK_SET) != 0)
    app_fatal_error(kSynopsisFileSeek);
  // Counted in bytes, so a length of 0 passes with nothing copied.
  if (std::fread(destination, 1, length, SynopsisFile) != length) app_fatal_error(kSynopsisFileRead);
  return 1;
}

uint32_t db_synopsis_offset(const BookRecord& record) {
  return static_cast<uint32_t>(util_atol_n(record.synopsis_offset, sizeof record.synopsis_offset));
}

// Five digits reach 99999, but db_read_synopsis takes 16 bits: 70000 passed uncut would become
// 4464.
uint32_t db_synopsis_length(const BookRecord& record) {
  return static_cast<uint32_t>(util_atol_n(record.synopsis_length, sizeof record.synopsis_length));
}
