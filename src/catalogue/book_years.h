// The publication years of the books, kept while the same catalogue files stay open, so that
// the year filter of a search does not read a record per book each time. A short list
// reads only its own books' years, as a record read per book would; a long one reads the
// years of all books in one pass of BOOK.DAT, which costs less than that many seeks.
#pragma once

#include <cstdint>

#include "catalogue/book_record.h"

struct BookYears {
  const char* fields;  // two characters a record by BookNo
  uint32_t records;    // complete records of BOOK.DAT when opened: a BookNo from here on has none
};

// Makes the year fields of the count books of list known and returns the years of all
// books: those of list (below records) and of every earlier call are filled, the others
// undefined. Valid until the catalogue files are closed or opened again (what was kept
// from earlier files is dropped at the next call). A failed seek is fatal 1022, a failed read
// 1023; a book of list at or past records is the caller's to refuse (1023, as for
// db_read_book), so that the filter's own pass checks it.
BookYears db_book_years(const BookNo* list, uint16_t count);

// Reads the years of all books in one pass before a search needs them (the program runs it
// while it waits for a key), unless they are kept already; tried once for each opening of
// the files. Reports nothing: after a failure the years stay as they were, and the search
// that needs them reads them itself and reports what fails. True when all are kept.
bool db_read_years_ahead();
