/*
 * Works out the expected answer to a search with plain string handling and ordered maps. The
 * constructor cuts each record into surname, title and series keys, upper-cased and with accents
 * folded, and files the book number under them. A search checks the criteria first, answers an
 * ISBN by walking the records, and otherwise gathers one list of books per key; the first list
 * sets the order, and the other lists and the year only remove books from it. Records and criteria
 * pass through the same words and surname_key, but only criteria can carry a wildcard.
 */
#include "search/search_oracle.h"

#include <algorithm>
#include <cstring>

namespace oracle {

namespace {

// Plain ASCII only: an accented byte that has not gone through plain would end a word.
bool alnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Accented letters of code page 437 and the plain capitals a key holds for them.
const std::pair<unsigned char, const char*> kFolds[] = {
    {0x80, "C"}, {0x87, "C"}, {0x81, "U"}, {0x96, "U"},  {0x97, "U"},  {0x9A, "U"}, {0xA3, "U"},
    {0x82, "E"}, {0x88, "E"}, {0x89, "E"}, {0x8A, "E"},  {0x90, "E"},  {0x83, "A"}, {0x84, "A"},
    {0x85, "A"}, {0x86, "A"}, {0x8E, "A"}, {0x8F, "A"},  {0xA0, "A"},  {0x8B, "I"}, {0x8C, "I"},
    {0x8D, "I"}, {0xA1, "I"}, {0x93, "O"}, {0x94, "O"},  {0x95, "O"},  {0x99, "O"}, {0xA2, "O"},
    {0x98, "Y"}, {0xA4, "N"}, {0xA5, "N"}, {0x91, "AE"}, {0x92, "AE"}, {0xE1, "SS"}};

// Every accented letter as its plain capitals; the key rules then need only ASCII.
std::string plain(const std::string& s) {
  std::string out;
  for (char c : s) {
    // The table holds values from 0x80 up, which a signed char would turn negative and never
    // match.
    auto u = static_cast<unsigned char>(c);
    auto fold = std::find_if(std::begin(kFolds), std::end(kFolds), [&](const auto& f) { return f.first == u; });
    // One byte can become two letters, as 0xE1 becomes SS, so the result may be longer than the
    // field.
    out += fold != std::end(kFolds) ? std::string(fold->second) : std::string(1, c);
  }
  return out;
}

// Upper case as the screen types it.
std::string upper(const std::string& s) {
  std::string out = plain(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool blank(const char* f, size_t n) {
  return std::all_of(f, f + n, [](char c) { return c == ' '; });
}

std::string field(const char* f, size_t n) { return std::string(f, n); }

bool starts_with(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// Keys start with a letter or digit, so apart from the empty key this turns away those starting
// with a small letter.
bool has_bucket(const std::string& key) { return !key.empty() && ((key[0] >= 'A' && key[0] <= 'Z') || digit(key[0])); }

// Keeps the order of first appearance, and files a book once under a word its title repeats.
void add_unique(std::vector<std::string>& v, const std::string& s) {
  if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}

// A separate copy of the stop words: a change to STOP_WORDS must be made here too, or the two
// searches part ways. The same holds for the prefixes below.
const char* const kStops[] = {"A",   "AM",   "AN",   "AND",   "ARE",  "AS",    "AT",   "BE",    "BY",   "CAN",
                              "DO",  "DOES", "EACH", "ELSE",  "FOR",  "FROM",  "GO",   "HAS",   "HAVE", "HERE",
                              "HOW", "I",    "IF",   "IN",    "IS",   "IT",    "ITS",  "NO",    "NOT",  "OF",
                              "ON",  "OR",   "THAT", "THE",   "THEN", "THERE", "THIS", "THOSE", "TO",   "WAS",
                              "WE",  "WERE", "WHAT", "WHICH", "WHO",  "WHY",   "WILL", "WITH"};
// The entries of two words are matched by the second test in surname_key, after two words have
// been joined.
const char* const kPrefixes[] = {"AL",  "BEN", "DE",  "DE LA",  "DI",      "DU",      "EL",     "ET",     "LA", "LE",
                                 "SAN", "ST",  "VAN", "VAN DE", "VAN DEN", "VAN DER", "VANDEN", "VANDER", "VON"};

bool prefix(const std::string& s) {
  return std::any_of(std::begin(kPrefixes), std::end(kPrefixes), [&](const char* p) { return s == p; });
}

// A star ends a key as its wildcard when a space (or nothing) follows it.
bool star_at(const std::string& s, size_t i, bool wildcard) {
  return wildcard && i < s.size() && s[i] == '*' && (i + 1 == s.size() || s[i + 1] == ' ');
}

}  // namespace

bool SearchOracle::stop_word(const std::string& w) {
  return std::any_of(std::begin(kStops), std::end(kStops), [&](const char* s) { return w == s; });
}

std::vector<std::string> SearchOracle::words(const std::string& text, bool wildcard) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    if (!alnum(text[i])) {
      ++i;
      continue;
    }
    std::string w;
    while (i < text.size()) {
      // A full stop joins only between digits. In "DOS 3.1" it follows 3 and precedes 1, so 3.1 is
      // one word; in "A.1" the word so far ends in A, so the stop splits it.
      bool point = text[i] == '.' && !w.empty() && digit(w.back()) && i + 1 < text.size() && digit(text[i + 1]);
      if (!alnum(text[i]) && !point) break;
      w += text[i++];
    }
    if (star_at(text, i, wildcard)) w += text[i++];
    out.push_back(w);
  }
  return out;
}

// "VAN DER BERG X" goes VAN, a prefix, then VAN DER, again a prefix, then VAN DER BERG, where it
// stops. A key therefore has at most three words. An empty key means the field held no letter or
// digit.
std::string SearchOracle::surname_key(const std::string& text, bool wildcard) {
  size_t i = 0;
  while (i < text.size() && !alnum(text[i])) ++i;
  if (i == text.size()) return "";
  // Only the first word may hold a full stop: "ST. JOHN" gives "ST.", while "VAN ST. JOHN" gives
  // "VAN ST".
  auto take = [&](bool stop_allowed) {
    std::string w;
    auto joins = [&](char c) { return alnum(c) || c == '-' || c == '\'' || c == '&' || (stop_allowed && c == '.'); };
    while (i < text.size() && joins(text[i])) w += text[i++];
    if (star_at(text, i, wildcard)) w += text[i++];
    return w;
  };
  std::string key = take(true);
  if (prefix(key)) {
    // Skips just the one character that ended the word, so two spaces after VAN leave the second
    // word empty and the key as "VAN ". At the end of the text i goes one past the size, which the
    // i < size tests in take and star_at allow for.
    ++i;
    key += ' ';
    key += take(false);
    if (prefix(key)) {
      ++i;
      key += ' ';
      key += take(false);
    }
  }
  return key;
}

SearchOracle::SearchOracle(const std::string& book_dat, const std::set<std::string>& subjects) : subjects_(subjects) {
  // Bytes after the last whole record are ignored.
  size_t n = book_dat.size() / sizeof(BookRecord);
  records_.resize(n);
  std::memcpy(records_.data(), book_dat.data(), n * sizeof(BookRecord));
  books_.resize(n);
  for (size_t b = 0; b < n; ++b) {
    const BookRecord& r = records_[b];
    Book& book = books_[b];
    for (const auto& slot : r.authors) {
      std::string key = surname_key(upper(field(slot, sizeof slot)), false);
      if (!key.empty()) add_unique(book.surnames, key);
    }
    for (const auto& w : words(upper(field(r.title, sizeof r.title)), false))
      if (!stop_word(w)) add_unique(book.titles, w);
    for (const auto& w : words(upper(field(r.series, sizeof r.series)), false))
      if (!stop_word(w) && w != "SERIES") add_unique(book.series, w);
    // Books are visited in rising number, which leaves each list in BookNo order without a sort.
    for (const auto& k : book.surnames) surname_index_[k].push_back(static_cast<BookNo>(b));
    for (const auto& k : book.titles) title_index_[k].push_back(static_cast<BookNo>(b));
    for (const auto& k : book.series) series_index_[k].push_back(static_cast<BookNo>(b));
  }
}

// The index holds the keys of a bucket in byte order and each key's books in BookNo
// order; a wildcard or plural gathers matching keys in that order, each book once.
std::vector<BookNo> SearchOracle::postings(Field f, const std::string& key) const {
  const auto& index = f == Field::Surname ? surname_index_ : f == Field::Title ? title_index_ : series_index_;
  std::vector<std::string> keys;
  if (has_bucket(key)) {
    if (key.back() == '*') {
      std::string stem = key.substr(0, key.size() - 1);
      // The map is in byte order, so the keys sharing a stem lie together and the first one
      // without it ends the walk.
      for (auto it = index.lower_bound(stem); it != index.end() && starts_with(it->first, stem); ++it)
        if (it->first[0] == key[0]) keys.push_back(it->first);
    } else {
      // The plural works one way: WINDOW also finds WINDOWS, but WINDOWS does not find WINDOW.
      // Surnames have none.
      bool exact = index.count(key) > 0, plural = f != Field::Surname && index.count(key + "S") > 0;
      if (exact) keys.push_back(key);
      // A series word stops at the first of the two it finds; a title word takes both.
      if (plural && (f == Field::Title || !exact)) keys.push_back(key + "S");
    }
  }
  // With SMITH on books 0 and 3 and SMITHSON on book 1, SM* gives 0, 3, 1: gathering order, not
  // number order.
  std::vector<BookNo> out;
  std::set<BookNo> seen;
  for (const auto& k : keys)
    for (BookNo b : index.at(k))
      if (seen.insert(b).second) out.push_back(b);
  return out;
}

OracleResult SearchOracle::search(const SearchCriteria& c) const {
  // The year is left out here, so a year alone is no criterion.
  bool entered = !blank(c.isbn, 10) || !blank(c.title, sizeof c.title) || !blank(c.subject, 4) ||
                 !blank(c.series, sizeof c.series);
  for (const auto& a : c.author) entered = entered || !blank(a, sizeof a);
  if (!entered) return {SearchOutcome::NO_CRITERION, {}};
  // Tested before the year, so a bad ISBN wins when both are wrong. The tenth character may be any
  // letter or digit.
  if (!blank(c.isbn, 10) && (!std::all_of(c.isbn, c.isbn + 9, digit) || !alnum(c.isbn[9])))
    return {SearchOutcome::BAD_ISBN, {}};
  // Only the first character is tested: "9 " passes, and acts as 90 since a space sorts below the
  // digits. This comes before the ISBN lookup, so a bad year stops that too.
  if (!blank(c.since_year, 2) && !digit(c.since_year[0])) return {SearchOutcome::BAD_YEAR, {}};

  if (!blank(c.isbn, 10)) {
    std::string isbn(c.isbn, 10);
    if (isbn[9] == 'x') isbn[9] = 'X';  // a lower-case check character is the same ISBN
    for (size_t b = 0; b < records_.size(); ++b)
      if (std::memcmp(records_[b].isbn, isbn.data(), 10) == 0) return {SearchOutcome::FOUND, {static_cast<BookNo>(b)}};
    return {SearchOutcome::NOTHING_FOUND, {}};
  }

  // Every key in the order the search takes them; the result is the first key's books
  // that every later key also has.
  std::vector<std::vector<BookNo>> lists;
  for (const auto& a : c.author) {
    // Accents are folded but case is not raised, so a criterion with small letters in its key
    // matches no index key.
    std::string key = surname_key(plain(field(a, sizeof a)), true);
    if (!key.empty()) lists.push_back(postings(Field::Surname, key));
  }
  for (const auto& w : words(plain(field(c.title, sizeof c.title)), true))
    if (!stop_word(w)) lists.push_back(postings(Field::Title, w));
  for (const auto& w : words(plain(field(c.series, sizeof c.series)), true))
    if (!stop_word(w) && w != "SERIES") lists.push_back(postings(Field::Series, w));
  if (!blank(c.subject, 4)) {
    // An unknown code adds an empty list, which rules out every book; a stop word adds no list and
    // so rules out none.
    std::vector<BookNo> list;
    if (subjects_.count(field(c.subject, 4)))
      for (size_t b = 0; b < records_.size(); ++b)
        if (std::memcmp(records_[b].subject, c.subject, 4) == 0) list.push_back(static_cast<BookNo>(b));
    lists.push_back(list);
  }
  // Something was typed but no key came of it, as with the title THE.
  if (lists.empty()) return {SearchOutcome::NOTHING_FOUND, {}};

  std::vector<BookNo> result;
  for (BookNo b : lists[0]) {
    bool all = std::all_of(lists.begin() + 1, lists.end(),
                           [b](const auto& l) { return std::find(l.begin(), l.end(), b) != l.end(); });
    const char* year = records_[b].year;
    // The year 00 marks a book without one, which stays. With 93 typed, 92 goes on its second
    // digit and 95 stays.
    bool recent = blank(c.since_year, 2) || std::memcmp(year, "00", 2) == 0 ||
                  (static_cast<unsigned char>(year[0]) > static_cast<unsigned char>(c.since_year[0]) ||
                   (year[0] == c.since_year[0] &&
                    static_cast<unsigned char>(year[1]) >= static_cast<unsigned char>(c.since_year[1])));
    if (all && recent) result.push_back(b);
  }
  if (result.empty()) return {SearchOutcome::NOTHING_FOUND, {}};
  return {SearchOutcome::FOUND, result};
}

}  // namespace oracle
