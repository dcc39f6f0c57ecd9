/*
 * Runs the surname key, word splitting and word table functions on literal inputs and compares the
 * results with expectations written beside them. Case text is widened with spaces by pad to the
 * fixed width the functions are told to read, 15 for surnames and 47 for word lists. The split
 * helper turns the pointer and pool interface into a plain list of strings, and checks the pool
 * accounting on each call along the way.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "search/keywords.h"

namespace {

constexpr Wildcard wildcard_if(bool allowed) { return allowed ? Wildcard::ALLOWED : Wildcard::DROPPED; }

std::string pad(const std::string& text, size_t width) {
  std::string f = text;
  f.resize(width, ' ');
  return f;
}

// The expected key is compared only when made is not 0; for the other cases the buffer's contents
// are left unchecked.
struct KeyCase {
  std::string field;
  bool wildcard;
  int made;
  std::string key;
};

TEST(SurnameKey, MakesKeysByTheSurnameRules) {
  // A literal is broken in two where the letter after a hex escape is itself a hex digit: in
  // "AAAA\x9A" "AAAAAAA" the escape would otherwise swallow the letters behind it. ST. JOHN stops
  // at "ST." because the full stop belongs to the first word, and "ST." is not the prefix ST.
  const KeyCase cases[] = {
      {"SMITH J R", true, 1, "SMITH"},
      {"O'BRIEN", true, 1, "O'BRIEN"},
      {"VAN GOGH", true, 1, "VAN GOGH"},
      {"VAN DER BERG", true, 1, "VAN DER BERG"},
      {"DE LA MARE", true, 1, "DE LA MARE"},
      {"ST JOHN", true, 1, "ST JOHN"},
      {"ST. JOHN", true, 1, "ST."},
      {"SMI*", true, 1, "SMI*"},
      {"SMI*", false, 1, "SMI"},
      {"VAN DER B*", true, 1, "VAN DER B*"},
      {"", true, 0, ""},
      {"&&&", true, 0, ""},
      {"  SMITH", true, 1, "SMITH"},
      {"VAN", true, 1, "VAN "},
      {"VAN  DER", true, 1, "VAN "},
      {"SM*TH", true, 1, "SM"},
      {"VAN ST. JOHN", true, 1, "VAN ST"},  // the full stop ends a joined word
      {"LE-CARRE", true, 1, "LE-CARRE"},    // a hyphen joins, so LE is no prefix here
      {"AT&T", true, 1, "AT&T"},
      {"VANDER-MEER X", true, 1, "VANDER-MEER"},
      {"DE-LA MARE", true, 1, "DE-LA"},
      {"smith", true, 1, "smith"},  // no case folding: the screen upper-cases
      // Accented letters of code page 437 are letters, held as their plain capitals.
      {"S\x9ASKIND P.", true, 1, "SUSKIND"},           // SÜSKIND
      {"P\x90REZ-REVERTE", true, 1, "PEREZ-REVERTE"},  // PÉREZ-REVERTE
      {"\x81LLER", true, 1, "ULLER"},                  // a lower-case ü starts the key
      {"GRASS", true, 1, "GRASS"},
      {"GRA\xE1 G.", true, 1, "GRASS"},  // ß as SS
      {"VAN D\x9AK", true, 1, "VAN DUK"},
      {"\x92SOP*", true, 1, "AESOP*"},      // Æ as AE, the wildcard kept
      {"\x9B\x9CSMITH", true, 1, "SMITH"},  // ¢ and £ are no letters
      // Long runs of capitals, ended just outside A to Z, by a fold, a joiner or a small letter.
      {"ABCDEFG@HIJ", true, 1, "ABCDEFG"},
      {"ZZZZZZZZ[ZZ", true, 1, "ZZZZZZZZ"},
      {"AAAA\x9A"
       "AAAAAAA",
       true, 1, "AAAAUAAAAAAA"},
      {"ABCDEFGH-IJKL", true, 1, "ABCDEFGH-IJKL"},
      {"AbCDEFGHIJ X", true, 1, "AbCDEFGHIJ"},
      {"VANDERMEERSCH*", true, 1, "VANDERMEERSCH*"},
  };
  for (const auto& c : cases) {
    std::string field = pad(c.field, 15);
    char key[SURNAME_KEY_BYTES];
    // With the buffer full of x, a key left without its NUL runs on and compares unequal.
    std::memset(key, 'x', sizeof key);
    EXPECT_EQ(search_surname_key(field.data(), 15, key, wildcard_if(c.wildcard)), c.made) << '[' << c.field << ']';
    if (c.made) {
      EXPECT_EQ(std::string(key), c.key) << '[' << c.field << ']';
    }
  }
}

// The star is the fifteenth and last byte, so no space follows it inside the field; the end of the
// field has to count as one.
TEST(SurnameKey, AWildcardAtTheVeryEndOfTheFieldCounts) {
  char key[SURNAME_KEY_BYTES];
  ASSERT_EQ(search_surname_key("SMITHSONIANIST*", 15, key, Wildcard::ALLOWED), 1);
  EXPECT_STREQ(key, "SMITHSONIANIST*");
  // A field that ends in a prefix gets the separator space and an empty second word.
  ASSERT_EQ(search_surname_key("ABCDEFGHIJK VAN", 15, key, Wildcard::ALLOWED), 1);
  // ABCDEFGHIJK is no prefix, so the key ends at the space and the VAN behind it is not reached.
  EXPECT_STREQ(key, "ABCDEFGHIJK");
  ASSERT_EQ(search_surname_key("VAN DER", 7, key, Wildcard::ALLOWED), 1);
  // VAN and then VAN DER are both prefixes, so a second separator is added before an empty third
  // word.
  EXPECT_STREQ(key, "VAN DER ");
}

// The limits can be lowered but not raised past their defaults, which are the real sizes of the
// arrays below.
std::vector<std::string> split(const std::string& text, bool wildcard, int16_t max_words = SEARCH_MAX_WORDS,
                               int16_t pool_size = SEARCH_WORD_POOL) {
  std::string field = pad(text, 47);
  char* words[SEARCH_MAX_WORDS];
  char pool[SEARCH_WORD_POOL];
  // Starting from -1 shows that both are set by the call: an empty field must bring used back as
  // 0.
  int16_t count = -1, used = -1;
  search_split_words(field.data(), 47, words, &count, max_words, pool, &used, pool_size, wildcard_if(wildcard));
  std::vector<std::string> out;
  int16_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    out.emplace_back(words[i]);
    bytes = static_cast<int16_t>(bytes + out.back().size() + 1);
  }
  // Words lie packed, each with its NUL, and a word that was dropped must not be counted.
  EXPECT_EQ(used, bytes) << text;
  return out;
}

using Words = std::vector<std::string>;

// A full stop stays only between two digits, so "3." gives 3, "A.1" gives A and 1, and "1.2.3"
// stays whole. Stop words come back like other words; leaving them out is up to the caller.
TEST(SplitWords, SplitsByLettersAndDigits) {
  struct Case {
    std::string text;
    bool wildcard;
    Words words;
  } const cases[] = {
      {"", true, {}},
      {"  ;;  ", true, {}},
      {"WINDOWS PROGRAMMING", true, {"WINDOWS", "PROGRAMMING"}},
      {"ROLLS-ROYCE", true, {"ROLLS", "ROYCE"}},
      {"O'REILLY", true, {"O", "REILLY"}},
      {"AT&T", true, {"AT", "T"}},
      {"DOS 3.1 GUIDE", true, {"DOS", "3.1", "GUIDE"}},
      {"VERSION 3. A.1 .5", true, {"VERSION", "3", "A", "1", "5"}},
      {"1.2.3", true, {"1.2.3"}},
      {"THE* BOOK", true, {"THE*", "BOOK"}},
      {"THE* BOOK", false, {"THE", "BOOK"}},
      {"SM*TH", true, {"SM", "TH"}},
      {"C** X", true, {"C", "X"}},
      {"WORD*, X", true, {"WORD", "X"}},  // a star before a comma is no wildcard
      {"DAS PARF\x9AM", true, {"DAS", "PARFUM"}},
      {"STRA\xE1"
       "E CAF\x82S",
       true,
       {"STRASSE", "CAFES"}},
      {"\xA5O\xA4O 3.1", true, {"NONO", "3.1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(split(c.text, c.wildcard), c.words) << c.text;
}

// The first word that does not fit ends the list: with 13 bytes, 5 are left after ONE and TWO, and
// X would need only 2, yet it is not taken.
TEST(SplitWords, AFullListOrPoolDropsTheRest) {
  EXPECT_EQ(split("ONE TWO THREE FOUR", false, 2), (Words{"ONE", "TWO"}));
  // "ONE" and "TWO" take 8 bytes; THREE needs 6 more.
  EXPECT_EQ(split("ONE TWO THREE X", false, 50, 13), (Words{"ONE", "TWO"}));
  // 4 + 4 + 6 fills the 14 bytes exactly, so THREE fits and X does not.
  EXPECT_EQ(split("ONE TWO THREE X", false, 50, 14), (Words{"ONE", "TWO", "THREE"}));
}

TEST(AddWord, RefusesWithoutChangingAnything) {
  char* words[2];
  char pool[8];
  int16_t count = 0, used = 0;
  EXPECT_EQ(search_add_word("ABC", words, &count, 2, pool, &used, 8), 1);
  EXPECT_EQ(search_add_word("DEFG", words, &count, 2, pool, &used, 8), 0);  // 4 + 5 > 8
  EXPECT_EQ(search_add_word("DEF", words, &count, 2, pool, &used, 8), 1);
  // The pool size is given as 100 so that only the full list can cause the refusal. The real pool
  // has 8 bytes, all taken, so nothing may be written here.
  EXPECT_EQ(search_add_word("G", words, &count, 2, pool, &used, 100), 0);  // list full
  EXPECT_EQ(count, 2);
  EXPECT_EQ(used, 8);
  EXPECT_STREQ(words[0], "ABC");
  EXPECT_STREQ(words[1], "DEF");
  EXPECT_EQ(words[1], pool + 4);
}

TEST(WordTables, CompareExactly) {
  // A table entry added or removed changes these counts, and the oracle's own copies of both
  // tables have to follow.
  EXPECT_EQ(STOP_WORD_COUNT, 48);
  EXPECT_EQ(SURNAME_PREFIX_COUNT, 19);
  for (const char* w : {"A", "THE", "WITH", "ITS", "WHICH"}) EXPECT_EQ(search_is_stop_word(w), 1) << w;
  for (const char* w : {"the", "THE*", "THESE", "", "SERIES"}) EXPECT_EQ(search_is_stop_word(w), 0) << w;
  for (const char* w : {"AL", "DE LA", "VAN DER", "VANDEN", "VON"}) EXPECT_EQ(search_is_surname_prefix(w), 1) << w;
  for (const char* w : {"van", "VAN ", "DER", "MAC"}) EXPECT_EQ(search_is_surname_prefix(w), 0) << w;
  // Every entry is found, whatever its place in its table.
  for (const char* w : STOP_WORDS) EXPECT_EQ(search_is_stop_word(w), 1) << w;
  for (const char* w : SURNAME_PREFIXES) EXPECT_EQ(search_is_surname_prefix(w), 1) << w;
  EXPECT_EQ(search_is_series_noise("SERIES"), 1);
  EXPECT_EQ(search_is_series_noise("Series"), 0);
  EXPECT_EQ(search_is_series_noise("SERIE"), 0);
}

}  // namespace
