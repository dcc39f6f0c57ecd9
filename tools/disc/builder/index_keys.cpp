#include "index_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cctype>
#include <cstring>

#include "catalogue/book_record.h"
#include "search/keywords.h"

namespace {

// The search upper-cases what is typed; the record keeps the displayed case.
std::string upper(const char* field, std::size_t width) {
  std::string s(field, width);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

void add_once(std::vector<std::string>& list, const std::string& key) {
  if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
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

std::vector<std::string> words(const char* field, std::size_t width, bool series) {
  constexpr int16_t MAX_WORDS = 200, POOL = 2000;  // more than a 150-character field can fill
  // The padding makes no word: most titles fill a fifth of the field, most series none of it.
  while (width > 0 && field[width - 1] == ' ') --width;
  if (width == 0) return {};
  std::string text = upper(field, width);
  char* list[MAX_WORDS];
  char pool[POOL];
  int16_t count = 0, used = 0;
  search_split_words(text.data(), static_cast<int>(width), list, &count, MAX_WORDS, pool, &used, POOL,
                     Wildcard::DROPPED);
  std::vector<std::string> out;
  const char* kept[MAX_WORDS];
  int16_t kept_count = 0;
  for (int16_t i = 0; i < count; ++i) {
    if (may_be_stop_word(list[i]) || (series && search_is_series_noise(list[i]))) continue;
    bool seen = false;
    for (int16_t k = 0; k < kept_count && !seen; ++k) seen = std::strcmp(kept[k], list[i]) == 0;
    if (seen) continue;
    kept[kept_count++] = list[i];
    out.emplace_back(list[i]);
  }
  return out;
}

}  // namespace

BookKeys book_index_keys(const char* rec_bytes) {
  const auto& rec = *reinterpret_cast<const BookRecord*>(rec_bytes);
  BookKeys keys;
  for (int slot = 0; slot < BOOK_AUTHOR_SLOTS; ++slot) {
    const char* slot_text = rec.authors[slot];
    // A blank slot gives no key.
    if (std::all_of(slot_text, slot_text + BOOK_AUTHOR_WIDTH, [](char c) { return c == ' '; })) continue;
    std::string field = upper(rec.authors[slot], BOOK_AUTHOR_WIDTH);
    char key[SURNAME_KEY_BYTES];
    if (search_surname_key(field.data(), BOOK_AUTHOR_WIDTH, key, Wildcard::DROPPED)) add_once(keys.surnames, key);
  }
  keys.title_words = words(rec.title, sizeof rec.title, false);
  keys.series_words = words(rec.series, sizeof rec.series, true);
  return keys;
}
