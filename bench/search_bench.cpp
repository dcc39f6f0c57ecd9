// search_run against an SQLite baseline holding the same catalogue: the same keys (made
// by the builder's keyword rules) in an indexed table, queried for the same criteria.
// The catalogue is the goodbooks list when the real data lies beside the source tree,
// otherwise a made-up one of the same size.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "catalogue/catalogue_files.h"
#include "catalogue/index_directory.h"
#include "catalogue_writer.h"
#include "csv_import.h"
#include "index_keys.h"
#include "platform/headless/headless_machine.h"
#include "platform/machine.h"
#include "search/search.h"

namespace {

namespace fs = std::filesystem;

std::vector<CatalogueBook> made_up_books(size_t n) {
  static const char* const names[] = {"SMITH", "JONES", "BROWN", "TAYLOR", "WILSON", "VAN DER BERG", "O'BRIEN", "KING"};
  static const char* const words[] = {"WINDOWS", "PROGRAMMING", "GUIDE", "HISTORY", "LAW", "ENGINE", "DATA", "NETWORK",
                                      "DESIGN", "THEORY", "PRACTICE", "MODERN", "BRITISH", "ACCOUNTING", "MARKETS"};
  std::mt19937 rng(1994);
  auto pick = [&](size_t k) { return static_cast<size_t>(rng() % k); };
  std::vector<CatalogueBook> books(n);
  for (size_t i = 0; i < n; ++i) {
    char isbn[11];
    std::snprintf(isbn, sizeof isbn, "%09zuX", i);
    books[i].isbn = isbn;
    for (int w = 0; w < 4; ++w) books[i].title += std::string(w ? " " : "") + words[pick(15)];
    books[i].authors = {std::string(names[pick(8)]) + std::to_string(pick(300)) + " A"};
    books[i].year = std::to_string(1960 + pick(35));
    books[i].subject = pick(2) ? "COMP" : "LAW ";
    books[i].series = std::string(words[pick(15)]) + " SERIES";
  }
  return books;
}

std::vector<CatalogueBook> catalogue(std::vector<CatalogueSubject>& subjects) {
  fs::path csv = fs::path(SHELFDEX_SOURCE_DIR) / ".." / "shared" / "realdata" / "goodbooks10k" / "books.csv";
  std::vector<CatalogueBook> books;
  BuildReport report;
  if (fs::exists(csv)) {
    std::ifstream in(csv, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (import_goodbooks_csv(text.str(), "books.csv", books, subjects, report)) {
      for (size_t i = 0; i < books.size(); ++i) books[i].subject = i % 3 ? "NONE" : "COMP";
      subjects.push_back({"COMP", "Computing"});
      std::fprintf(stderr, "catalogue: goodbooks, %zu books\n", books.size());
      return books;
    }
  }
  subjects = {{"COMP", "Computing"}, {"LAW ", "Law"}};
  std::fprintf(stderr, "catalogue: made up, 10000 books (no goodbooks data beside the source tree)\n");
  return made_up_books(10000);
}

struct Query {
  std::string name;
  SearchCriteria criteria;
  std::string sql;
  std::vector<std::string> params;
};

void put(char* field, size_t width, const std::string& text) {
  std::memset(field, ' ', width);
  std::memcpy(field, text.data(), std::min(width, text.size()));
}

class Baseline {
 public:
  explicit Baseline(const std::string& book_dat) {
    sqlite3_open(":memory:", &db_);
    exec("CREATE TABLE books(bookno INTEGER PRIMARY KEY, isbn TEXT, year TEXT, subject TEXT);"
         "CREATE TABLE keys(kind INTEGER, key TEXT, bookno INTEGER);");
    exec("BEGIN");
    sqlite3_stmt* book = prepare("INSERT INTO books VALUES(?,?,?,?)");
    sqlite3_stmt* key = prepare("INSERT INTO keys VALUES(?,?,?)");
    for (size_t n = 0; n * BOOK_RECORD_SIZE < book_dat.size(); ++n) {
      const char* rec = book_dat.data() + n * BOOK_RECORD_SIZE;
      const auto& r = *reinterpret_cast<const BookRecord*>(rec);
      sqlite3_bind_int(book, 1, static_cast<int>(n));
      sqlite3_bind_text(book, 2, r.isbn, 10, SQLITE_TRANSIENT);
      sqlite3_bind_text(book, 3, r.year, 2, SQLITE_TRANSIENT);
      sqlite3_bind_text(book, 4, r.subject, 4, SQLITE_TRANSIENT);
      step_and_reset(book);
      BookKeys keys = book_index_keys(rec);
      const std::vector<std::string>* kinds[3] = {&keys.surnames, &keys.title_words, &keys.series_words};
      for (int k = 0; k < 3; ++k)
        for (const auto& s : *kinds[k]) {
          sqlite3_bind_int(key, 1, k);
          sqlite3_bind_text(key, 2, s.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_int(key, 3, static_cast<int>(n));
          step_and_reset(key);
        }
    }
    sqlite3_finalize(book);
    sqlite3_finalize(key);
    exec("COMMIT");
    exec("CREATE INDEX keys_by_key ON keys(kind, key, bookno); CREATE INDEX books_by_isbn ON books(isbn);"
         "CREATE INDEX books_by_subject ON books(subject, year)");
  }
  ~Baseline() { sqlite3_close(db_); }

  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
      std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db_));
    return s;
  }

