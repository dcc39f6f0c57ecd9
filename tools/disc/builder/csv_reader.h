// RFC 4180 CSV: fields separated by commas, rows by CR LF or LF; a quoted field may hold
// commas, quotes (doubled) and line breaks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct CsvRow {
  std::vector<std::string> fields;
  std::size_t line = 0;  // line of the file on which the row starts, from 1
};

struct CsvProblem {
  std::size_t line = 0;
  std::string message;
};

// Reads all rows of text (a leading UTF-8 byte-order mark is dropped; an empty last line
// gives no row). Quoting faults are reported in problems and read leniently: a quote
// inside an unquoted field is kept as it is, text after a closing quote is appended, and
// a quote still open at the end of the file ends the field there.
std::vector<CsvRow> csv_parse(const std::string& text, std::vector<CsvProblem>& problems);
