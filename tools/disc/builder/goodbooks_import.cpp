// The goodbooks-10k CSV: a list scraped from a book-review site. Its isbn column lost its
// leading zeros, its isbn13 column is a float without its check digit (not used), its
// authors are comma-joined given names first, and a series stands only in the title as
// "(Series Name, #1)".
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "csv_import.h"
#include "csv_reader.h"
#include "import_common.h"

namespace {

constexpr const char* GOODBOOKS_HEADER_START =
    "book_id,goodreads_book_id,best_book_id,work_id,books_count,isbn,isbn13,authors";

// "Title (Series, #1)" into the title and the series; titles without "#" stay whole.
void split_series(const std::string& full, std::string& title, std::string& series) {
  // The whole title is set first, so each early return leaves it unsplit, with no series.
  title = import_trim(full);
  series.clear();
  if (title.empty() || title.back() != ')') return;
  std::size_t open = title.rfind('(');
  if (open == std::string::npos) return;
  // Leaves out both brackets: 'Dune (Dune, #1)' has 15 bytes and its '(' at 5, so the 8 bytes
  // 'Dune, #1' are taken. The part before '#' then loses its comma.
  std::string inner = title.substr(open + 1, title.size() - open - 2);
  std::size_t hash = inner.rfind('#');
  if (hash == std::string::npos) return;
  std::string name = import_trim(inner.substr(0, hash));
  if (!name.empty() && name.back() == ',') name.pop_back();
  series = import_trim(name);
  title = import_trim(title.substr(0, open));
}

// Splitting the authors at commas makes a piece of its own of the 'Jr.' in 'A. Smith, Jr.', which
// is no author.
bool is_suffix_only(const std::string& s) {
  static const char* const SUFFIXES[] = {"Jr.", "Jr", "Sr.", "Sr", "II", "III", "IV"};
  for (const char* x : SUFFIXES)
    if (s == x) return true;
  return false;
}

}  // namespace

bool is_goodbooks_csv(const std::string& text) {
  std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  return text.compare(start, std::char_traits<char>::length(GOODBOOKS_HEADER_START), GOODBOOKS_HEADER_START) == 0;
}

// False ends the whole import: CSV problems that csv_report_problems does not let pass, an
// unusable header or a refusal by books.add. A fault in one record costs at most that record.
bool import_goodbooks_csv(const std::string& text, const std::string& name, BookSink& books,
                          std::vector<CatalogueSubject>& subjects, BuildReport& report) {
  std::vector<CsvProblem> problems;
  std::vector<CsvRow> rows = csv_parse(text, problems);
  if (!csv_report_problems(problems, name, report)) return false;
  if (rows.empty()) {
    report.error = name + " is empty";
    return false;
  }
  std::map<std::string, std::size_t> col;
  for (std::size_t i = 0; i < rows[0].fields.size(); ++i) col[import_trim(rows[0].fields[i])] = i;
  // Must come before the rows: field() looks names up with col[c], which would enter a missing
  // name as column 0 and return the wrong text.
  for (const char* needed : {"isbn", "authors", "original_publication_year", "title"})
    if (!col.count(needed)) {
      report.error = name + ": no column '" + needed + "' in the header; is it the goodbooks CSV?";
      return false;
    }
  const std::size_t width = rows[0].fields.size();
  subjects.push_back({GOODBOOKS_SUBJECT_CODE, GOODBOOKS_SUBJECT_NAME});

  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    // A blank line is one empty field; passed over here, it counts neither as read nor as skipped.
    if (row.fields.size() == 1 && import_trim(row.fields[0]).empty()) continue;
    if (++report.records_read % 5000 == 0)
      std::fprintf(stderr, "  %s: %zu records read\n", name.c_str(), report.records_read);
    std::string label = csv_row_label(row, name);
    if (!csv_row_whole(row, width, label, report)) continue;
    // From here on each index in col lies inside the row, which field() relies on.
    if (row.fields.size() != width) {
      import_skip(report, label,
                  "it has " + std::to_string(row.fields.size()) + " fields, not " + std::to_string(width));
      continue;
    }
    auto field = [&](const char* c) { return import_trim(row.fields[col[c]]); };

    std::string isbn = field("isbn");
    // '439023483' becomes '0439023483'. An empty field is not padded, which would make ten zeros
    // of a missing ISBN.
    if (!isbn.empty() && isbn.size() < 10) isbn.insert(0, 10 - isbn.size(), '0');  // lost leading zeros
    CatalogueBook b;
    if (!import_isbn(isbn, label, report, b.isbn)) continue;
    b.source = label;
    label += " (ISBN " + b.isbn + ")";

    std::string title, series;
    split_series(field("title"), title, series);
    b.title = import_utf8(title, label, "title", report);
    b.series = import_utf8(series, label, "series", report);

    std::string authors = field("authors");
    std::size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. An empty field or a trailing
    // comma gives an empty piece, which adds no author.
    while (start <= authors.size()) {
      std::size_t end = authors.find(',', start);
      if (end == std::string::npos) end = authors.size();
      std::string one = import_trim(authors.substr(start, end - start));
      start = end + 1;
      if (one.empty() || is_suffix_only(one)) continue;
      // The name is turned round as code points, and only the result goes to CP437.
      b.authors.push_back(
          import_text(name_surname_first(import_decode_utf8(one, label, "author", report)), label, "author", report));
    }

    std::string year = field("original_publication_year");
    if (year.empty()) {
      report.warn(BuildWarning::NoYear, label + ": no publication year; stored as 00");
    } else {
      char* end = nullptr;
      // Only a whole number below a million in size goes through long, so the cast cannot
      // overflow: '-750.0' gives '-750'. Other text, such as '1999.5', is stored as it stands.
      double y = std::strtod(year.c_str(), &end);
      if (end && *end == '\0' && std::isfinite(y) && y == std::floor(y) && std::fabs(y) < 1e6)
        b.year = std::to_string(static_cast<long>(y));  // "2008.0" is 2008; the writer checks the range
      else
        b.year = year;
    }
    b.subject = GOODBOOKS_SUBJECT_CODE;
    if (!books.add(std::move(b))) return false;
  }
  return true;
}