  // Rows of a query with its parameters bound.
  static size_t rows(sqlite3_stmt* s, const std::vector<std::string>& params) {
    for (size_t i = 0; i < params.size(); ++i)
      sqlite3_bind_text(s, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_STATIC);
    size_t n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) ++n;
    sqlite3_reset(s);
    return n;
  }

 private:
  void exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  static void step_and_reset(sqlite3_stmt* s) {
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3* db_ = nullptr;
};

// Criteria drawn from the catalogue's own records, with the SQL that answers them.
std::vector<Query> queries(const std::string& book_dat) {
  std::map<std::string, size_t> surname_books;
  std::vector<std::string> title_words;
  for (size_t n = 0; n * BOOK_RECORD_SIZE < book_dat.size(); ++n) {
    BookKeys keys = book_index_keys(book_dat.data() + n * BOOK_RECORD_SIZE);
    for (const auto& s : keys.surnames) ++surname_books[s];
    if (title_words.size() < 2 && keys.title_words.size() >= 2) title_words = keys.title_words;
  }
  std::string top;
  for (const auto& [k, n] : surname_books)
    if (top.empty() || n > surname_books[top]) top = k;
  std::string stem = top.substr(0, 2);
  std::string stem_end = stem;
  ++stem_end.back();
  const BookRecord& middle = *reinterpret_cast<const BookRecord*>(book_dat.data() + book_dat.size() / 2 / BOOK_RECORD_SIZE * BOOK_RECORD_SIZE);

  std::vector<Query> q(5);
  for (auto& x : q) search_clear_criteria(&x.criteria);
  q[0].name = "author " + top;
  put(q[0].criteria.author[0], 15, top);
  q[0].sql = "SELECT bookno FROM keys WHERE kind=0 AND key=?1";
  q[0].params = {top};
  q[1].name = "author " + stem + "*";
  put(q[1].criteria.author[0], 15, stem + "*");
  q[1].sql = "SELECT DISTINCT bookno FROM keys WHERE kind=0 AND key>=?1 AND key<?2";
  q[1].params = {stem, stem_end};
  q[2].name = "title " + title_words[0] + " " + title_words[1];
  put(q[2].criteria.title, 47, title_words[0] + " " + title_words[1]);
  q[2].sql =
      "SELECT bookno FROM keys WHERE kind=1 AND key IN (?1, ?1||'S') INTERSECT "
      "SELECT bookno FROM keys WHERE kind=1 AND key IN (?2, ?2||'S')";
  q[2].params = {title_words[0], title_words[1]};
  q[3].name = "subject COMP since 90";
  put(q[3].criteria.subject, 4, "COMP");
  put(q[3].criteria.since_year, 2, "90");
  q[3].sql = "SELECT bookno FROM books WHERE subject='COMP' AND (year='00' OR year>='90')";
  q[4].name = "isbn " + std::string(middle.isbn, 10);
  std::memcpy(q[4].criteria.isbn, middle.isbn, 10);
  q[4].sql = "SELECT bookno FROM books WHERE isbn=?1 LIMIT 1";
  q[4].params = {std::string(middle.isbn, 10)};
  return q;
}

size_t run_search(const SearchCriteria& c) {
  BookNo* list = nullptr;
  uint16_t count = 0;
  SearchOutcome outcome = 0;
  search_run(&c, &list, &count, &outcome);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  platform::install_headless();
  fs::path dir = fs::temp_directory_path() / ("shelfdex-search-bench-" + std::to_string(getpid()));
  std::vector<CatalogueSubject> subjects;
  std::vector<CatalogueBook> books = catalogue(subjects);
  BuildReport report;
  if (!build_write_catalogue(dir, books, subjects, report)) {
    std::fprintf(stderr, "cannot build the catalogue: %s\n", report.error.c_str());
    return 1;
  }
  platform::set_data_directory(dir.string());
  db_open_files();
  db_load_index_directory();
  std::ifstream in(dir / "BOOK.DAT", std::ios::binary);
  std::ostringstream book_dat;
  book_dat << in.rdbuf();

  Baseline sql(book_dat.str());
  std::vector<Query> qs = queries(book_dat.str());
  std::vector<sqlite3_stmt*> statements;
  for (const auto& q : qs) {
    sqlite3_stmt* s = sql.prepare(q.sql);
    statements.push_back(s);
    std::fprintf(stderr, "%-32s search_run %zu books, SQLite %zu\n", q.name.c_str(), run_search(q.criteria),
                 Baseline::rows(s, q.params));
  }
  for (size_t i = 0; i < qs.size(); ++i) {
    benchmark::RegisterBenchmark(("search_run/" + qs[i].name).c_str(), [&, i](benchmark::State& state) {
      for (auto _ : state) benchmark::DoNotOptimize(run_search(qs[i].criteria));
    });
    benchmark::RegisterBenchmark(("sqlite/" + qs[i].name).c_str(), [&, i](benchmark::State& state) {
      for (auto _ : state) benchmark::DoNotOptimize(Baseline::rows(statements[i], qs[i].params));
    });
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (sqlite3_stmt* s : statements) sqlite3_finalize(s);
  db_free_index_memory();
  db_close_files();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
