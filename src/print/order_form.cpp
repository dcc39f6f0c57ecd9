#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "print/print.h"
#include "print/report_line.h"

namespace {

constexpr int kTitleWidth = 40;
constexpr int kAuthorWidth = 37;
constexpr size_t kMostWrappedLines = 10;
constexpr int kPriceColumn = 59;
constexpr int kValueColumn = 71;

std::string money(Money value) {
  char text[MONEY_TEXT_SIZE];
  util_format_money(value, text);
  return text;
}

std::vector<std::string> wrapped(const std::string& text, int width) {
  std::vector<std::string> lines = print_wrap(text.c_str(), text.size(), width);
  if (lines.size() > kMostWrappedLines) lines.resize(kMostWrappedLines);
  return lines;
}

PrinterStatus print_order_line(const BookRecord& book, uint16_t quantity, Money unit_price, Money line_value) {
  char qty[8];
  std::snprintf(qty, sizeof qty, "%3u", static_cast<unsigned>(quantity));
  PrinterStatus status = ReportLine()
                             .at(4, qty)
                             .at(8, "ISBN")
                             .at(13, book.isbn, sizeof book.isbn)
                             .right(kPriceColumn, money(unit_price).c_str())
                             .right(kValueColumn, money(line_value).c_str())
                             .print();
  for (const std::string& part : wrapped(std::string(book.title, sizeof book.title), kTitleWidth))
    if (status == PrinterStatus::OK) status = ReportLine().at(8, part.c_str()).print();
  std::string authors = print_author_list(book.authors[0], BOOK_AUTHOR_SLOTS, BOOK_AUTHOR_WIDTH, false);
  std::vector<std::string> author_lines = wrapped(authors, kAuthorWidth);
  for (size_t i = 0; i < author_lines.size() && status == PrinterStatus::OK; ++i) {
    ReportLine line;
    if (i == 0)
      line.at(8, "by").at(11, author_lines[i].c_str());
    else
      line.at(8, author_lines[i].c_str());
    status = line.print();
  }
  if (status == PrinterStatus::OK) status = print_line("");
  return status;
}

PrinterStatus order_form_body(const BookRecord* const* books, const uint16_t* quantities, const Money* unit_prices,
                              const Money* line_values, Money total, uint16_t line_count, const char* reference) {
  std::string our_ref = "Our Ref. " + print_trimmed(reference, static_cast<int>(std::strlen(reference)));
  PrinterStatus status = print_page_header("Order Form", our_ref.c_str());
  if (status == PrinterStatus::OK) status = print_line("Please supply the following:");
  if (status == PrinterStatus::OK) status = print_empty_lines(2);
  if (status == PrinterStatus::OK) status = print_line("    Qty Description                                    Price       Value");
  if (status == PrinterStatus::OK) status = print_line("    --- -----------                                    -----       -----");
  if (status == PrinterStatus::OK) status = print_line("");
  for (uint16_t i = 0; i < line_count && status == PrinterStatus::OK; ++i)
    status = print_order_line(*books[i], quantities[i], unit_prices[i], line_values[i]);
  if (status == PrinterStatus::OK) status = ReportLine().at(62, "----------").print();
  if (status == PrinterStatus::OK)
    status = ReportLine().at(4, "Total order value").right(kValueColumn, money(total).c_str()).print();
  if (status == PrinterStatus::OK) status = ReportLine().at(62, "==========").print();
  if (status == PrinterStatus::OK) status = print_report_ending(true, true);
  return status;
}

}  // namespace

PrinterStatus print_order_form(const BookRecord* const* books, const uint16_t* quantities, const Money* unit_prices,
                               const Money* line_values, Money total, uint16_t line_count, const char* reference) {
  return print_end_report(
      order_form_body(books, quantities, unit_prices, line_values, total, line_count, reference));
}
