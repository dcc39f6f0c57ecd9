/*
 * Loads the records of a BOOK.DAT image into an in-memory SQLite database and answers searches
 * from it. The constructor fills the tables first, then prepares the three lookup statements that
 * run reuses until the destructor finalizes them. query_for turns criteria into plain strings
 * without touching the database, and run binds those strings to the statement that fits. Stored
 * keys and query keys must go through the same token encoding, or they would never meet. A failure
 * to open the database, run the set-up SQL or prepare a statement ends the process.
 */
#include "fts_baseline.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "index_keys.h"
#include "search/keywords.h"

namespace {

// A key as one FTS5 token: letters and digits as they are, any other byte as _ and two
// hex digits, so that spaces, apostrophes and full stops stay inside the token and a
// prefix of a key is a prefix of its token.
std::string token(const std::string& key) {
  // O'BRIEN becomes O_27BRIEN, and the subject code "LAW " becomes LAW_20.
  std::string t;
  for (unsigned char c : key) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      t += static_cast<char>(c);
    } else {
      // Holds exactly the underscore, two hex digits and the terminator.
      char hex[4];
      std::snprintf(hex, sizeof hex, "_%02X", c);
      t += hex;
    }
  }
  return t;
}

// The space is a safe separator because token never leaves one inside a key, so FTS5 splits the
// text only between keys.
std::string tokens(const std::vector<std::string>& keys) {
  std::string out;
  for (const auto& k : keys) {
    if (!out.empty()) out += ' ';
    out += token(k);
  }
  return out;
}

// The quotes make FTS5 read the key as a string, so that a word such as OR or NOT is not taken for
// an operator.
std::string phrase(const std::string& key) {
  std::string out = "\"";
  out += token(key);
  out += '"';
  return out;
}

bool blank(const char* field, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (field[i] != ' ') return false;
  return true;
}

bool wildcard(const std::string& key) { return !key.empty() && key.back() == '*'; }
// The star is cut off before encoding, where it would turn into _2A, and put back after the
// closing quote, where FTS5 reads it as a prefix mark: DAV* gives "DAV"*.
std::string prefix(const std::string& key) { return phrase(key.substr(0, key.size() - 1)) + "*"; }

}  // namespace

FtsBaseline::FtsBaseline(const std::string& book_dat) {
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK) std::abort();
  // As quick as FTS5 gets for this: no stored text, no word positions (only which column
  // holds a key), the years in a table of their own.
  exec(
      "CREATE VIRTUAL TABLE keys USING fts5(surname, title, series, subject, content = '', detail = column,"
      " columnsize = 0, tokenize = \"ascii tokenchars '_'\");"
      "CREATE TABLE years(bookno INTEGER PRIMARY KEY, year TEXT);"
      "CREATE TABLE isbns(isbn TEXT, bookno INTEGER)");
  // One transaction covers all the rows; otherwise each insert would be committed on its own.
  exec("BEGIN");
  sqlite3_stmt* row = prepare("INSERT INTO keys(rowid, surname, title, series, subject) VALUES(?,?,?,?,?)");
  sqlite3_stmt* year = prepare("INSERT INTO years VALUES(?,?)");
  sqlite3_stmt* isbn = prepare("INSERT INTO isbns VALUES(?,?)");
  // The record's position becomes its rowid, which is how a match turns straight into a BookNo.
  // Bytes after the last whole record are ignored.
  for (size_t n = 0; (n + 1) * BOOK_RECORD_SIZE <= book_dat.size(); ++n) {
    const char* rec = book_dat.data() + n * BOOK_RECORD_SIZE;
    const auto& r = *reinterpret_cast<const BookRecord*>(rec);
    BookKeys keys = book_index_keys(rec);
    // Remembered for query_for, which must know whether a series word exists before it falls back
    // to the plural.
    series_keys_.insert(keys.series_words.begin(), keys.series_words.end());
    std::string columns[] = {tokens(keys.surnames), tokens(keys.title_words), tokens(keys.series_words),
                             token(std::string(r.subject, 4))};
    sqlite3_bind_int(row, 1, static_cast<int>(n));
    // Parameter 1 is the rowid, so the four columns start at 2.
    for (int c = 0; c < 4; ++c) sqlite3_bind_text(row, c + 2, columns[c].c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(row);
    sqlite3_reset(row);
    sqlite3_bind_int(year, 1, static_cast<int>(n));
    sqlite3_bind_text(year, 2, r.year, 2, SQLITE_TRANSIENT);
    sqlite3_step(year);
    sqlite3_reset(year);
    sqlite3_bind_text(isbn, 1, r.isbn, 10, SQLITE_TRANSIENT);
    sqlite3_bind_int(isbn, 2, static_cast<int>(n));
    sqlite3_step(isbn);
    sqlite3_reset(isbn);
  }
  for (sqlite3_stmt* s : {row, year, isbn}) sqlite3_finalize(s);
  exec("COMMIT");
  // The ISBN index is built once, after the rows are in, instead of being updated with every
  // insert.
  exec("CREATE INDEX isbns_by_isbn ON isbns(isbn); INSERT INTO keys(keys) VALUES('optimize')");
  by_isbn_ = prepare("SELECT bookno FROM isbns WHERE isbn = ?1 LIMIT 1");
  by_match_ = prepare("SELECT rowid FROM keys WHERE keys MATCH ?1");
  by_match_since_ = prepare(
      "SELECT keys.rowid FROM keys JOIN years ON years.bookno = keys.rowid"
      " WHERE keys MATCH ?1 AND (year = '00' OR year >= ?2)");
}

