/*
 * Prints the details of one book as a report of its own. The record is first turned into an
 * ordered list of labels with their text lines, which is then printed between the page header and
 * the customer's details, with the synopsis after it if there is one. A printer status travels
 * through the steps, and the first one that is not OK keeps the later ones from printing. The
 * report is closed in either case.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "book/book_texts.h"
#include "print/print.h"
#include "print/report_line.h"
#include "settings/settings.h"
#include "util/dates.h"
#include "util/numbers.h"

namespace {

// The labels are 11 characters long, so column 12 leaves one space after the colon. Wrapped text
// of 60 characters then fills columns 12 to 71.
constexpr int kValueColumn = 12;
constexpr int kWrapWidth = 60;
constexpr int kSynopsisWidth = PRINT_LINE_WIDTH;
// Counted from the top of the list in labelled_values, so an entry added or moved there changes
// which values get the empty line.
constexpr int kEmptyLineAfterFirst = 7;  // ISBN to Illus'n are followed by an empty line

struct LabelledValue {
  const char* label;
  std::vector<std::string> lines;  // the first beside the label, the rest below it
};

std::vector<std::string> one_line(const std::string& text) { return {text}; }

// Pounds and marks are shown at any setting, dollars only when CurrencySetting is 1. The byte 0x9C
// is the pound sign in CP437.
std::string price_line(const BookRecord& book) {
  // Appended piece by piece: g++ 12 at -O3 sees overlaps in the chained operator+.
  std::string text = "\x9C";
  text += book_price_text(book.price_gbp);
  text += ", DM";
  text += book_price_text(book.price_dem);
  if (CurrencySetting == 1) {
    text += ", $";
    text += book_price_text(book.price_usd);
  }
  return text;
}

// A count of zero becomes empty text, so the label stands alone instead of showing 0.
std::string pages(const BookRecord& book) {
  int n = util_atoi_n(book.pages, 4);
  return n == 0 ? "" : std::to_string(n);
}

// The order here is the printed order. Fields are taken by their declared size, not up to a
// terminating zero.
std::vector<LabelledValue> labelled_values(const BookRecord& book) {
  std::string authors = print_author_list(book.authors[0], BOOK_AUTHOR_SLOTS, BOOK_AUTHOR_WIDTH, false);
  std::string subject = book_subject_name(book.subject);
  auto field = [](const char* f, size_t width) { return one_line(std::string(f, width)); };
  return {
      {"ISBN      :", field(book.isbn, sizeof book.isbn)},
      {"Title     :", print_wrap(book.title, sizeof book.title, kWrapWidth)},
      {"Author(s) :", print_wrap(authors.c_str(), authors.size(), kWrapWidth)},
      {"Subject   :", print_wrap(subject.c_str(), subject.size(), kWrapWidth)},
      {"Series    :", field(book.series, sizeof book.series)},
      {"Level     :", field(book.level, sizeof book.level)},
      {"Illus'n   :", field(book.illustrations, sizeof book.illustrations)},
      {"Edition   :", one_line(book_edition(book.edition, false))},
      {"Pub'n Date:", one_line(book_publication_date(book))},
      {"Cover     :", field(book.cover, sizeof book.cover)},
      {"Pages     :", one_line(pages(book))},
      {"Price     :", one_line(price_line(book))},
  };
}

// The first text line shares the label's line, and the rest start in the same value column below
// it. With no lines at all the label is still printed.
PrinterStatus print_labelled_value(const LabelledValue& value) {
  ReportLine first;
  first.at(0, value.label);
  if (!value.lines.empty()) first.at(kValueColumn, value.lines[0].c_str());
  PrinterStatus status = first.print();
  for (size_t i = 1; i < value.lines.size() && status == PrinterStatus::OK; ++i)
    status = ReportLine().at(kValueColumn, value.lines[i].c_str()).print();
  return status;
}

PrinterStatus book_details_body(const BookRecord& book, const char* synopsis, uint16_t synopsis_length) {
  PrinterStatus status = print_page_header("Book Details", "");
  std::vector<LabelledValue> values = labelled_values(book);
  for (size_t i = 0; i < values.size() && status == PrinterStatus::OK; ++i) {
    status = print_labelled_value(values[i]);
    // The index runs from 0, so entries 0 to 6 get the empty line and Edition, entry 7, is the
    // first without one.
    if (status == PrinterStatus::OK && i < kEmptyLineAfterFirst) status = print_line("");
  }
  // A length of 0 leaves out the two empty lines too, and the synopsis pointer is then not used.
  if (status == PrinterStatus::OK && synopsis_length != 0) {
    status = print_empty_lines(2);
    // Lines of running text go as they are, not filled out to the full width.
    for (const std::string& line : print_wrap(synopsis, synopsis_length, kSynopsisWidth))
      if (status == PrinterStatus::OK) status = print_line(line.c_str());
  }
  if (status == PrinterStatus::OK) status = print_report_ending(true, false);
  return status;
}

}  // namespace

// The body runs first, as the argument, so the report is ended after its last byte even when
// printing failed. The book must not be null.
PrinterStatus print_book_details(const BookRecord* book, const char* synopsis, uint16_t synopsis_length) {
  return print_end_report(book_details_body(*book, synopsis, synopsis_length));
}
