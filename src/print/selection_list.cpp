/*
 * Prints the list of books found by a search: the criteria that were filled in, the number of
 * books, the column headings and a three-line entry for each book. selection_list_body reads a
 * record just before printing its entry, so one BookRecord is held at a time and a printer failure
 * ends the loop before the next read. Lines are composed in ReportLine objects first and sent
 * afterwards. The status is carried from step to step, and print_end_report receives it in the
 * end, good or bad.
 */
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue_files.h"
#include "book/book_texts.h"
#include "print/print.h"
#include "print/report_line.h"
#include "settings/disc_settings.h"
#include "util/strings.h"

namespace {

// The criterion labels are 12 characters long, so a label at column 2 ends at column 13 and its
// value follows directly at 14.
constexpr int kLabelColumn = 2;
constexpr int kValueColumn = 14;
// An entry's columns: its number, the ISBN, the title (and under it the authors) a space
// after the ISBN, and cover, edition and price ending at the line's end.
constexpr int kIsbnColumn = 5;
constexpr int kTitleColumn = kIsbnColumn + static_cast<int>(sizeof(BookRecord::isbn)) + 1;
constexpr int kLastColumn = PRINT_LINE_WIDTH - 1;
// Titles are wrapped at 50 characters; the author list is cut at 50 instead.
constexpr int kTitleWidth = 50;
constexpr size_t kAuthorsShown = 50;

PrinterStatus print_column_headings() {
  ReportLine first, second, third, rules;
  first.at(0, "No.").at(kIsbnColumn, "ISBN").at(kTitleColumn, "Title").right(kLastColumn, "Cover");
  second.right(kLastColumn, "Edition");
  third.at(kTitleColumn, "Author(s)").right(kLastColumn, "Price");
  rules.at(0, "---").at(kIsbnColumn, "----").at(kTitleColumn, "---------").right(kLastColumn, "-------");
  PrinterStatus status = PrinterStatus::OK;
  // After a failure the loop runs on without printing, so status keeps the first error.
  for (const ReportLine* line : {&first, &second, &third, &rules})
    if (status == PrinterStatus::OK) status = line->print();
  return status;
}

PrinterStatus print_criterion(const char* label, const char* value, int width) {
  return ReportLine().at(kLabelColumn, label).at(kValueColumn, value, width).print();
}

PrinterStatus print_criteria(const SearchCriteria& c) {
  PrinterStatus status = PrinterStatus::OK;
  // Shares status by reference: once a line has failed, the later calls print nothing, though
  // their texts are still worked out.
  auto line = [&status](const char* label, const char* value, int width) {
    if (status == PrinterStatus::OK) status = print_criterion(label, value, width);
  };
  if (!util_is_blank(c.isbn, sizeof c.isbn)) line("ISBN      : ", c.isbn, sizeof c.isbn);
  if (!util_is_blank(c.title, sizeof c.title)) line("Title     : ", c.title, sizeof c.title);
  // The author slots are printed as one joined list, so the test for an empty criterion is made on
  // the list and not on the fields.
  std::string authors = print_author_list(c.author[0], SEARCH_AUTHOR_FIELDS, SEARCH_AUTHOR_WIDTH, true);
  if (!authors.empty()) line("Author(s) : ", authors.c_str(), static_cast<int>(authors.size()));
  if (!util_is_blank(c.subject, sizeof c.subject)) {
    std::string name = book_subject_name(c.subject);
    line("Subject   : ", name.c_str(), static_cast<int>(name.size()));
  }
  if (!util_is_blank(c.series, sizeof c.series)) line("Series    : ", c.series, sizeof c.series);
  if (!util_is_blank(c.since_year, sizeof c.since_year)) {
    char year[8];
    std::snprintf(year, sizeof year, "%u", static_cast<unsigned>(settings_since_full_year(c.since_year)));
    line("Since Year: ", year, static_cast<int>(std::strlen(year)));
  }
  return status;
}

PrinterStatus print_book_entry(unsigned n, const BookRecord& book) {
  // The entry has room for two title lines: whatever wraps to a third line or beyond is not
  // printed.
  std::vector<std::string> title = print_wrap(book.title, sizeof book.title, kTitleWidth);
  char number[8];
  // n is at most 65535, whose five digits fill columns 0 to 4, right up to the ISBN at column 5.
  std::snprintf(number, sizeof number, "%u", n);
  std::string cover = print_trimmed(book.cover, sizeof book.cover);
  std::string authors = print_author_list(book.authors[0], BOOK_AUTHOR_SLOTS, BOOK_AUTHOR_WIDTH, false);
  std::string edition = book_edition(book.edition, true);
  if (!edition.empty()) edition += " ED";

  PrinterStatus status = print_line("");
  ReportLine first, second, third;
  first.at(0, number).at(kIsbnColumn, book.isbn, sizeof book.isbn).right(kLastColumn, cover.c_str());
  if (!title.empty()) first.at(kTitleColumn, title[0].c_str());
  if (title.size() > 1) second.at(kTitleColumn + 1, title[1].c_str());
  second.right(kLastColumn, edition.c_str());
  third.at(kTitleColumn, authors.substr(0, kAuthorsShown).c_str())
      .right(kLastColumn, book_price_text(book_current_price_field(book)).c_str());
  for (const ReportLine* line : {&first, &second, &third})
    if (status == PrinterStatus::OK) status = line->print();
  return status;
}

PrinterStatus selection_list_body(const SearchCriteria& criteria, const BookNo* books, uint16_t count) {
  PrinterStatus status = print_page_header("Selection List", "");
  if (status == PrinterStatus::OK) status = print_line("Search criteria:");
  if (status == PrinterStatus::OK) status = print_line("");
  if (status == PrinterStatus::OK) status = print_criteria(criteria);
  if (status == PrinterStatus::OK) status = print_line("");
  if (status == PrinterStatus::OK) {
    char selected[32];
    std::snprintf(selected, sizeof selected, "%u books selected", static_cast<unsigned>(count));
    status = print_line(selected);
  }
  if (status == PrinterStatus::OK) status = print_rule_block();
  if (status == PrinterStatus::OK) status = print_empty_lines(2);
  if (status == PrinterStatus::OK) status = print_column_headings();
  for (uint16_t i = 0; i < count && status == PrinterStatus::OK; ++i) {
    BookRecord book;
    db_read_book(books[i], &book);  // a failed read is fatal 1023
    status = print_book_entry(i + 1u, book);
  }
  if (status == PrinterStatus::OK) status = print_report_ending(true, false);
  return status;
}

}  // namespace

// criteria must point to a SearchCriteria; books is read only when count is above 0.
PrinterStatus print_selection_list(const SearchCriteria* criteria, const BookNo* books, uint16_t count) {
  return print_end_report(selection_list_body(*criteria, books, count));
}
