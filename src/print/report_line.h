// The pieces reports are built from: 76-character lines with texts at columns, and the
// texts a book's fields print as.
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
// The name of a subject code in the subject list, or "????".
std::string print_subject_name(const char* code);
// An 8-character price field: "POA" for 0, else "%.2lf".
std::string print_price(const char* field);
// "Mar 1993": the month's first three letters and 1900 + the 2-digit year; the year
// alone for a month outside 1..12, "????" for year 0.
std::string print_publication_date(const BookRecord& book);
// The 2-digit edition as "%u" with its suffix ("st", ... or "ST", ...); "" for 0.
std::string print_edition(const char* field, bool upper_case);
// The price a book shows in the current currency: dollars with setting 1, else pounds.
const char* print_current_price_field(const BookRecord& book);
// A trimmed copy of a field.
std::string print_trimmed(const char* field, int width);
