// The texts a book's fields show as, the same on the screens and in the printouts: the
// author list, the subject's name, the publication date, the edition's ordinal and the
// prices, the current currency's among them.
#pragma once

#include <cstddef>
#include <string>

#include "catalogue/book_record.h"
#include "util/money.h"

// The ten author names less their trailing spaces, the non-empty ones joined with "; ".
constexpr std::size_t BOOK_AUTHOR_LIST_SIZE = BOOK_AUTHOR_SLOTS * (BOOK_AUTHOR_WIDTH + 2) + 1;
void book_author_list(const BookRecord& book, char (&out)[BOOK_AUTHOR_LIST_SIZE]);

// The name of a subject code in the subject list, or "????".
std::string book_subject_name(const char* code);

// "Mar 1993": the month's first three letters and the full year of the 2-digit year (by
// the disc's year base, 1900 + yy by default); the year alone for a month outside 1..12,
// "????" for year 0.
std::string book_publication_date(const BookRecord& book);

// The 2-digit edition as "%u" with its suffix ("st", ... or "ST", ...); "" for 0.
std::string book_edition(const char* field, bool upper_case);

// An 8-character price field: "POA" for 0, else "%.2lf".
std::string book_price_text(const char* field);

// The price field a book shows in the current currency: dollars with setting 1, else
// pounds.
const char* book_current_price_field(const BookRecord& book);

// The price the screens show and the order is priced by, in hundredths of the current
// currency; 0 means "POA".
Money book_current_price(const BookRecord& book);
