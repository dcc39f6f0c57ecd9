#include "index_keys.h"

#include <algorithm>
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

std::vector<std::string> words(const char* field, std::size_t width, bool series) {
  constexpr int16_t MAX_WORDS = 200, POOL = 2000;  // more than a 150-character field can fill
  std::string text = upper(field, width);
  char* list[MAX_WORDS];
  char pool[POOL];
  int16_t count = 0, used = 0;
  search_split_words(text.data(), static_cast<int>(width), list, &count, MAX_WORDS, pool, &used, POOL,
                     Wildcard::DROPPED);
  std::vector<std::string> out;
  for (int16_t i = 0; i < count; ++i) {
    if (search_is_stop_word(list[i]) || (series && search_is_series_noise(list[i]))) continue;
    add_once(out, list[i]);
  }
  return out;
}

}  // namespace

BookKeys book_index_keys(const char* rec_bytes) {
  const auto& rec = *reinterpret_cast<const BookRecord*>(rec_bytes);
  BookKeys keys;
  for (int slot = 0; slot < BOOK_AUTHOR_SLOTS; ++slot) {
    std::string field = upper(rec.authors[slot], BOOK_AUTHOR_WIDTH);
    char key[SURNAME_KEY_BYTES];
    if (search_surname_key(field.data(), BOOK_AUTHOR_WIDTH, key, Wildcard::DROPPED)) add_once(keys.surnames, key);
  }
  keys.title_words = words(rec.title, sizeof rec.title, false);
  keys.series_words = words(rec.series, sizeof rec.series, true);
  return keys;
}
