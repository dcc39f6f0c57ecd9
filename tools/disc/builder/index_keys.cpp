#include "index_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cctype>
#include <cstring>

#include "catalogue/book_record.h"
#include "search/keywords.h"
#include "util/strings.h"

namespace {

// The search upper-cases what is typed; the record keeps the displayed case. Into a
// buffer on the stack: every field of every book passes here.
constexpr std::size_t FIELD_MAX = 150;
using FieldText = std::array<char, FIELD_MAX + 1>;  // and a terminator, as a string has
static_assert(sizeof(BookRecord::title) <= FIELD_MAX && sizeof(BookRecord::series) <= FIELD_MAX &&
              BOOK_AUTHOR_WIDTH <= FIELD_MAX);

void upper(const char* field, std::size_t width, FieldText& out) {
  for (std::size_t i = 0; i < width; ++i) {
    char c = field[i];
    out[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
  out[width] = '\0';
}

// Sets list[used] to key, reusing the strings a list already holds.
void put(std::vector<std::string>& list, std::size_t& used, const char* key) {
  if (used == list.size()) list.emplace_back();
  list[used++].assign(key);
}

// Whether a word can be a stop word at all, by its first letter and its length (stop
// words are short): most words are passed over without the table.
bool may_be_stop_word(const char* word, int length) {
  static const auto lengths = [] {
    std::array<std::uint32_t, 256> f{};
    for (const char* w : STOP_WORDS)
      f[static_cast<unsigned char>(w[0])] |= 1u << std::min<std::size_t>(std::strlen(w), 31);
    return f;
  }();
  const int n = std::min(length, 31);
  return (lengths[static_cast<unsigned char>(word[0])] >> n & 1) && search_is_stop_word(word);
}

struct FieldWords {
  bool series;
  std::vector<std::string>& out;
  std::size_t used = 0;
  // Words and pool bytes of a word list as search_word_fits sizes it, counted, not copied.
  int16_t listed = 0, pooled = 0;
};

// Keeps each word once, in the field's order, less stop words (series: and SERIES).
bool take_word(const char* word, int length, void* context) {
  constexpr int16_t MAX_WORDS = 200, POOL = 2000;  // more than a 150-character field can fill
  auto& w = *static_cast<FieldWords*>(context);
  if (!search_word_fits(w.listed, MAX_WORDS, w.pooled, static_cast<std::size_t>(length), POOL)) return false;
  ++w.listed;
  w.pooled = static_cast<int16_t>(w.pooled + length + 1);
  if (may_be_stop_word(word, length) || (w.series && search_is_series_noise(word))) return true;
  auto first = w.out.begin(), last = first + static_cast<std::ptrdiff_t>(w.used);
  if (std::find(first, last, word) == last) put(w.out, w.used, word);
  return true;
}

void words(const char* field, std::size_t width, bool series, std::vector<std::string>& out) {
  FieldWords taken{series, out};
  // The padding makes no word: most titles fill a fifth of the field, most series none of it.
  while (width > 0 && field[width - 1] == ' ') --width;
  if (width > 0) {
    FieldText text;
    upper(field, width, text);
    search_each_word(text.data(), static_cast<int>(width), Wildcard::DROPPED, take_word, &taken);
  }
  out.resize(taken.used);
}

}  // namespace

void book_index_keys(const char* rec_bytes, BookKeys& keys) {
  const auto& rec = *reinterpret_cast<const BookRecord*>(rec_bytes);
  std::size_t surnames = 0;
  for (int slot = 0; slot < BOOK_AUTHOR_SLOTS; ++slot) {
    // A blank slot gives no key.
    if (util_is_blank(rec.authors[slot])) continue;
    FieldText field;
    upper(rec.authors[slot], BOOK_AUTHOR_WIDTH, field);
    char key[SURNAME_KEY_BYTES];
    if (!search_surname_key(field.data(), BOOK_AUTHOR_WIDTH, key, Wildcard::DROPPED)) continue;
    auto first = keys.surnames.begin(), last = first + static_cast<std::ptrdiff_t>(surnames);
    if (std::find(first, last, key) == last) put(keys.surnames, surnames, key);
  }
  keys.surnames.resize(surnames);
  words(rec.title, sizeof rec.title, false, keys.title_words);
  words(rec.series, sizeof rec.series, true, keys.series_words);
}

BookKeys book_index_keys(const char* rec_bytes) {
  BookKeys keys;
  book_index_keys(rec_bytes, keys);
  return keys;
}
