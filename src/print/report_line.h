// The pieces reports are built from: 76-character lines with texts at columns, wrapped
// and trimmed texts and the author keys. What a book's fields show as is the book
// library's, the screens' too.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "catalogue/book_record.h"
#include "print/print.h"

// A line of 76 spaces with texts copied in. Whatever would fall outside the line is
// left out.
class ReportLine {
 public:
  ReportLine();
  // The text from column on (a field: its full width).
  ReportLine& at(int column, const char* text);
  ReportLine& at(int column, const char* field, int width);
  // The text so that its last character is in column.
  ReportLine& right(int column, const char* text);
  // The 76 characters and CR LF.
  PrinterStatus print() const;

 private:
  char text_[PRINT_LINE_WIDTH + 1];
};

PrinterStatus print_empty_lines(int count);

// The end of every report: the rule block when asked, an empty line, the customer,
// the contact lines when asked, the form feed.
PrinterStatus print_report_ending(bool rule_block, bool contact_lines);

// A text word-wrapped at width (util_wrap_fixed), every line kept.
std::vector<std::string> print_wrap(const char* text, size_t length, int width);

// The surname keys of the author fields joined with "; " (the criteria keep their
// wildcard).
std::string print_author_list(const char* fields, int count, int width, bool allow_wildcard);
// A trimmed copy of a field.
std::string print_trimmed(const char* field, int width);
