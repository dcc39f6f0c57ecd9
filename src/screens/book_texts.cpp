/*
 * Builds the joined author names and reads the current price from a book record's fixed-width
 * fields.
 */
#include "screens/book_texts.h"

#include <cstring>

#include "print/report_line.h"
#include "util/numbers.h"
#include "util/strings.h"

void book_author_list(const BookRecord& book, char (&out)[BOOK_AUTHOR_LIST_SIZE]) {
  out[0] = '\0';
  for (const auto& author : book.authors) {
    char name[BOOK_AUTHOR_WIDTH + 1];
    util_copy_trimmed(author, BOOK_AUTHOR_WIDTH, name);
    if (name[0] == '\0') continue;
    // Empty slots have been skipped by now, so A, blank, B gives "A; B".
    if (out[0] != '\0') std::strcat(out, "; ");
    std::strcat(out, name);
  }
}

Money book_current_price(const BookRecord& book) {
  return util_parse_money(print_current_price_field(book), sizeof book.price_gbp);
}
