/*
 * Reads the builder's own catalogue CSV and the list of subject names that goes with it. Catalogue
 * rows come one at a time from a cursor, are checked, trimmed and converted, and go to the sink as
 * books; the subject file is parsed in one go and appended to a list. A row that cannot be used is
 * passed over and reading goes on, while a wrong header or a fatal quote problem sets report.error
 * and returns false. Callers therefore have to test the result before they use what was collected.
 */
#include "csv_import.h"

#include <algorithm>
#include <cstdio>

#include "cp437.h"
#include "csv_reader.h"
#include "import_common.h"

// Names and order are both fixed: the header is compared with this list column by column, and
// import_catalogue_csv takes the fields by the same positions.
const char* const CATALOGUE_CSV_COLUMNS[16] = {"isbn",          "title",     "authors",   "edition",
                                               "cover",         "price_gbp", "price_dem", "price_usd",
                                               "month",         "year",      "subject",   "pages",
                                               "illustrations", "series",    "level",     "synopsis"};

namespace {

// An empty line is read as one empty field. A line of nothing but commas has several fields, so it
// is not blank and goes through the checks of a record.
bool blank_row(const CsvRow& row) { return row.fields.size() == 1 && import_trim(row.fields[0]).empty(); }

std::string header_text(const std::vector<std::string>& fields) {
  std::string s;
  for (const auto& f : fields) s += (s.empty() ? "" : ",") + f;
  return s;
}

}  // namespace

// Problems that are not fatal become warnings; the first fatal one ends the loop with false, and
// those after it are not reported.
bool csv_report_problems(const std::vector<CsvProblem>& problems, const std::string& name, BuildReport& report) {
  for (const auto& p : problems) {
    std::string message = name + " line " + std::to_string(p.line) + ": " + p.message;
    if (p.fatal) {
      report.error = message + "; mend the quote and build again";
      return false;
    }
    report.warn(BuildWarning::Other, message);
  }
  return true;
}

// Writes into the caller's string so that its room is used again for row after row; the overload
// below returns a new string instead.
void csv_row_label(const CsvRow& row, const std::string& name, std::string& out) {
  out.assign(name);
  if (row.end_line <= row.line) {
    out.append(" line ").append(std::to_string(row.line));
    return;
  }
  out.append(" lines ").append(std::to_string(row.line)).append(" to ").append(std::to_string(row.end_line));
}

std::string csv_row_label(const CsvRow& row, const std::string& name) {
  std::string label;
  csv_row_label(row, name, label);
  return label;
}

// Looks for rows swallowed by an open quote. With 16 columns, a field that holds a line break and
// 15 commas could contain a whole row, so the record is skipped; with fewer commas it is kept with
// a warning. On false the skip has already been recorded.
bool csv_row_whole(const CsvRow& row, std::size_t width, const std::string& label, BuildReport& report) {
  if (row.end_line <= row.line) return true;
  for (const auto& f : row.fields)
    if (f.find('\n') != std::string::npos && std::count(f.begin(), f.end(), ',') + 1 >= static_cast<long>(width)) {
      import_skip(report, label,
                  "a quoted field holds line breaks and the commas of a whole row: rows merged by a quote not "
                  "closed where it should be");
      return false;
    }
  report.warn(BuildWarning::Other, label + " are one record: a quoted field holds line breaks");
  return true;
}

