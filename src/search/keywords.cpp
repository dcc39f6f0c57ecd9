#include "search/keywords.h"

#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <string>

#include "util/strings.h"

constexpr const char* STOP_WORDS[STOP_WORD_COUNT] = {"A",    "AM",   "AN",   "AND",   "ARE",  "AS",    "AT",   "BE",
                                                     "BY",   "CAN",  "DO",   "DOES",  "EACH", "ELSE",  "FOR",  "FROM",
                                                     "GO",   "HAS",  "HAVE", "HERE",  "HOW",  "I",     "IF",   "IN",
                                                     "IS",   "IT",   "ITS",  "NO",    "NOT",  "OF",    "ON",   "OR",
                                                     "THAT", "THE",  "THEN", "THERE", "THIS", "THOSE", "TO",   "WAS",
                                                     "WE",   "WERE", "WHAT", "WHICH", "WHO",  "WHY",   "WILL", "WITH"};

constexpr const char* SURNAME_PREFIXES[SURNAME_PREFIX_COUNT] = {"AL",      "BEN",    "DE",     "DE LA",  "DI",
                                                                "DU",      "EL",     "ET",     "LA",     "LE",
                                                                "SAN",     "ST",     "VAN",    "VAN DE", "VAN DEN",
                                                                "VAN DER", "VANDEN", "VANDER", "VON"};

