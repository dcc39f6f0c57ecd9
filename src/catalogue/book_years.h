// The publication years of all books, read from BOOK.DAT in one pass at the first call
// that needs them and kept until the catalogue files are closed or opened again, so that
// the year filter of a search does not read a record per book.
#pragma once

#include "catalogue/book_record.h"

// The 2-character year field of record `book`. The first call reads BOOK.DAT whole; a
// failed seek is fatal 1022, a book past the last complete record fatal 1023, as for
// db_read_book.
const char* db_book_year(BookNo book);
