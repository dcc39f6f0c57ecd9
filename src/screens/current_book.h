// The book the details screen shows, held here so that printing can reach it: its
// record, its synopsis, and the texts of its display fields.
#pragma once

#include <cstdint>

#include "catalogue/book_record.h"
#include "book/book_texts.h"

// The synopsis buffer, text and terminator. A stored synopsis longer than the buffer is
// cut to it; a stored length below 2 (every synopsis ends with its two line-end
// characters) is no synopsis.
constexpr int SYNOPSIS_BUFFER_SIZE = 5000;

extern BookRecord CurrentBook;
extern char SynopsisText[SYNOPSIS_BUFFER_SIZE];
// Characters of SynopsisText before its terminator; 0 when the book has no synopsis.
extern uint16_t SynopsisLength;

// Reads the record and its synopsis (line end dropped). A failed read is fatal.
void screen_load_current_book(BookNo book);

// The texts of the display fields, each terminated.
struct BookDetailsTexts {
  char title[sizeof(BookRecord::title) + 1];
  char authors[BOOK_AUTHOR_LIST_SIZE];
  char subject[64];  // the subject's name (or "????"), cut to 63 characters
  char series[sizeof(BookRecord::series) + 1];
  char level[sizeof(BookRecord::level) + 1];
  char illustrations[sizeof(BookRecord::illustrations) + 1];
  char isbn[sizeof(BookRecord::isbn) + 1];
  char date[16];
  char edition[16];
  char cover[sizeof(BookRecord::cover) + 1];
  char pages[8];
  char price_gbp[24];
  char price_dem[24];
  char price_usd[24];
};

// The texts as the printed book details have them (dates, editions, prices and subject
// names are the book library's, for both).
void book_details_texts(const BookRecord& book, BookDetailsTexts* texts);
