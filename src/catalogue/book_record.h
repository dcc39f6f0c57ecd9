// The book record of BOOK.DAT: fixed-width CP437 fields, space-padded, no terminators;
// numbers are decimal digit texts read with the fixed-width conversions.
#pragma once

#include <cstddef>
#include <cstdint>

// Record number of a book in BOOK.DAT, the first record being 0.
using BookNo = uint16_t;

constexpr int BOOK_AUTHOR_SLOTS = 10;
constexpr int BOOK_AUTHOR_WIDTH = 15;

struct BookRecord {
  char isbn[10];  // without hyphens
  char title[150];
  char authors[BOOK_AUTHOR_SLOTS][BOOK_AUTHOR_WIDTH];  // surname first; unused slots blank
  char edition[2];                                     // 0 = not stated
  char cover[6];
  char price_gbp[8];  // decimal text; 0 = "POA"
  char price_dem[8];
  char price_usd[8];
  char month[2];    // 1 to 12
  char year[2];     // years since the disc's year base (1900 by default); "00" = no year given
  char subject[4];  // code into the subject table
  char pages[4];    // 0 = not stated
  char illustrations[20];
  char series[50];
  char level[50];
  char synopsis_offset[10];  // byte offset in SYNOPSIS.DAT
  char synopsis_length[5];   // bytes, the last two ending the entry; 0 = no synopsis
  char unused[3];
};

constexpr std::size_t BOOK_RECORD_SIZE = 492;
static_assert(sizeof(BookRecord) == BOOK_RECORD_SIZE);
static_assert(offsetof(BookRecord, title) == 10);
static_assert(offsetof(BookRecord, authors) == 160);
static_assert(offsetof(BookRecord, edition) == 310);
static_assert(offsetof(BookRecord, cover) == 312);
static_assert(offsetof(BookRecord, price_gbp) == 318);
static_assert(offsetof(BookRecord, price_dem) == 326);
static_assert(offsetof(BookRecord, price_usd) == 334);
static_assert(offsetof(BookRecord, month) == 342);
static_assert(offsetof(BookRecord, year) == 344);
static_assert(offsetof(BookRecord, subject) == 346);
static_assert(offsetof(BookRecord, pages) == 350);
static_assert(offsetof(BookRecord, illustrations) == 354);
static_assert(offsetof(BookRecord, series) == 374);
static_assert(offsetof(BookRecord, level) == 424);
static_assert(offsetof(BookRecord, synopsis_offset) == 474);
static_assert(offsetof(BookRecord, synopsis_length) == 484);
static_assert(offsetof(BookRecord, unused) == 489);

// Byte offset of a record in BOOK.DAT; 32-bit, since BookNo 134 and above pass 65535.
constexpr uint32_t db_book_offset(BookNo book) { return static_cast<uint32_t>(book) * BOOK_RECORD_SIZE; }
