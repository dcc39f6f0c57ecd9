/*
 * Answers a catalogue query in two steps, so that the lookups can be done before any timing. plan
 * turns the criteria into pointers to postings; run walks them, joining the lists and filtering by
 * year into result_, which books copies out. A plan owns no postings: its ISBN entry points into
 * isbn_ind_ and the others into memory the catalogue code keeps, so it is good only while both
 * stay in place. The bit sets seen_ and marks_ are all zero between runs, and run clears them
 * itself.
 */
#include "one_pass_floor.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

#include "catalogue/index_cache.h"
#include "catalogue/index_directory.h"
#include "search/keywords.h"
#include "settings/disc_settings.h"

namespace {

bool blank(const char* field, size_t n) {
  return std::all_of(field, field + n, [](char c) { return c == ' '; });
}

using Postings = OnePassFloor::Plan::Postings;

// The entries a scan in bucket order matches, by the lookup rules: a wildcard every key it
// begins; a plain surname the first equal key; a title word every entry of the word and
// of the word with S; a series word the first of those.
std::vector<Postings> entries_of(IndexKind kind, const char* key, bool plural, bool first_only) {
  std::vector<Postings> out;
  int b = db_keyword_bucket(key[0]);
  const KeywordBucketView* view = b < 0 ? nullptr : db_keyword_bucket_view(kind, b);
  if (!view) return out;
  size_t length = std::strlen(key);
  std::vector<uint16_t> found;
  auto add = [&](KeyRange r) {
    found.insert(found.end(), view->by_key.begin() + r.first, view->by_key.begin() + r.last);
  };
  if (key[length - 1] == '*') {
    add(db_keys_with_prefix(*view, key, length - 1));
  } else {
    add(db_keys_equal(*view, key, length));
    if (plural) {
      std::string s = std::string(key) + "S";
      add(db_keys_equal(*view, s.data(), s.size()));
    }
  }
  // The ranges follow by_key, not entry numbers, and the plural's range is added after the word's,
  // so sorting restores bucket order. Of entries 7 and 3 the first match is then 3, the one
  // first_only keeps.
  std::sort(found.begin(), found.end());
  // erase, not resize: g++ 12 at -O3 sees resize's growing path as out of bounds
  if (first_only && key[length - 1] != '*' && found.size() > 1) found.erase(found.begin() + 1, found.end());
  for (uint16_t e : found) out.push_back({view->entries[e].books, view->entries[e].count});
  return out;
}

void add_words(OnePassFloor::Plan& p, const char* field, int width, IndexKind kind, bool series) {
  char* words[SEARCH_MAX_WORDS];
  char pool[SEARCH_WORD_POOL];
  int16_t count = 0, used = 0;
  search_split_words(field, width, words, &count, SEARCH_MAX_WORDS, pool, &used, SEARCH_WORD_POOL, Wildcard::ALLOWED);
  // A skipped word adds no key and so narrows nothing, while a word with no entries adds an empty
  // list, which leaves the whole result empty.
  for (int16_t i = 0; i < count; ++i)
    if (!search_skips_word(words[i], std::strlen(words[i]), series))
      p.keys.push_back(entries_of(kind, words[i], true, series));
}

// The first character goes in the high byte, so that the numbers compare as the two characters do:
// "87" gives 0x3837, below the 0x3934 of "94".
uint16_t digits(const unsigned char* y) { return static_cast<uint16_t>(y[0] << 8 | y[1]); }

}  // namespace

static_assert(std::endian::native == std::endian::little, "the floor copies postings as they are stored");

OnePassFloor::OnePassFloor(const std::string& book_dat, std::string isbn_ind)
    : isbn_ind_(std::move(isbn_ind)), seen_(1024), marks_(1024) {
  size_t n = book_dat.size() / BOOK_RECORD_SIZE;
  years_.resize(2 * n);
  for (size_t b = 0; b < n; ++b)
    std::memcpy(&years_[2 * b], book_dat.data() + b * BOOK_RECORD_SIZE + offsetof(BookRecord, year), 2);
}

