/*
 * Supplies the parts that reports share: lines with text at fixed columns, the page header, the
 * customer's details and the ending. A ReportLine starts as a row of spaces, takes text at given
 * columns and is then printed whole. The larger parts send their lines in order and pass back the
 * first status that is not OK, so a caller can stop there. The customer's details come from the
 * shared Customer record.
 */
#include <cstring>
#include <string>

#include "print/print.h"
#include "print/report_line.h"
#include "settings/customer_file.h"
#include "util/dates.h"
#include "util/strings.h"

namespace {

constexpr const char* kProductLine = "Velkenbrook Shelfdex";
constexpr int16_t kDateStyle = 4;  // "22nd Jun 1994"

// The line must hold nothing but dashes, since report_file_name finds the heading by such lines.
PrinterStatus print_rule() {
  char rule[PRINT_LINE_WIDTH + 1];
  std::memset(rule, '-', PRINT_LINE_WIDTH);
  rule[PRINT_LINE_WIDTH] = '\0';
  return print_line(rule);
}

// A field as a line of its own, unless it is blank. *printed tells whether it was.
PrinterStatus print_field_line(const char* field, int width, bool* printed = nullptr) {
  // Set from the field alone, before sending, so it is true for a field with text even if the
  // printer then fails.
  if (printed) *printed = !util_is_blank(field, width);
  if (util_is_blank(field, width)) return PrinterStatus::OK;
  return print_line(print_trimmed(field, width).c_str());
}

PrinterStatus print_labelled(const char* label, const char* field, int width) {
  if (util_is_blank(field, width)) return PrinterStatus::OK;
  return print_line((label + print_trimmed(field, width)).c_str());
}

// The label and the trimmed field, sent apart.
PrinterStatus print_contact_line(const char* label, const char* field, int width) {
  // A blank field drops the label as well.
  if (util_is_blank(field, width)) return PrinterStatus::OK;
  PrinterStatus status = print_text(label);
  return status != PrinterStatus::OK ? status : print_line(print_trimmed(field, width).c_str());
}

}  // namespace

// Gaps between texts print as spaces, and the zero after the last column ends the string for
// print_line.
ReportLine::ReportLine() {
  std::memset(text_, ' ', PRINT_LINE_WIDTH);
  text_[PRINT_LINE_WIDTH] = '\0';
}

// Returns the line itself, so calls can be chained on a temporary, which lives until the end of
// the statement that prints it.
ReportLine& ReportLine::at(int column, const char* field, int width) {
  for (int i = 0; i < width; ++i) {
    int c = column + i;
    // Characters beyond either edge are dropped, which also protects the terminating zero. Later
    // text overwrites earlier text in the same columns.
    if (c >= 0 && c < PRINT_LINE_WIDTH) text_[c] = field[i];
  }
  return *this;
}

ReportLine& ReportLine::at(int column, const char* text) {
  return at(column, text, static_cast<int>(std::strlen(text)));
}

// The column is that of the last character: "9.99" at column 59 starts at 59 + 1 - 4 = 56. Longer
// text grows to the left.
ReportLine& ReportLine::right(int column, const char* text) {
  int length = static_cast<int>(std::strlen(text));
  return at(column + 1 - length, text, length);
}

PrinterStatus ReportLine::print() const { return print_line(text_); }

PrinterStatus print_empty_lines(int count) {
  for (int i = 0; i < count; ++i)
    if (PrinterStatus status = print_line(""); status != PrinterStatus::OK) return status;
  return PrinterStatus::OK;
}

// The web version names its download from this layout: report_file_name takes the second text line
// between the first two rules, up to a gap of two spaces. "Order Form" thus gives
// "shelfdex-order-form.txt", and moving the title line or a rule would change the name.
PrinterStatus print_page_header(const char* title, const char* right_text) {
  char today[16];
  util_format_day_number(util_today_day_number(), kDateStyle, today);
  PrinterStatus status = print_rule();
  if (status == PrinterStatus::OK) status = ReportLine().at(0, kProductLine).right(PRINT_LINE_WIDTH - 1, today).print();
  if (status == PrinterStatus::OK) status = ReportLine().at(0, title).right(PRINT_LINE_WIDTH - 1, right_text).print();
  if (status == PrinterStatus::OK) status = print_rule();
  if (status == PrinterStatus::OK) status = print_empty_lines(2);
  return status;
}

PrinterStatus print_rule_block() {
  PrinterStatus status = print_empty_lines(2);
  return status != PrinterStatus::OK ? status : print_rule();
}

PrinterStatus print_customer_block() {
  const CustomerDetails& c = Customer;
  PrinterStatus status = print_field_line(c.company, sizeof c.company);
  struct Field {
    const char* text;
    int width;
  };
  bool any_address = false;
  for (Field line : {Field{c.address1, sizeof c.address1}, Field{c.address2, sizeof c.address2},
                     Field{c.address3, sizeof c.address3}, Field{c.address4, sizeof c.address4},
                     Field{c.postcode, sizeof c.postcode}}) {
    // Also catches a failure of the company line before the first address line.
    if (status != PrinterStatus::OK) return status;
    bool printed = false;
    status = print_field_line(line.text, line.width, &printed);
    any_address = any_address || printed;
  }
  // The separating line depends on the address and postcode only; a company name alone does not
  // bring it.
  if (status == PrinterStatus::OK && any_address) status = print_line("");
  if (status == PrinterStatus::OK) status = print_labelled("Tel: ", c.telephone, sizeof c.telephone);
  if (status == PrinterStatus::OK) status = print_labelled("Fax: ", c.fax, sizeof c.fax);
  return status;
}

PrinterStatus print_report_ending(bool rule_block, bool contact_lines) {
  PrinterStatus status = rule_block ? print_rule_block() : PrinterStatus::OK;
  if (status == PrinterStatus::OK) status = print_line("");
  if (status == PrinterStatus::OK) status = print_customer_block();
  if (contact_lines) {
    if (status == PrinterStatus::OK)
      status = print_contact_line("Contact: ", Customer.contact, sizeof Customer.contact);
    if (status == PrinterStatus::OK)
      status = print_contact_line("Customer Number: ", Customer.customer_number, sizeof Customer.customer_number);
  }
  // The form feed goes last, so that the page is ejected with everything on it.
  if (status == PrinterStatus::OK) status = print_text("\f");
  return status;
}
