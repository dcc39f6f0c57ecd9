// Printing: the printer channel, the page layout every report shares, and the four
// reports. Reports are 76-column text in the PC character set, lines ending in CR LF,
// the last byte of every report a form feed. Every operation returns the first
// PrinterStatus that is not OK and sends nothing after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/printer_status.h"
#include "catalogue/book_record.h"
#include "order/order.h"
#include "search/criteria.h"
#include "util/money.h"

constexpr int PRINT_LINE_WIDTH = 76;

// The questionnaire's for-the-attention-of line: PRINT_FAO_INDENT spaces, the lead, the
// contact, the fax lead and the fax number. A contact and fax too long for one line put
// the fax on a line of its own, at the same indent.
constexpr int PRINT_FAO_INDENT = 19;
constexpr std::string_view PRINT_FAO_LEAD = "F.A.O. ";
constexpr std::string_view PRINT_FAO_FAX_LEAD = ", Fax ";
constexpr std::string_view PRINT_FAO_FAX_LINE_LEAD = PRINT_FAO_FAX_LEAD.substr(2);  // the fax on a line of its own
// The characters of contact and fax together that one line has room for.
constexpr std::size_t PRINT_FAO_ROOM =
    PRINT_LINE_WIDTH - PRINT_FAO_INDENT - PRINT_FAO_LEAD.size() - PRINT_FAO_FAX_LEAD.size();
constexpr bool print_fao_fits_one_line(std::size_t contact_length, std::size_t fax_length) {
  return contact_length + fax_length <= PRINT_FAO_ROOM;
}

// --- The channel ---

// Sends length bytes; stops at the first byte the printer does not take.
PrinterStatus print_bytes(const char* text, uint16_t length);
// Sends the characters of a terminated text.
PrinterStatus print_text(const char* text);
// Sends the text, then CR LF (not when the text failed).
PrinterStatus print_line(const char* text);
// The report is over: sent whole (status 0, its form feed the last byte) or abandoned
// at the failure status gave. The printer hands it on; a whole report's outcome is the
// printer's answer to that (a queue that refuses the finished job fails the report).
PrinterStatus print_end_report(PrinterStatus status);

// --- The page layout ---

// The rule, "Velkenbrook Shelfdex" with today's date at the right, the title with
// right_text at the right, the rule, two empty lines.
PrinterStatus print_page_header(const char* title, const char* right_text);
// Two empty lines and the rule: the close of a report's body.
PrinterStatus print_rule_block();
// The customer's company, address and postcode (an empty line after them when any
// address line or the postcode was printed), then "Tel: " and "Fax: "; blank fields
// print nothing.
PrinterStatus print_customer_block();

// --- The reports ---

// The search criteria and the books of the list; a record that cannot be read is
// fatal 1023.
PrinterStatus print_selection_list(const SearchCriteria* criteria, const BookNo* books, uint16_t count);
// Every field of one book and, when synopsis_length is not 0, its synopsis.
PrinterStatus print_book_details(const BookRecord* book, const char* synopsis, uint16_t synopsis_length);
// The order with the customer's reference: one entry per line in use (its book's record,
// its quantity, unit price and value, in hundredths), the total, the customer and the
// contact lines. A record that cannot be read is fatal 1023.
PrinterStatus print_order_form(const Order& order, const char* reference);
// Addressed to the publisher's contact: the first three answers when questionnaire_flag
// is 1 (answer_texts indexed by 2 x question + answer), the comment lines up to the
// last that is not blank when comments_flag is 1, the customer and the contact lines.
// A comment line ends at its terminator or after 60 characters.
PrinterStatus print_questionnaire(uint8_t questionnaire_flag, uint8_t comments_flag, const int16_t* answers,
                                  const char* const* answer_texts, const char* const* comment_lines,
                                  uint16_t comment_count);