namespace {

// The accented Latin letters of the PC character set (code page 437), by code from 0x80,
// as the plain capitals a key holds.
constexpr const char* LETTER_FOLDS[] = {
    "C", "U",  "E",  "A", "A", "A", "A", "C", "E", "E", "E",
    "I", "I",  "I",  "A", "A",                                // 0x80 Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    "E", "AE", "AE", "O", "O", "O", "U", "U", "Y", "O", "U",  // 0x90 É æ Æ ô ö ò û ù ÿ Ö Ü
};
constexpr unsigned char FOLDS_FROM = 0x80;
constexpr unsigned char SHARP_S = 0xE1;  // ß

constexpr bool is_ascii_alnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

constexpr const char* letter_fold(unsigned char c) {
  if (c >= FOLDS_FROM && c < FOLDS_FROM + std::size(LETTER_FOLDS)) return LETTER_FOLDS[c - FOLDS_FROM];
  switch (c) {
    case 0xA0:  // á
      return "A";
    case 0xA1:  // í
      return "I";
    case 0xA2:  // ó
      return "O";
    case 0xA3:  // ú
      return "U";
    case 0xA4:  // ñ
    case 0xA5:  // Ñ
      return "N";
    case SHARP_S: return "SS";
    default: return nullptr;
  }
}

// Letters and digits by code, so that a key's scan tests a character with one look.
constexpr std::array<bool, 256> LETTERS_AND_DIGITS = [] {
  std::array<bool, 256> letters{};
  for (int c = 0; c < 256; ++c) {
    auto u = static_cast<unsigned char>(c);
    letters[u] = is_ascii_alnum(u) || letter_fold(u) != nullptr;
  }
  return letters;
}();

bool is_alnum(unsigned char c) { return LETTERS_AND_DIGITS[c]; }

// What a word of a surname key takes: letters, digits and the joiners always, the full
// stop only in a first word.
constexpr uint8_t NAME_WORD = 1, FIRST_NAME_WORD = 2;
constexpr std::array<uint8_t, 256> NAME_CHARACTERS = [] {
  std::array<uint8_t, 256> name{};
  for (int c = 0; c < 256; ++c) {
    auto u = static_cast<unsigned char>(c);
    bool joiner = u == '-' || u == '\'' || u == '&';
    name[u] = LETTERS_AND_DIGITS[u] || joiner ? NAME_WORD | FIRST_NAME_WORD : u == '.' ? FIRST_NAME_WORD : 0;
  }
  return name;
}();

// Appends c to the key at len, an accented letter as its plain letters; returns the new
// length. Plain characters, nearly all of them, take the short way.
int put_folded(char* key, int len, char c) {
  const char* fold = search_letter_fold(static_cast<unsigned char>(c));
  if (!fold) {
    key[len] = c;
    return len + 1;
  }
  while (*fold) key[len++] = *fold++;
  return len;
}
int put_letter(char* key, int len, char c) {
  if (static_cast<unsigned char>(c) >= FOLDS_FROM) return put_folded(key, len, c);
  key[len] = c;
  return len + 1;
}

// A * counts as the wildcard only before a space or the field's end. Fields are scanned
// in place up to the end of their text, past which they hold only spaces.
bool is_wildcard(const char* p, const char* end, bool allowed) {
  return allowed && p < end && p[0] == '*' && (p + 1 == end || p[1] == ' ');
}

// A table's entries by their first character, so that a lookup compares only those.
// And the lengths of those entries, one bit each, so that most texts are refused without
// a comparison.
struct TableIndex {
  uint8_t first[256] = {}, count[256] = {};
  uint32_t lengths[256] = {};
  constexpr TableIndex(const char* const* table, int n) {
    for (int i = n - 1; i >= 0; --i) {
      auto c = static_cast<unsigned char>(table[i][0]);
      first[c] = static_cast<uint8_t>(i);
      ++count[c];
      size_t length = 0;
      while (table[i][length]) ++length;
      lengths[c] |= uint32_t{1} << length;
    }
  }
};

// Exact comparison against entries that share the text's first character; the entries
// of one character stand together in the tables, which the index relies on.
[[gnu::always_inline]] inline bool in_table(const char* text, size_t length, const char* const* table,
                                            const TableIndex& index) {
  auto c = static_cast<unsigned char>(text[0]);
  if (length >= 32 || !(index.lengths[c] >> length & 1)) return false;
  for (int i = index.first[c], end = i + index.count[c]; i < end; ++i)
    if (text[1] == table[i][1] && std::strcmp(text, table[i]) == 0) return true;
  return false;
}

// How many of the eight characters at p, from the first, are the capitals A to Z: each
// byte's range tested at once, bytes of 0x80 and over first set aside, so that no sum
// carries into the next byte.
[[gnu::always_inline]] inline int leading_capitals(const char* p) {
  constexpr uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
  uint64_t eight;
  std::memcpy(&eight, p, sizeof eight);
  const uint64_t low = eight & ~kTops;
  const uint64_t from_a = (low + (0x80 - 'A') * kOnes) & kTops;
  const uint64_t past_z = (low + (0x80 - 'Z' - 1) * kOnes) & kTops;
  const uint64_t others = ~(from_a & ~past_z & ~eight) & kTops;
  if (others == 0) return 8;
  return std::endian::native == std::endian::little ? std::countr_zero(others) / 8 : std::countl_zero(others) / 8;
}

// Appends the capitals from p on to out at *n, nearly all of a key or word, eight at a
// time while the field has eight more (the spaces after its text end a run); returns the
// position after them. out has room for twice the field, so the eight written whole stay
// inside it.
[[gnu::always_inline]] inline const char* take_capitals(const char* p, const char* limit, char* out, int* n) {
  while (limit - p >= 8) {
    int run = leading_capitals(p);
    std::memcpy(out + *n, p, 8);
    *n += run;
    p += run;
    if (run < 8) break;
  }
  return p;
}

constexpr TableIndex kSurnamePrefixes(SURNAME_PREFIXES, SURNAME_PREFIX_COUNT);
constexpr TableIndex kStopWords(STOP_WORDS, STOP_WORD_COUNT);

bool is_surname_prefix(const char* text, size_t length) {
  return in_table(text, length, SURNAME_PREFIXES, kSurnamePrefixes);
}

// Appends the word starting at p (letters, digits and the joiners, the full stop only
// when with_stop) to key; returns the position after it, at most end. The field goes on
// in spaces from end to limit.
[[gnu::always_inline]] inline const char* take_name_word(const char* p, const char* end, const char* limit,
                                                          bool with_stop, bool wildcard, char* key, int* len) {
  int n = *len;
  p = take_capitals(p, limit, key, &n);
  const uint8_t takes = with_stop ? FIRST_NAME_WORD : NAME_WORD;
  for (; p < end && (NAME_CHARACTERS[static_cast<unsigned char>(*p)] & takes); ++p) n = put_letter(key, n, *p);
  if (is_wildcard(p, end, wildcard)) key[n++] = *p++;
  *len = n;
  return p;
}

}  // namespace

const char* search_letter_fold(unsigned char c) { return letter_fold(c); }