bool import_catalogue_csv(const std::string& text, const std::string& name, BookSink& books, BuildReport& report) {
  // The reader's problems come before any record's, as when the file was read whole; a
  // first pass finds them without keeping a row. Each has to do with a quote, so a file
  // without one needs no such pass.
  std::vector<CsvProblem> problems, again;
  // One row is filled again and again, here and in the main loop, so whatever must outlive the
  // next call has to be copied, as the header is.
  CsvRow row;
  if (text.find('"') != std::string::npos)
    for (CsvCursor scan(text, false); scan.next(row, problems);) {
    }
  if (!csv_report_problems(problems, name, report)) return false;
  CsvCursor cursor(text);
  // The second pass meets the same problems as the first. They go into a list of their own, which
  // is cleared for each row and not reported, so no message appears twice.
  if (!cursor.next(row, again)) {
    report.error = name + " is empty; its first row must be the header";
    return false;
  }
  const std::vector<std::string> header = row.fields;
  bool header_ok = header.size() == 16;
  for (std::size_t i = 0; header_ok && i < 16; ++i) header_ok = import_trim(header[i]) == CATALOGUE_CSV_COLUMNS[i];
  if (!header_ok) {
    report.error = name + ": the header is '" + header_text(header) + "', not the 16 columns " +
                   header_text(std::vector<std::string>(CATALOGUE_CSV_COLUMNS, CATALOGUE_CSV_COLUMNS + 16));
    return false;
  }

  // One book filled row after row: its texts keep their room, so a plain row allocates
  // nothing. Every field is set again for each row (the sink may take the texts).
  CatalogueBook b;
  std::string label;
  while (cursor.next(row, again)) {
    again.clear();
    if (blank_row(row)) continue;
    // Counted before the checks, so rows skipped below are among the records read; blank lines are
    // not.
    if (++report.records_read % 5000 == 0)
      std::fprintf(stderr, "  %s: %zu records read\n", name.c_str(), report.records_read);
    // A reference into the book itself, so the label used in the messages is also stored as the
    // book's source.
    std::string& source = b.source;
    csv_row_label(row, name, source);
    if (!csv_row_whole(row, 16, source, report)) continue;
    if (row.fields.size() != 16) {
      import_skip(report, source, "it has " + std::to_string(row.fields.size()) + " fields, not 16");
      continue;
    }
    const auto& f = row.fields;
    if (!import_isbn(f[0], source, report, b.isbn)) continue;
    label.assign(source).append(" (ISBN ").append(b.isbn).append(")");
    import_utf8(import_trimmed(f[1]), label, "title", report, b.title);
    const std::string_view authors = f[2];
    std::size_t start = 0, count = 0;
    while (start <= authors.size()) {
      std::size_t end = authors.find(';', start);
      if (end == std::string::npos) end = authors.size();
      std::string_view one = import_trimmed(authors.substr(start, end - start));
      if (!one.empty()) {
        // Author strings left from the row before are used again and new ones added only when they
        // run out. Empty parts do not count: "A; ;B" gives two authors.
        if (count == b.authors.size()) b.authors.emplace_back();
        import_utf8(one, label, "author", report, b.authors[count++]);
      }
      start = end + 1;
    }
    // Drops what is left of a longer list: after a row with three authors, a row with one would
    // otherwise keep two of the old names.
    b.authors.resize(count);
    b.edition.assign(import_trimmed(f[3]));
    import_utf8(import_trimmed(f[4]), label, "cover", report, b.cover);
    b.price_gbp.assign(import_trimmed(f[5]));
    b.price_dem.assign(import_trimmed(f[6]));
    b.price_usd.assign(import_trimmed(f[7]));
    b.month.assign(import_trimmed(f[8]));
    b.year.assign(import_trimmed(f[9]));
    import_utf8(f[10], label, "subject", report, b.subject);  // spaces are part of a code
    b.pages.assign(import_trimmed(f[11]));
    import_utf8(import_trimmed(f[12]), label, "illustrations", report, b.illustrations);
    import_utf8(import_trimmed(f[13]), label, "series", report, b.series);
    import_utf8(import_trimmed(f[14]), label, "level", report, b.level);
    import_utf8(import_trimmed(f[15]), label, "synopsis", report, b.synopsis);
    // This layout has no such columns; clearing them keeps the rule that every field is set again
    // for each row.
    b.publisher.clear();
    b.imprint.clear();
    // The sink may refuse to go on, which ends the import at once. After the move the texts of b
    // can hold anything, so nothing may read them before they are set again.
    if (!books.add(std::move(b))) return false;
  }
  return true;
}

bool import_subjects_csv(const std::string& text, const std::string& name, std::vector<CatalogueSubject>& subjects,
                         BuildReport& report) {
  std::vector<CsvProblem> problems;
  std::vector<CsvRow> rows = csv_parse(text, problems);
  if (!csv_report_problems(problems, name, report)) return false;
  if (rows.empty() || rows[0].fields.size() != 2 || import_trim(rows[0].fields[0]) != "code" ||
      import_trim(rows[0].fields[1]) != "name") {
    report.error = name + ": the first row must be the header code,name";
    return false;
  }
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    if (blank_row(row)) continue;
    std::string label = name + " line " + std::to_string(row.line);
    if (row.fields.size() != 2) {
      report.warn(BuildWarning::Other,
                  label + ": a subject row has " + std::to_string(row.fields.size()) + " fields, not 2; left out");
      continue;
    }
    std::string code = import_utf8(row.fields[0], label, "subject code", report);
    // Measured after the conversion, so an accented letter that becomes one byte counts as one
    // character. The code is not trimmed, as its spaces belong to it.
    if (code.size() != 4) {
      report.warn(BuildWarning::Other,
                  label + ": subject code '" + row.fields[0] + "' is not exactly 4 characters; left out");
      continue;
    }
    // Repeated codes are all kept here; merge_subjects settles them later.
    subjects.push_back({code, import_utf8(import_trim(row.fields[1]), label, "subject name", report)});
  }
  return true;
}
