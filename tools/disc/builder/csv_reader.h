// RFC 4180 CSV: fields separated by commas, rows by CR LF or LF; a quoted field may hold
// commas, quotes (doubled) and line breaks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct CsvRow {
  std::vector<std::string> fields;
  std::size_t line = 0;      // line of the file on which the row starts, from 1
  std::size_t end_line = 0;  // and on which it ends (later when a quoted field holds line breaks)
};

struct CsvProblem {
  std::size_t line = 0;
  std::string message;
  bool fatal = false;  // the file cannot be read as rows (a quote still open at its end)
};

// Reads all rows of text (a leading UTF-8 byte-order mark is dropped; an empty last line
// gives no row). Quoting faults are reported in problems and read leniently: a quote
// inside an unquoted field is kept as it is and text after a closing quote is appended.
// A quote still open at the end of the file is a fatal problem: every row after the one
// it opened on has gone into one field, so no row is to be trusted.
std::vector<CsvRow> csv_parse(const std::string& text, std::vector<CsvProblem>& problems);

// The same rows one at a time, so that a large file is never held as strings: next fills
// row (its strings reused) and returns false after the last row.
class CsvCursor {
 public:
  // Without keep_fields the rows' fields are left empty: a pass for the problems alone.
  explicit CsvCursor(const std::string& text, bool keep_fields = true);
  bool next(CsvRow& row, std::vector<CsvProblem>& problems);

 private:
  const std::string& text_;
  bool keep_;
  std::size_t i_ = 0, line_ = 1;
};