int16_t search_surname_key(const char* field, int width, char* key, Wildcard allow) {
  if (width > SURNAME_FIELD_MAX) width = SURNAME_FIELD_MAX;
  const int length = width > 0 ? util_trimmed_length(field, width) : 0;
  const char* end = field + length;
  const char* limit = field + width;
  const char* p = field;
  while (p < end && !is_alnum(static_cast<unsigned char>(*p))) ++p;
  if (p == end) return 0;

  const bool wildcard = allow == Wildcard::ALLOWED;
  int len = 0;
  p = take_name_word(p, end, limit, true, wildcard, key, &len);
  key[len] = '\0';
  // A prefix joins the next word, and a two-word prefix (VAN DER) the one after that.
  for (int joined = 0; joined < 2 && is_surname_prefix(key, static_cast<size_t>(len)); ++joined) {
    if (p < end) ++p;  // the one separator, whatever it is
    key[len++] = ' ';
    p = take_name_word(p, end, limit, false, wildcard, key, &len);
    key[len] = '\0';
  }
  return 1;
}

void search_each_word(const char* field, int width, Wildcard wildcard, SearchWordTaker take, void* context) {
  if (width > SPLIT_FIELD_MAX) width = SPLIT_FIELD_MAX;
  const int length = width > 0 ? util_trimmed_length(field, width) : 0;
  const char* end = field + length;
  const char* limit = field + width;
  const char* p = field;
  char word[2 * 1024 + 1];  // an accented letter may fold to two (ß to SS)
  for (;;) {
    while (p < end && !is_alnum(static_cast<unsigned char>(*p))) ++p;
    if (p >= end) return;
    int len = 0;
    p = take_capitals(p, limit, word, &len);
    for (; p < end; ++p) {
      unsigned char c = static_cast<unsigned char>(*p);
      // A full stop between two digits stays in the word.
      if (!is_alnum(c) && !(c == '.' && len > 0 && util_is_digit(static_cast<unsigned char>(p[-1])) && p + 1 < end &&
                            util_is_digit(static_cast<unsigned char>(p[1]))))
        break;
      len = put_letter(word, len, *p);
    }
    if (is_wildcard(p, end, wildcard == Wildcard::ALLOWED)) word[len++] = *p++;
    word[len] = '\0';
    if (!take(word, len, context)) return;
  }
}

void search_split_words(const char* field, int width, char** words, int16_t* word_count, int16_t max_words, char* pool,
                        int16_t* pool_used, int16_t pool_size, Wildcard wildcard) {
  *word_count = 0;
  *pool_used = 0;
  struct WordList {
    char** words;
    int16_t *count, max;
    char* pool;
    int16_t *used, size;
  } list{words, word_count, max_words, pool, pool_used, pool_size};
  auto add = [](const char* word, int, void* context) {
    auto& l = *static_cast<WordList*>(context);
    return search_add_word(word, l.words, l.count, l.max, l.pool, l.used, l.size) != 0;
  };
  search_each_word(field, width, wildcard, add, &list);
}

int16_t search_add_word(const char* word, char** words, int16_t* word_count, int16_t max_words, char* pool,
                        int16_t* pool_used, int16_t pool_size) {
  size_t len = std::strlen(word);
  if (!search_word_fits(*word_count, max_words, *pool_used, len, pool_size)) return 0;
  char* place = pool + *pool_used;
  std::memcpy(place, word, len + 1);
  words[*word_count] = place;
  *pool_used = static_cast<int16_t>(*pool_used + len + 1);
  ++*word_count;
  return 1;
}

int16_t search_is_surname_prefix(const char* text) { return is_surname_prefix(text, std::strlen(text)); }
int16_t search_is_stop_word(const char* word) { return search_is_stop_word(word, std::strlen(word)); }
int16_t search_is_stop_word(const char* word, size_t length) { return in_table(word, length, STOP_WORDS, kStopWords); }
int16_t search_is_series_noise(const char* word) { return std::strcmp(word, SERIES_NOISE_WORD) == 0; }

bool search_skips_word(const char* word, size_t length, bool series) {
  constexpr size_t kNoiseLength = std::char_traits<char>::length(SERIES_NOISE_WORD);
  return search_is_stop_word(word, length) || (series && length == kNoiseLength && search_is_series_noise(word));
}
