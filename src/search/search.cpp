#include "search/search.h"

#include <array>
#include <cstring>

#include "base/fatal_error.h"
#include "catalogue/book_years.h"
#include "search/keywords.h"
#include "search/lookups.h"
#include "search/result_lists.h"
#include "settings/disc_settings.h"
#include "util/strings.h"

namespace {

// What an ISBN may hold after its first eight digits: a digit ninth (bit 0) and a digit
// or a letter tenth (bit 1). A table rather than tests of each range, so that no branch
// depends on which kind the check character is: an X would cost a mispredicted jump.
constexpr std::array<uint8_t, 256> kIsbnTail = [] {
  std::array<uint8_t, 256> kinds{};
  for (int c = '0'; c <= '9'; ++c) kinds[c] = 3;
  for (int c = 'A'; c <= 'Z'; ++c) kinds[c] = kinds[c + 'a' - 'A'] = 2;
  return kinds;
}();

bool valid_isbn_tail(const char* isbn) {
  return (kIsbnTail[static_cast<unsigned char>(isbn[8])] & (kIsbnTail[static_cast<unsigned char>(isbn[9])] >> 1)) != 0;
}

bool bad_year(const SearchCriteria& c) { return !util_is_blank(c.since_year) && !util_is_digit(c.since_year[0]); }

// Which fields other than the ISBN hold something, looked at once for the validation and
// the lookups of a record whose ISBN is blank.
struct Entered {
  explicit Entered(const SearchCriteria& c)
      : title(!util_is_blank(c.title)), subject(!util_is_blank(c.subject)), series(!util_is_blank(c.series)) {
    for (int i = 0; i < SEARCH_AUTHOR_FIELDS; ++i) author[i] = !util_is_blank(c.author[i]);
  }
  bool any_criterion() const { return title || author[0] || author[1] || author[2] || subject || series; }

  bool title, author[SEARCH_AUTHOR_FIELDS], subject, series;
};

// Joins the working list into the result; false when nothing is left.
bool combine() {
  if (SearchResult.started)
    search_result_intersect_work();
  else
    search_result_move_work();
  return SearchResult.count > 0;
}

// Looks up each significant word of a title or series field, as the design's word list
// of SEARCH_MAX_WORDS words in a pool of SEARCH_WORD_POOL bytes holds them, but without
// copying them there; false when the result became empty.
bool look_up_words(const char* field, int width, void (*lookup)(const char*), bool skip_series_noise) {
  struct Words {
    void (*lookup)(const char*);
    bool series;
    SearchWordRoom room{SEARCH_MAX_WORDS, SEARCH_WORD_POOL};
    bool emptied = false;
  } words{lookup, skip_series_noise};
  auto take = [](const char* word, int length, void* context) {
    auto& w = *static_cast<Words*>(context);
    auto size = static_cast<size_t>(length);
    if (!w.room.take(size)) return false;
    if (search_skips_word(word, size, w.series)) return true;
    w.lookup(word);
    w.emptied = !combine();
    return !w.emptied;
  };
  search_each_word(field, width, Wildcard::ALLOWED, take, &words);
  return !words.emptied;
}

bool look_up_criteria(const SearchCriteria& c, const Entered& entered) {
  for (int i = 0; i < SEARCH_AUTHOR_FIELDS; ++i) {
    char key[SURNAME_KEY_BYTES];
    if (!entered.author[i] || !search_surname_key(c.author[i], sizeof c.author[i], key, Wildcard::ALLOWED)) continue;
    search_surname(key);
    if (!combine()) return false;
  }
  if (entered.title && !look_up_words(c.title, sizeof c.title, search_title_word, false)) return false;
  if (entered.series && !look_up_words(c.series, sizeof c.series, search_series_word, true)) return false;
  if (entered.subject) {
    search_subject(c.subject);
    if (!combine()) return false;
  }
  return true;
}

// Removes the books published before the year; books with no year ("00") stay. The
// typed digits name a year of the disc's window, compared as its stored digits: two
// unsigned bytes one by one, which is their order as a big-endian number. The books kept
// close up in their order.
void filter_by_year(const char* typed) {
  char since[2];
  settings_since_comparison(typed, since);
  auto digits = [](const char* y) {
    return static_cast<uint16_t>(static_cast<unsigned char>(y[0]) << 8 | static_cast<unsigned char>(y[1]));
  };
  const uint16_t from = digits(since), none = digits("00");
  const BookYears years = db_book_years(SearchResult.books, SearchResult.count);
  search_result_keep([&](BookNo b) {
    if (b >= years.records) app_fatal_error(kBookFileRead);  // as the record's read would
    const uint16_t year = digits(years.fields + 2 * size_t{b});
    return year == none || year >= from;
  });
}

// A record with an ISBN: the ISBN and the year's form checked, in the validation's order,
// and the ISBN looked up. No other field is read, and no year filter applies.
SearchOutcome isbn_search(const SearchCriteria& c) {
  if (!util_eight_digits(c.isbn) || !valid_isbn_tail(c.isbn)) return SearchOutcome::BAD_ISBN;
  if (bad_year(c)) return SearchOutcome::BAD_YEAR;
  // A check character x is the ISBN's X, as every disc stores it.
  char isbn[sizeof c.isbn];
  std::memcpy(isbn, c.isbn, sizeof isbn);
  if (isbn[9] == 'x') isbn[9] = 'X';
  search_isbn(isbn);
  search_result_move_work();
  return SearchOutcome::FOUND;
}

// A record with a blank ISBN; out of line, so that an ISBN search pays nothing for it.
[[gnu::noinline]] SearchOutcome criteria_search(const SearchCriteria& c) {
  const Entered entered(c);
  if (!entered.any_criterion()) return SearchOutcome::NO_CRITERION;
  if (bad_year(c)) return SearchOutcome::BAD_YEAR;
  if (look_up_criteria(c, entered) && !util_is_blank(c.since_year)) filter_by_year(c.since_year);
  return SearchOutcome::FOUND;
}

}  // namespace

void search_run(const SearchCriteria* criteria, BookNo** list, uint16_t* count, SearchOutcome* outcome) {
  search_result_clear();
  *count = 0;
  *outcome = util_is_blank(criteria->isbn) ? criteria_search(*criteria) : isbn_search(*criteria);
  if (*outcome != SearchOutcome::FOUND) return;
  search_work_clear();  // scratch of the lookups only
  // Also when every word entered was skipped and nothing was looked up.
  if (SearchResult.count == 0) {
    *outcome = SearchOutcome::NOTHING_FOUND;
    return;
  }
  *list = SearchResult.books;
  *count = SearchResult.count;
}
