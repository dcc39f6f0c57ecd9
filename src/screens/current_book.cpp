#include "screens/current_book.h"

#include <cstdio>
#include <cstring>

#include "catalogue/catalogue_files.h"
#include "settings/settings.h"
#include "util/dates.h"
#include "util/money.h"
#include "util/numbers.h"
#include "util/strings.h"

BookRecord CurrentBook;
char SynopsisText[SYNOPSIS_BUFFER_SIZE];
uint16_t SynopsisLength = 0;

namespace {

constexpr int kLineEnd = 2;  // the CR LF stored after each synopsis
constexpr int kFirstYear = 1900;

template <size_t N>
void copy_trimmed(const char (&field)[N], char* output) {
  util_copy_trimmed(field, static_cast<int>(N), output);
}

void subject_text(const BookRecord& book, char* output, int size) {
  const char* name = "????";
  for (uint16_t i = 0; i < Subjects.count; ++i) {
    if (std::memcmp(Subjects.codes + i * SUBJECT_CODE_LENGTH, book.subject, SUBJECT_CODE_LENGTH) == 0) {
      name = Subjects.names[i];
      break;
    }
  }
  std::snprintf(output, static_cast<size_t>(size), "%s", name);
}

}  // namespace

void screen_load_current_book(BookNo book) {
  db_read_book(book, &CurrentBook);
  uint32_t offset = db_synopsis_offset(CurrentBook);
  uint16_t stored = db_synopsis_length(CurrentBook);
  SynopsisLength = 0;
  SynopsisText[0] = '\0';
  if (stored < kLineEnd) return;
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

void book_date_text(const BookRecord& book, char* output, int size) {
  int year = util_atoi_n(book.year, sizeof book.year);
  int month = util_atoi_n(book.month, sizeof book.month);
  auto n = static_cast<size_t>(size);
  if (year == 0)
    std::snprintf(output, n, "????");
  else if (month >= 1 && month <= 12)
    std::snprintf(output, n, "%.3s %d", MONTH_NAMES[month], kFirstYear + year);
  else
    std::snprintf(output, n, "%d", kFirstYear + year);
}

void book_edition_text(const BookRecord& book, char* output, int size) {
  int n = util_atoi_n(book.edition, sizeof book.edition);
  if (n <= 0) {
    output[0] = '\0';
    return;
  }
  // The suffix in lower case: "1st", "22nd".
  const char* suffix = book_edition_suffix(static_cast<unsigned>(n));
  std::snprintf(output, static_cast<size_t>(size), "%d%c%c", n, suffix[0] - 'A' + 'a', suffix[1] - 'A' + 'a');
}

void book_price_text(const char* field, char* output, int size) {
  Money value = util_parse_money(field, sizeof(BookRecord::price_gbp));
  char amount[MONEY_TEXT_SIZE];
  util_format_money(value, amount);
  std::snprintf(output, static_cast<size_t>(size), "%s", value == 0 ? "POA" : amount);
}

void book_details_texts(const BookRecord& book, BookDetailsTexts* t) {
  copy_trimmed(book.title, t->title);
  book_author_list(book, t->authors);
  subject_text(book, t->subject, sizeof t->subject);
  copy_trimmed(book.series, t->series);
  copy_trimmed(book.level, t->level);
  copy_trimmed(book.illustrations, t->illustrations);
  std::memcpy(t->isbn, book.isbn, sizeof book.isbn);
  t->isbn[sizeof book.isbn] = '\0';
  book_date_text(book, t->date, sizeof t->date);
  book_edition_text(book, t->edition, sizeof t->edition);
  copy_trimmed(book.cover, t->cover);
  int pages = util_atoi_n(book.pages, sizeof book.pages);
  if (pages == 0)
    t->pages[0] = '\0';
  else
    std::snprintf(t->pages, sizeof t->pages, "%d", pages);
  book_price_text(book.price_gbp, t->price_gbp, sizeof t->price_gbp);
  book_price_text(book.price_dem, t->price_dem, sizeof t->price_dem);
  book_price_text(book.price_usd, t->price_usd, sizeof t->price_usd);
}