FtsBaseline::~FtsBaseline() {
  // Statements go before the connection, as sqlite3_close refuses to close while any are
  // outstanding.
  for (sqlite3_stmt* s : {by_isbn_, by_match_, by_match_since_}) sqlite3_finalize(s);
  sqlite3_close(db_);
}

void FtsBaseline::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", error);
    std::abort();
  }
}

sqlite3_stmt* FtsBaseline::prepare(const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db_));
    std::abort();
  }
  return s;
}

FtsBaseline::Query FtsBaseline::query_for(const SearchCriteria& c) const {
  Query q;
  // An ISBN makes the query by itself; the other criteria are not looked at.
  if (!blank(c.isbn, sizeof c.isbn)) {
    q.isbn.assign(c.isbn, sizeof c.isbn);
    return q;
  }
  std::vector<std::string> terms;
  for (const auto& a : c.author) {
    char key[SURNAME_KEY_BYTES];
    if (!search_surname_key(a, sizeof a, key, Wildcard::ALLOWED)) continue;
    terms.push_back("surname : " + (wildcard(key) ? prefix(key) : phrase(key)));
  }
  auto words = [&](const char* field, int width, const char* column, bool series) {
    char* list[SEARCH_MAX_WORDS];
    char pool[SEARCH_WORD_POOL];
    int16_t count = 0, used = 0;
    search_split_words(field, width, list, &count, SEARCH_MAX_WORDS, pool, &used, SEARCH_WORD_POOL, Wildcard::ALLOWED);
    for (int16_t i = 0; i < count; ++i) {
      std::string w = list[i];
      if (search_skips_word(list[i], std::strlen(list[i]), series)) continue;
      std::string term = std::string(column) + " : ";
      if (wildcard(w)) {
        term += prefix(w);
      } else if (!series) {
        // A title word matches itself or its plural: CAT gives title : ("CAT" OR "CATS"). The
        // brackets hold both under the column filter and keep the OR from being split by the ANDs
        // around it.
        term += '(';
        term += phrase(w);
        term += " OR ";
        term += phrase(w + "S");
        term += ')';
      } else {  // the first entry of the two in key order
        // TEXT searches for TEXTS only if no book has TEXT as a series key. If neither exists, the
        // term matches nothing and so does the whole query.
        term += phrase(series_keys_.count(w) ? w : w + "S");
      }
      terms.push_back(term);
    }
  };
  words(c.title, sizeof c.title, "title", false);
  words(c.series, sizeof c.series, "series", true);
  if (!blank(c.subject, sizeof c.subject)) terms.push_back("subject : " + phrase(std::string(c.subject, 4)));
  for (const auto& t : terms) q.match += (q.match.empty() ? "" : " AND ") + t;
  if (!blank(c.since_year, sizeof c.since_year)) q.since.assign(c.since_year, 2);
  return q;
}

std::vector<BookNo> FtsBaseline::rows(sqlite3_stmt* s) {
  std::vector<BookNo> out;
  while (sqlite3_step(s) == SQLITE_ROW) out.push_back(static_cast<BookNo>(sqlite3_column_int(s, 0)));
  // The reset lets the next run bind new values to the same statement.
  sqlite3_reset(s);
  return out;
}

std::vector<BookNo> FtsBaseline::run(const Query& q) {
  if (!q.isbn.empty()) {
    sqlite3_bind_text(by_isbn_, 1, q.isbn.c_str(), -1, SQLITE_STATIC);
    return rows(by_isbn_);
  }
  // A year without any key finds nothing, as in designed_search.
  if (q.match.empty()) return {};
  sqlite3_stmt* s = q.since.empty() ? by_match_ : by_match_since_;
  // SQLite keeps only a pointer to the text here. That holds because rows steps through the whole
  // result before q can go, and the next run binds again before stepping.
  sqlite3_bind_text(s, 1, q.match.c_str(), -1, SQLITE_STATIC);
  if (!q.since.empty()) sqlite3_bind_text(s, 2, q.since.c_str(), -1, SQLITE_STATIC);
  return rows(s);
}
