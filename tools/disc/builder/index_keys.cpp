#include "index_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cctype>
#include <cstring>

#include "catalogue/book_record.h"
#include "search/keywords.h"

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
bool may_be_stop_word(const char* word) {
  static const auto lengths = [] {
    std::array<std::uint32_t, 256> f{};
    for (const char* w : STOP_WORDS)
      f[static_cast<unsigned char>(w[0])] |= 1u << std::min<std::size_t>(std::strlen(w), 31);
    return f;
  }();
  std::size_t n = std::min<std::size_t>(std::strlen(word), 31);
  return (lengths[static_cast<unsigned char>(word[0])] >> n & 1) && search_is_stop_word(word);
}

void words(const char* field, std::size_t width, bool series, std::vector<std::string>& out) {
  constexpr int16_t MAX_WORDS = 200, POOL = 2000;  // more than a 150-character field can fill
  std::size_t used = 0;
  // The padding makes no word: most titles fill a fifth of the field, most series none of it.
  while (width > 0 && field[width - 1] == ' ') --width;
  if (width > 0) {
    FieldText text;
    upper(field, width, text);
    char* list[MAX_WORDS];
    char pool[POOL];
    int16_t count = 0, pooled = 0;
    search_split_words(text.data(), static_cast<int>(width), list, &count, MAX_WORDS, pool, &pooled, POOL,
                       Wildcard::DROPPED);
    const char* kept[MAX_WORDS];
    int16_t kept_count = 0;
    for (int16_t i = 0; i < count; ++i) {
      if (may_be_stop_word(list[i]) || (series && search_is_series_noise(list[i]))) continue;
      bool seen = false;
      for (int16_t k = 0; k < kept_count && !seen; ++k) seen = std::strcmp(kept[k], list[i]) == 0;
      if (seen) continue;
      kept[kept_count++] = list[i];
      put(out, used, list[i]);
    }
  }
  out.resize(used);
}

}  // namespace

void book_index_keys(const char* rec_bytes, BookKeys& keys) {
  const auto& rec = *reinterpret_cast<const BookRecord*>(rec_bytes);
  std::size_t surnames = 0;
  for (int slot = 0; slot < BOOK_AUTHOR_SLOTS; ++slot) {
    const char* slot_text = rec.authors[slot];
    // A blank slot gives no key.
    if (std::all_of(slot_text, slot_text + BOOK_AUTHOR_WIDTH, [](char c) { return c == ' '; })) continue;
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
