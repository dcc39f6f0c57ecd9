/*
 * Checks the texts and the price worked out from a book's fields. Records start out filled with
 * spaces, so a field that a test does not set counts as empty.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "book/book_texts.h"
#include "settings/settings.h"

namespace {

// The text must not be longer than width: all of it is copied, whatever the field holds.
void put(char* field, size_t width, const std::string& text) {
  std::memset(field, ' ', width);
  std::memcpy(field, text.data(), text.size());
}

TEST(BookTexts, EditionSuffixes) {
  struct Case {
    unsigned edition;
    const char* suffix;
  };
  // 11 to 13 take TH although they end in 1 to 3; 21 goes back to ST.
  for (Case c : {Case{1, "ST"},
                 {2, "ND"},
                 {3, "RD"},
                 {4, "TH"},
                 {10, "TH"},
                 {11, "TH"},
                 {12, "TH"},
                 {13, "TH"},
                 {20, "TH"},
                 {21, "ST"},
                 {22, "ND"},
                 {23, "RD"},
                 {99, "TH"}}) {
    // Two digits and the terminator; edition 1 becomes " 1", and the result must lose that space.
    char field[3];
    std::snprintf(field, sizeof field, "%2u", c.edition);
    EXPECT_EQ(book_edition(field, true), std::to_string(c.edition) + c.suffix) << c.edition;
  }
}

TEST(BookTexts, AuthorListJoinsTheNamesGiven) {
  BookRecord book;
  std::memset(&book, ' ', sizeof book);
  char list[BOOK_AUTHOR_LIST_SIZE];
  book_author_list(book, list);
  EXPECT_STREQ(list, "");
  put(book.authors[1], BOOK_AUTHOR_WIDTH, "HARTLEY G.M.");
  put(book.authors[4], BOOK_AUTHOR_WIDTH, "VAN DER BERG J.");  // a gap before it: skipped
  book_author_list(book, list);
  EXPECT_STREQ(list, "HARTLEY G.M.; VAN DER BERG J.");
  for (auto& author : book.authors) put(author, BOOK_AUTHOR_WIDTH, "ABCDEFGHIJKLMNO");  // every slot full
  book_author_list(book, list);
  // Ten names of 15 characters and nine separators of 2 make 168.
  EXPECT_EQ(std::strlen(list), 10 * 15 + 9 * 2);
}

TEST(BookTexts, PriceInTheCurrencyOfTheDisc) {
  BookRecord book;
  std::memset(&book, ' ', sizeof book);
  put(book.price_gbp, 8, "27.95");
  put(book.price_usd, 8, "0");
  // The setting is global, so it is put back for later tests.
  int16_t saved = CurrencySetting;
  CurrencySetting = 0;
  EXPECT_EQ(book_current_price(book), 2795);
  CurrencySetting = 1;
  EXPECT_EQ(book_current_price(book), 0);
  CurrencySetting = saved;
}

}  // namespace