OnePassFloor::Plan OnePassFloor::plan(const SearchCriteria& c) const {
  Plan p;
  if (!blank(c.isbn, sizeof c.isbn)) {
    // The first entry of the ISBN in the bucket its ninth character names, as the index
    // is scanned.
    p.isbn = true;
    int b = db_isbn_bucket(c.isbn);
    // isbn is set and isbn_entry still null, which run answers with no books.
    if (b < 0) return p;
    const auto* bucket = reinterpret_cast<const unsigned char*>(isbn_ind_.data()) + IndexDir.isbn[b].offset;
    for (size_t at = 0; at + sizeof(IsbnIndexEntry) <= IndexDir.isbn[b].size; at += sizeof(IsbnIndexEntry))
      if (std::memcmp(bucket + at, c.isbn, sizeof c.isbn) == 0) {
        p.isbn_entry = bucket + at;
        break;
      }
    return p;
  }
  for (const auto& a : c.author) {
    char key[SURNAME_KEY_BYTES];
    if (search_surname_key(a, sizeof a, key, Wildcard::ALLOWED))
      p.keys.push_back(entries_of(INDEX_SURNAME, key, false, true));
  }
  add_words(p, c.title, sizeof c.title, INDEX_TITLE, false);
  add_words(p, c.series, sizeof c.series, INDEX_SERIES, true);
  if (!blank(c.subject, sizeof c.subject)) {
    int i = db_find_subject(c.subject);
    std::vector<Postings> subject;
    if (i >= 0) {
      const BookNo* books = nullptr;
      uint16_t n = db_subject_books(i, &books);
      subject.push_back({reinterpret_cast<const unsigned char*>(books), n});  // as stored, on this host
    }
    // Pushed even when the subject is not found, so that an unknown subject empties the result
    // rather than being ignored.
    p.keys.push_back(subject);
  }
  p.by_year = !blank(c.since_year, sizeof c.since_year);
  if (p.by_year) settings_since_comparison(c.since_year, p.since);
  return p;
}

size_t OnePassFloor::run(const Plan& p) {
  count_ = 0;
  if (p.isbn) {
    if (p.isbn_entry) result_[count_++] = db_get_u16(p.isbn_entry + sizeof IsbnIndexEntry{}.isbn);
    return count_;
  }
  // A since year with no other key finds nothing, as the year only filters a list that a key has
  // begun.
  if (p.keys.empty()) return 0;
  uint64_t* seen = seen_.data();
  auto bit = [](uint64_t* set, BookNo b) { return (set[b >> 6] >> (b & 63)) & 1; };
  if (p.keys[0].size() == 1) {  // one entry: nothing to test
    const Postings& e = p.keys[0][0];
    std::memcpy(result_, e.books, 2 * size_t{e.count});  // little-endian, as the host
    count_ = e.count;
  } else {
    for (const Postings& e : p.keys[0])
      for (uint16_t i = 0; i < e.count; ++i) {
        BookNo b = db_book_at(e.books, i);
        // Stores first and counts after, without a branch: the slot is written over next time
        // unless the book was new. Postings 5, 9, 5 leave 5, 9 and a count of 2.
        result_[count_] = b;
        count_ += !bit(seen, b);
        seen[b >> 6] |= uint64_t{1} << (b & 63);
      }
    // Each bit set belongs to a book in the list, so clearing those words empties the set without
    // touching all 1,024. It has to come before later keys shorten the list.
    for (size_t i = 0; i < count_; ++i) seen[result_[i] >> 6] = 0;
  }
  uint64_t* marks = marks_.data();
  for (size_t k = 1; k < p.keys.size() && count_ > 0; ++k) {
    for (const Postings& e : p.keys[k])
      for (uint16_t i = 0; i < e.count; ++i) {
        BookNo b = db_book_at(e.books, i);
        marks[b >> 6] |= uint64_t{1} << (b & 63);
      }
    size_t kept = 0;
    for (size_t i = 0; i < count_; ++i) {
      // kept never passes i, so the list is filtered in place and stays in the first key's order:
      // 4, 7, 9 against marks for 7 and 9 becomes 7, 9.
      result_[kept] = result_[i];
      kept += bit(marks, result_[i]);
    }
    count_ = kept;
    // Left set, these marks would let this key's books through the next key's filter.
    for (const Postings& e : p.keys[k])
      for (uint16_t i = 0; i < e.count; ++i) marks[db_book_at(e.books, i) >> 6] = 0;
  }
  if (p.by_year) {
    const uint16_t from = digits(reinterpret_cast<const unsigned char*>(p.since));
    const uint16_t none = digits(reinterpret_cast<const unsigned char*>("00"));
    size_t kept = 0;
    for (size_t i = 0; i < count_; ++i) {
      uint16_t y = digits(&years_[2 * size_t{result_[i]}]);
      result_[kept] = result_[i];
      // A book whose year is 00 passes whatever the since year.
      kept += y == none || y >= from;
    }
    count_ = kept;
  }
  return count_;
}
