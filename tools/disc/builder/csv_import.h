// The catalogue CSV (the builder's own form, described in the README), its subjects CSV,
// and the goodbooks-10k CSV.
#pragma once

#include <string>
#include <vector>

#include "catalogue_writer.h"

// The 16 columns of the catalogue CSV, in order.
extern const char* const CATALOGUE_CSV_COLUMNS[16];

// Each reads the whole text of a file; name is used in messages. Records go to books
// (and report.records_read / records_skipped); false with report.error when the file
// cannot be read as that form at all (a wrong header, say).
bool import_catalogue_csv(const std::string& text, const std::string& name, BookSink& books, BuildReport& report);
inline bool import_catalogue_csv(const std::string& text, const std::string& name, std::vector<CatalogueBook>& books,
                                 BuildReport& report) {
  BooksInList list(books);
  return import_catalogue_csv(text, name, list, report);
}
bool import_subjects_csv(const std::string& text, const std::string& name, std::vector<CatalogueSubject>& subjects,
                         BuildReport& report);

struct CsvRow;
struct CsvProblem;
// Reports the reader's problems; false with report.error set when one is fatal.
bool csv_report_problems(const std::vector<CsvProblem>& problems, const std::string& name, BuildReport& report);
// "books.csv line 7", or "books.csv lines 7 to 9" for a row whose quoted field holds line breaks.
std::string csv_row_label(const CsvRow& row, const std::string& name);
void csv_row_label(const CsvRow& row, const std::string& name, std::string& out);  // into out's room
// False (the record skipped and counted) when a row of width fields spanning lines holds
// rows merged by a quote not closed where it should be: a quoted field with line breaks
// and commas enough for a whole row. A row spanning lines otherwise is reported and kept.
bool csv_row_whole(const CsvRow& row, std::size_t width, const std::string& label, BuildReport& report);

// The goodbooks CSV has no subjects: every book gets GOODBOOKS_SUBJECT, which subjects
// receives with its name.
constexpr const char* GOODBOOKS_SUBJECT_CODE = "NONE";
constexpr const char* GOODBOOKS_SUBJECT_NAME = "No subject given";
bool is_goodbooks_csv(const std::string& text);
bool import_goodbooks_csv(const std::string& text, const std::string& name, BookSink& books,
                          std::vector<CatalogueSubject>& subjects, BuildReport& report);
inline bool import_goodbooks_csv(const std::string& text, const std::string& name, std::vector<CatalogueBook>& books,
                                 std::vector<CatalogueSubject>& subjects, BuildReport& report) {
  BooksInList list(books);
  return import_goodbooks_csv(text, name, list, subjects, report);
}
