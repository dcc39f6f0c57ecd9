/*
 * Prints an order as a form to send to the supplier. After the page header and column headings,
 * each order line's book is read from the catalogue and printed as an entry, followed by the total
 * and the customer's details with contact lines. Quantities and amounts come from the order, while
 * the record supplies ISBN, title and authors. Printing stops at the first bad printer status, but
 * the report is still ended.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "print/print.h"
#include "print/report_line.h"

namespace {

// Both widths end at the same column: titles run from 8 to 8 + 40 - 1 = 47, and authors, after "by
// ", from 11 to 11 + 37 - 1 = 47. That keeps the text clear of the prices, which end at 59.
constexpr int kTitleWidth = 40;
constexpr int kAuthorWidth = 37;
constexpr size_t kMostWrappedLines = 10;
// An entry's columns: the quantity, the description (ISBN, title, authors) and the
// price and value ending at theirs; the total's rules end at the value's.
constexpr int kQuantityColumn = 4;
constexpr int kDescriptionColumn = 8;
constexpr int kPriceColumn = 59;
constexpr int kValueColumn = 71;

std::string money(Money value) {
  char text[MONEY_TEXT_SIZE];
  util_format_money(value, text);
  return text;
}

// Lines past the tenth are dropped without a mark.
std::vector<std::string> wrapped(const std::string& text, int width) {
  std::vector<std::string> lines = print_wrap(text.c_str(), text.size(), width);
  if (lines.size() > kMostWrappedLines) lines.resize(kMostWrappedLines);
  return lines;
}

PrinterStatus print_order_line(const BookRecord& book, const OrderLine& entry) {
  char qty[8];
  // Padded to three places, so a quantity of 5 has its digit in column 6, under the end of "Qty".
  std::snprintf(qty, sizeof qty, "%3u", static_cast<unsigned>(entry.quantity));
  PrinterStatus status = ReportLine()
                             .at(kQuantityColumn, qty)
                             .at(kDescriptionColumn, "ISBN")
                             .at(kDescriptionColumn + 5, book.isbn, sizeof book.isbn)
                             .right(kPriceColumn, money(entry.unit_price).c_str())
                             .right(kValueColumn, money(entry.line_value).c_str())
                             .print();
  for (const std::string& part : wrapped(std::string(book.title, sizeof book.title), kTitleWidth))
    if (status == PrinterStatus::OK) status = ReportLine().at(kDescriptionColumn, part.c_str()).print();
  std::string authors = print_author_list(book.authors[0], BOOK_AUTHOR_SLOTS, BOOK_AUTHOR_WIDTH, false);
  std::vector<std::string> author_lines = wrapped(authors, kAuthorWidth);
  for (size_t i = 0; i < author_lines.size() && status == PrinterStatus::OK; ++i) {
    ReportLine line;
    // Only the first line carries "by"; later ones start at column 8, below "by" and not below the
    // first name.
    if (i == 0)
      line.at(kDescriptionColumn, "by").at(kDescriptionColumn + 3, author_lines[i].c_str());
    else
      line.at(kDescriptionColumn, author_lines[i].c_str());
    status = line.print();
  }
  if (status == PrinterStatus::OK) status = print_line("");
  return status;
}

PrinterStatus order_form_body(const Order& order, const char* reference) {
  // Trimming the trailing spaces lets the reference end at the right margin, as the header aligns
  // it by its length.
  std::string our_ref = "Our Ref. " + print_trimmed(reference, static_cast<int>(std::strlen(reference)));
  PrinterStatus status = print_page_header("Order Form", our_ref.c_str());
  if (status == PrinterStatus::OK) status = print_line("Please supply the following:");
  if (status == PrinterStatus::OK) status = print_empty_lines(2);
  // The headings are written out with their spaces, with "Qty" at column 4 and "Description" at 8.
  // Changing the column constants does not move them.
  if (status == PrinterStatus::OK)
    status = print_line("    Qty Description                                    Price       Value");
  if (status == PrinterStatus::OK)
    status = print_line("    --- -----------                                    -----       -----");
  if (status == PrinterStatus::OK) status = print_line("");
  // The second bound keeps the index inside the order's lines whatever the count says. Testing the
  // status here also avoids reading further books after a printer failure.
  for (uint16_t i = 0; i < order.order_line_count && i < ORDER_MAX_LINES && status == PrinterStatus::OK; ++i) {
    BookRecord book;
    db_read_book(order.lines[i].book_no, &book);  // a failed read is fatal 1023
    status = print_order_line(book, order.lines[i]);
  }
  // Ten characters ending at column 71 start at 62, so the rules span columns 62 to 71 above and
  // below the total.
  if (status == PrinterStatus::OK) status = ReportLine().right(kValueColumn, "----------").print();
  // The total is the one stored in the order; it is not added up from the entries printed.
  if (status == PrinterStatus::OK)
    status = ReportLine()
                 .at(kQuantityColumn, "Total order value")
                 .right(kValueColumn, money(order.total_value).c_str())
                 .print();
  if (status == PrinterStatus::OK) status = ReportLine().right(kValueColumn, "==========").print();
  if (status == PrinterStatus::OK) status = print_report_ending(true, true);
  return status;
}

}  // namespace

// The order form's body is finished before the report is ended, and a failure in the body takes
// precedence over the status of ending it.
PrinterStatus print_order_form(const Order& order, const char* reference) {
  return print_end_report(order_form_body(order, reference));
}
