// Texts the screens make from a book record: the author list and the price in the
// current currency. The edition's text is the printed one (print_edition).
#pragma once

#include <cstddef>

#include "catalogue/book_record.h"
#include "util/money.h"

// The ten author names less their trailing spaces, the non-empty ones joined with "; ".
constexpr std::size_t BOOK_AUTHOR_LIST_SIZE = BOOK_AUTHOR_SLOTS * (BOOK_AUTHOR_WIDTH + 2) + 1;
void book_author_list(const BookRecord& book, char (&out)[BOOK_AUTHOR_LIST_SIZE]);

// The price the screens show and order by: the dollar price when the currency setting
// is 1, else the pound price, in hundredths; 0 means "POA".
Money book_current_price(const BookRecord& book);
