// Places of the fields in the 492-byte book record, and the filling of one record from
// a CatalogueBook: texts cut to their widths, numbers checked and written as digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "catalogue/book_record.h"
#include "catalogue_writer.h"

constexpr std::size_t RECORD_SIZE = sizeof(BookRecord);

struct FieldPlace {
  std::size_t offset;
  std::size_t width;
};

#define BOOK_FIELD(name) \
  FieldPlace { offsetof(BookRecord, name), sizeof(BookRecord::name) }
constexpr FieldPlace F_ISBN = BOOK_FIELD(isbn), F_TITLE = BOOK_FIELD(title), F_AUTHORS = BOOK_FIELD(authors),
                     F_EDITION = BOOK_FIELD(edition), F_COVER = BOOK_FIELD(cover), F_PRICE_GBP = BOOK_FIELD(price_gbp),
                     F_PRICE_DEM = BOOK_FIELD(price_dem), F_PRICE_USD = BOOK_FIELD(price_usd),
                     F_MONTH = BOOK_FIELD(month), F_YEAR = BOOK_FIELD(year), F_SUBJECT = BOOK_FIELD(subject),
                     F_PAGES = BOOK_FIELD(pages), F_ILLUSTRATIONS = BOOK_FIELD(illustrations),
                     F_SERIES = BOOK_FIELD(series), F_LEVEL = BOOK_FIELD(level),
                     F_SYNOPSIS_OFFSET = BOOK_FIELD(synopsis_offset), F_SYNOPSIS_LENGTH = BOOK_FIELD(synopsis_length);
#undef BOOK_FIELD
constexpr std::size_t AUTHOR_SLOTS = BOOK_AUTHOR_SLOTS, AUTHOR_WIDTH = BOOK_AUTHOR_WIDTH;

// The book details screen holds at most this much synopsis text (its buffer, less the
// two line-end bytes stored with every synopsis); longer ones are cut here.
constexpr std::size_t SYNOPSIS_TEXT_MAX = 4991;

// Fills rec (RECORD_SIZE bytes) from the book, except the synopsis place, and returns the
// synopsis text as it is to be stored (cut, without its line end). Cuts and doubtful
// values go to the report under the book's name.
// Years are stored in the window year_base + 1 .. year_base + 99.
std::string fill_book_record(const CatalogueBook& book, std::size_t book_no, const std::set<std::string>& subject_codes,
                             uint16_t year_base, BuildReport& report, char* rec);

// Writes value as zero-padded digits into the field.
void put_number(char* rec, FieldPlace f, std::uint64_t value);

// "books.csv line 7 (ISBN 0123456789)" or "book 12" when the book has no source.
std::string book_label(const CatalogueBook& book, std::size_t book_no);
