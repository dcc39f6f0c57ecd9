// Keys from free text: the surname key of an author field and the word list of a title
// or series. The disc builder makes the index keys with the same routines.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int STOP_WORD_COUNT = 48;
constexpr int SURNAME_PREFIX_COUNT = 19;
extern const char* const STOP_WORDS[STOP_WORD_COUNT];
extern const char* const SURNAME_PREFIXES[SURNAME_PREFIX_COUNT];
constexpr const char* SERIES_NOISE_WORD = "SERIES";

// What a search splits each title and series field into.
constexpr int16_t SEARCH_MAX_WORDS = 50;
constexpr int16_t SEARCH_WORD_POOL = 500;

// At most this much of a field is looked at; key buffers need SURNAME_KEY_BYTES (an
// accented letter may become two plain ones, so a key can be twice its field).
constexpr int SURNAME_FIELD_MAX = 255;
constexpr int SURNAME_KEY_BYTES = 2 * SURNAME_FIELD_MAX + 2;
constexpr int SPLIT_FIELD_MAX = 1023;

// Letters of keys and words are A to Z, a to z, 0 to 9 and the accented Latin letters
// of the PC character set; a key holds an accented letter as its plain capitals (Ü as U,
// É as E, æ as AE, ß as SS), so that SUSKIND finds SÜSKIND. Null for any other character.
const char* search_letter_fold(unsigned char c);

// What a trailing * before a space (or the field's end) does to a key: marks it as a
// prefix pattern (the search's wildcard), or is dropped like any other mark (the index
// keys, the printed authors).
enum class Wildcard : uint8_t {
  DROPPED = 0,
  ALLOWED = 1,
};

// Makes the surname key of an author field (width characters): the first word, joined
// to the following one or two words when it is a surname prefix (VAN DER BERG). A
// trailing * before a space is kept when the wildcard is allowed. Returns 1 with the
// terminated key in key, 0 when the field holds no letter or digit. key must hold
// 2 * min(width, SURNAME_FIELD_MAX) + 2 bytes (SURNAME_KEY_BYTES always do).
int16_t search_surname_key(const char* field, int width, char* key, Wildcard wildcard);

// Splits a field into words of letters and digits (a full stop between two digits stays
// in the word; a trailing * is kept when the wildcard is allowed), adding each with
// search_add_word; once the list or pool is full the rest is dropped.
void search_split_words(const char* field, int width, char** words, int16_t* word_count, int16_t max_words, char* pool,
                        int16_t* pool_used, int16_t pool_size, Wildcard wildcard);

// Calls take with each word of the field (terminated, and its length), in order, as
// search_split_words splits it, until take returns false.
using SearchWordTaker = bool (*)(const char* word, int length, void* context);
void search_each_word(const char* field, int width, Wildcard wildcard, SearchWordTaker take, void* context);

// Whether a word of that length still fits a list of word_count words whose pool has
// pool_used of its pool_size bytes taken: search_add_word's rule.
inline bool search_word_fits(int16_t word_count, int16_t max_words, int16_t pool_used, size_t length,
                             int16_t pool_size) {
  return word_count < max_words && static_cast<size_t>(pool_used) + length + 1 <= static_cast<size_t>(pool_size);
}

// What a word list of max_words words in a pool of pool_size bytes has taken, for a
// caller of search_each_word that looks at each word as it comes instead of keeping it.
struct SearchWordRoom {
  int16_t max_words, pool_size;
  int16_t words = 0, used = 0;
  // Counts a word of that length in; false, counting nothing, when it no longer fits.
  bool take(size_t length) {
    if (!search_word_fits(words, max_words, used, length, pool_size)) return false;
    ++words;
    used = static_cast<int16_t>(used + length + 1);
    return true;
  }
};

// Copies word with its terminator into the pool and appends its address to the list.
// Returns 0, changing nothing, when the list or the pool is full.
int16_t search_add_word(const char* word, char** words, int16_t* word_count, int16_t max_words, char* pool,
                        int16_t* pool_used, int16_t pool_size);

// Exact, case-sensitive table lookups: 1 when the text is in the table.
int16_t search_is_surname_prefix(const char* text);
int16_t search_is_stop_word(const char* word);
int16_t search_is_stop_word(const char* word, size_t length);  // the word's length
int16_t search_is_series_noise(const char* word);
// Whether a word of a title, or with series of a series, is passed over by the lookups
// and the index alike: a stop word, or in a series the noise word.
bool search_skips_word(const char* word, size_t length, bool series);
