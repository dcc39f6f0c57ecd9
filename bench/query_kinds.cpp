/*
 * Makes the benchmark's queries by drawing random books from BOOK.DAT and letting a maker for each
 * kind fill the search fields from a book's own record or index keys. A maker that returns false
 * costs a try, and another book is drawn. The makers share one generator with a fixed seed, so the
 * same data gives the same queries, and a change to one maker's draws also changes the queries of
 * the kinds after it.
 */
#include "query_kinds.h"

#include <cstring>
#include <functional>
#include <random>

#include "catalogue/book_record.h"
#include "index_keys.h"
#include "search/criteria_fixture.h"

namespace {

using testsearch::criteria;
using testsearch::Fields;

std::string describe(const Fields& f) {
  std::string d;
  auto add = [&](const char* name, const std::string& v) {
    // Empty fields are left out, so a query reads like "author SMITH, since 94".
    if (!v.empty()) d += (d.empty() ? "" : ", ") + std::string(name) + " " + v;
  };
  add("ISBN", f.isbn);
  for (const auto& a : f.authors) add("author", a);
  add("title", f.title);
  add("series", f.series);
  add("subject", f.subject);
  add("since", f.year);
  return d;
}

}  // namespace

std::vector<QueryKind> query_kinds(const std::string& book_dat, size_t per_kind) {
  size_t books = book_dat.size() / BOOK_RECORD_SIZE;
  std::mt19937 rng(1994);
  // n is a divisor and must not be 0: book_dat needs at least one record, and the makers test a
  // list for emptiness before any draws from it.
  auto roll = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  auto record = [&](size_t b) { return reinterpret_cast<const BookRecord*>(book_dat.data() + b * BOOK_RECORD_SIZE); };
  auto keys = [&](size_t b) { return book_index_keys(book_dat.data() + b * BOOK_RECORD_SIZE); };
  auto any = [&](const std::vector<std::string>& v) { return v[roll(v.size())]; };
  auto stem = [&](const std::string& key, size_t longest) {
    // Keeps at least one letter and at most longest, or the whole of a shorter key: with longest
    // 3, STARS gives S*, ST* or STA*, and OX gives O* or OX*.
    return key.substr(0, 1 + roll(std::min(longest, key.size()))) + "*";
  };
  // 50 to 99, so the text is two characters without padding.
  auto year = [&]() { return std::to_string(50 + roll(50)); };

  // Each maker fills the fields from one book, or returns false when the book lacks them.
  using Maker = std::function<bool(size_t, Fields&)>;
  // clang-format off
  const std::pair<const char*, Maker> makers[] = {
      {"ISBN", [&](size_t b, Fields& f) {
         // This kind has to stay first: search_bench.cpp prints its B-tree note beside kind 0.
         f.isbn.assign(record(b)->isbn, 10);
         return true;
       }},
      {"one surname", [&](size_t b, Fields& f) {
         BookKeys k = keys(b);
         if (k.surnames.empty()) return false;
         f.authors = {any(k.surnames)};
         return true;
       }},
      {"two surnames", [&](size_t b, Fields& f) {
         BookKeys k = keys(b);
         if (k.surnames.size() < 2) return false;
         // The first two, not two calls of any, which could pick the same one twice.
         f.authors = {k.surnames[0], k.surnames[1]};
         return true;
       }},
      {"surname wildcard", [&](size_t b, Fields& f) {
         BookKeys k = keys(b);
         if (k.surnames.empty()) return false;
         f.authors = {stem(any(k.surnames), 2)};
         return true;
       }},
      {"title, one word", [&](size_t b, Fields& f) {
         BookKeys k = keys(b);
         if (k.title_words.empty()) return false;
         f.title = any(k.title_words);
         return true;
       }},
      {"title, two words", [&](size_t b, Fields& f) {
         BookKeys k = keys(b);
         if (k.title_words.size() < 2) return false;
         f.title = k.title_words[0] + " " + k.title_words[1];
         return true;
       }},
      {"title wildcard", [&](size_t b, Fields& f) {
         BookKeys k = keys(b);
         if (k.title_words.empty()) return false;
         f.title = stem(any(k.title_words), 3);  // one letter in three: S*
         return true;
       }},
      {"series", [&](size_t b, Fields& f) {
         BookKeys k = keys(b);
         if (k.series_words.empty()) return false;
         f.series = any(k.series_words);
         return true;
       }},
      {"subject", [&](size_t b, Fields& f) {
         f.subject.assign(record(b)->subject, 4);
         return true;
       }},
      {"subject + year", [&](size_t b, Fields& f) {
         f.subject.assign(record(b)->subject, 4);
         f.year = year();
         return true;
       }},
      {"author + title + year", [&](size_t b, Fields& f) {
         BookKeys k = keys(b);
         if (k.surnames.empty() || k.title_words.empty()) return false;
         f.authors = {any(k.surnames)};
         f.title = any(k.title_words);
         f.year = year();
         return true;
       }},
      {"mixed record", [&](size_t b, Fields& f) {
         // Another book's surname wildcard and this one's title word, series and subject:
         // several lists of different sizes joined, often to nothing.
         BookKeys k = keys(b), other = keys(roll(books));
         if (k.title_words.empty() || other.surnames.empty()) return false;
         f.authors = {stem(any(other.surnames), 3)};
         f.title = any(k.title_words);
         // A book without series words still serves; its query just has no series, so the number
         // of lists joined varies from query to query.
         if (!k.series_words.empty()) f.series = any(k.series_words);
         f.subject.assign(record(b)->subject, 4);
         if (roll(2)) f.year = year();
         return true;
       }},
  };
  // clang-format on
  std::vector<QueryKind> kinds;
  for (const auto& [name, make] : makers) {
    QueryKind kind{name, "", {}};
    // The limit on tries ends the loop when few or no books suit the kind: for 200 queries it
    // gives up after 20,000 draws with however many it has. Books are drawn with replacement, so a
    // query can occur twice.
    for (size_t tries = 0; kind.queries.size() < per_kind && tries < 100 * per_kind; ++tries) {
      // Fresh for each try, as a maker sets only its own fields and would otherwise inherit the
      // rest from the query before.
      Fields f;
      if (!make(roll(books), f)) continue;
      if (kind.example.empty()) kind.example = describe(f);
      kind.queries.push_back(criteria(f));
    }
    // Added even when short of queries or empty, so that a kind's position is its maker's.
    kinds.push_back(std::move(kind));
  }
  return kinds;
}
