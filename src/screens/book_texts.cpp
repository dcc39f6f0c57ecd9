#include "screens/book_texts.h"

#include <cstring>

#include "settings/settings.h"
#include "util/numbers.h"
#include "util/strings.h"

void book_author_list(const BookRecord& book, char (&out)[BOOK_AUTHOR_LIST_SIZE]) {
  out[0] = '\0';
  for (const auto& author : book.authors) {
    char name[BOOK_AUTHOR_WIDTH + 1];
    util_copy_trimmed(author, BOOK_AUTHOR_WIDTH, name);
    if (name[0] == '\0') continue;
    if (out[0] != '\0') std::strcat(out, "; ");
    std::strcat(out, name);
  }
}

const char* book_edition_suffix(unsigned edition) {
  if (edition >= 10 && edition <= 20) return "TH";
  switch (edition % 10) {
    case 1: return "ST";
    case 2: return "ND";
    case 3: return "RD";
    default: return "TH";
  }
}

Money book_current_price(const BookRecord& book) {
  const char* field = CurrencySetting == 1 ? book.price_usd : book.price_gbp;
  return util_parse_money(field, sizeof book.price_gbp);
}
