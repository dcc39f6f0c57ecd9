/*
 * Loads one book and its synopsis into shared globals, and separately turns a record into
 * terminated display strings. The record must be read first, because the synopsis offset and
 * length are taken from it. book_details_texts works on the record it is handed and leaves the
 * globals alone, so it can format a book that was never loaded here.
 */
#include "screens/current_book.h"

#include <cstdio>
#include <cstring>

#include "catalogue/catalogue_files.h"
#include "util/numbers.h"
#include "util/strings.h"

BookRecord CurrentBook;
char SynopsisText[SYNOPSIS_BUFFER_SIZE];
uint16_t SynopsisLength = 0;

namespace {

constexpr int kLineEnd = 2;  // the CR LF stored after each synopsis

template <size_t N>
void copy_trimmed(const char (&field)[N], char* output) {
  util_copy_trimmed(field, static_cast<int>(N), output);
}

template <size_t N>
void copy_text(const std::string& text, char (&output)[N]) {
  std::snprintf(output, N, "%s", text.c_str());
}

}  // namespace

void screen_load_current_book(BookNo book) {
  db_read_book(book, &CurrentBook);
  uint32_t offset = db_synopsis_offset(CurrentBook);
  uint32_t stored = db_synopsis_length(CurrentBook);
  // Emptied before the length test, so a book with no synopsis does not keep the previous book's
  // text.
  SynopsisLength = 0;
  SynopsisText[0] = '\0';
  if (stored < kLineEnd) return;
  // A stored length of 5000 still fits: 5000 bytes are read, the length becomes 4998, and the
  // terminator lands on the first line-end character.
  if (stored <= SYNOPSIS_BUFFER_SIZE) {
    db_read_synopsis(offset, stored, SynopsisText);
    SynopsisLength = static_cast<uint16_t>(stored - kLineEnd);
  } else {
    // Longer than the buffer: as much as it holds, so the stored line end falls outside it.
    SynopsisLength = SYNOPSIS_BUFFER_SIZE - 1;
    db_read_synopsis(offset, SynopsisLength, SynopsisText);
  }
  SynopsisText[SynopsisLength] = '\0';
}

void book_details_texts(const BookRecord& book, BookDetailsTexts* t) {
  copy_trimmed(book.title, t->title);
  book_author_list(book, t->authors);
  copy_text(book_subject_name(book.subject), t->subject);
  copy_trimmed(book.series, t->series);
  copy_trimmed(book.level, t->level);
  copy_trimmed(book.illustrations, t->illustrations);
  std::memcpy(t->isbn, book.isbn, sizeof book.isbn);
  t->isbn[sizeof book.isbn] = '\0';
  copy_text(book_publication_date(book), t->date);
  copy_text(book_edition(book.edition, false), t->edition);
  copy_trimmed(book.cover, t->cover);
  int pages = util_atoi_n(book.pages, sizeof book.pages);
  // A page count that reads as 0 gives an empty text instead of "0".
  if (pages == 0)
    t->pages[0] = '\0';
  else
    std::snprintf(t->pages, sizeof t->pages, "%d", pages);
  copy_text(book_price_text(book.price_gbp), t->price_gbp);
  copy_text(book_price_text(book.price_dem), t->price_dem);
  copy_text(book_price_text(book.price_usd), t->price_usd);
}
