#include "index_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

// Sets list[used] to key unless the first used hold it already, reusing the strings a
// list holds from the book before.
void put_once(std::vector<std::string>& list, std::size_t& used, const char* key) {
  auto first = list.begin(), last = first + static_cast<std::ptrdiff_t>(used);
  if (std::find(first, last, key) != last) return;
  if (used == list.size()) list.emplace_back();
  list[used++].assign(key);
}

struct FieldWords {
  bool series;
  std::vector<std::string>& out;
  std::size_t used = 0;
  SearchWordRoom room{200, 2000};  // more than a 150-character field can fill
};

// Keeps each word once, in the field's order, less stop words (series: and SERIES).
bool take_word(const char* word, int length, void* context) {
  auto& w = *static_cast<FieldWords*>(context);
  auto size = static_cast<std::size_t>(length);
  if (!w.room.take(size)) return false;
  if (!search_skips_word(word, size, w.series)) put_once(w.out, w.used, word);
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
    put_once(keys.surnames, surnames, key);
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
