// The printer channel and the reports against a printer that fails on purpose: the
// first failing byte's status is the report's, nothing after it is offered, and the
// end of the report is the printout's outcome.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "book/book_texts.h"
#include "catalogue/test_disc.h"
#include "platform/headless/headless_machine.h"
#include "print/print.h"
#include "print/report_line.h"
#include "settings/customer_file.h"
#include "settings/disc_settings.h"
#include "support/fatal_report.h"

namespace {

using platform::kPrinterIoError;
using platform::kPrinterNotBusy;
using platform::kPrinterOutOfPaper;
using platform::kPrinterReady;
using platform::kPrinterSelected;
using platform::kPrinterTimeout;

// Takes bytes until byte number fail_at, which answers fail_status; counts every byte
// offered, so that one offered after the failure shows.
class FaultPrinter : public platform::Printer {
 public:
  // The count goes up before the test, so number is the byte's place counted from 0. Bytes from
  // fail_at on are refused, not just one: a report that carried on after the failure would add
  // nothing to taken, and only offered would give it away.
  uint8_t send(uint8_t byte) override {
    long number = offered++;
    if (fail_at >= 0 && number >= fail_at) return fail_status;
    taken += static_cast<char>(byte);
    return kPrinterReady;
  }
  // Answers end_status whatever became of the bytes, so a test can make the end fail by itself or
  // after a byte has failed.
  uint8_t end_report() override {
    ++ends;
    return end_status;
  }
  // Counted from 0, so 0 refuses the very first byte; a negative number means no byte fails.
  long fail_at = -1;
  uint8_t fail_status = kPrinterReady;
  uint8_t end_status = kPrinterReady;
  std::string taken;
  long offered = 0;
  int ends = 0;
};

// The same bits serve as send's answer in one test and as end_report's in another; status is what
// the print function must then return.
struct Failure {
  uint8_t bios;
  PrinterStatus status;
};
// The BIOS bits of each failure and the status the channel makes of them.
const Failure kFailures[] = {
    {kPrinterTimeout | kPrinterSelected, PrinterStatus::TIMEOUT},
    {kPrinterIoError | kPrinterSelected, PrinterStatus::IO_ERROR},
    {kPrinterNotBusy, PrinterStatus::NOT_SELECTED},
    {kPrinterOutOfPaper | kPrinterSelected, PrinterStatus::OUT_OF_PAPER},
};

// Writes a fixed-width field: padded with spaces, cut at N, with no terminator added. N comes from
// the array itself, so a plain pointer won't compile here.
template <size_t N>
void fill(char (&field)[N], const char* text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text, std::min(std::strlen(text), N));
}

// Each test starts with the disc opened, the disc settings loaded from it, Customer filled in and
// a printer that accepts everything. Customer and DiscSetup are globals, so what one test writes
// there would reach the next if it were not set again.
class Printing : public ::testing::Test {
 protected:
  testdisc::Disc disc{testdisc::five_books()};
  // Borrowed: the machine owns the printer, and use_printer points this at the newest one.
  FaultPrinter* printer = nullptr;
  const char* answer_texts[8] = {"Yes", "No", "Yes", "No", "CD-ROM", "Diskette", "Yes", "No"};
  int16_t answers[4] = {0, 1, 0, 1};
  char comment_text[20][61];
  const char* comments[20];

  void SetUp() override {
    disc.open();
    settings_load_disc_settings();  // no SETTINGS.DAT: the publisher's own contact
    // Fields not filled below stay all spaces, which is how a blank one looks.
    std::memset(&Customer, ' ', sizeof Customer);
    fill(Customer.company, "Harbour Books Ltd");
    fill(Customer.address1, "12 Quay Street");
    fill(Customer.telephone, "01632 960 118");
    fill(Customer.contact, "Ann Lowry");
    for (int i = 0; i < 20; ++i) {
      std::memset(comment_text[i], ' ', 60);
      comment_text[i][60] = '\0';
      comments[i] = comment_text[i];
    }
    // Row 1 stays blank between two filled rows; the paper test looks for that blank comment line.
    fill(comment_text[0], "First comment line.");
    fill(comment_text[2], "Third comment line.");
    use_printer();
  }

  // Puts in a new printer with its counts at zero and no failure set. Set fail_at and the statuses
  // after this call, and copy taken before the next one, since the printer it belongs to is
  // replaced.
  void use_printer() {
    auto p = std::make_unique<FaultPrinter>();
    printer = p.get();
    static_cast<platform::HeadlessMachine&>(platform::machine()).set_printer(std::move(p));
  }

  // Holds the call rather than its output, so that the same report can be printed again on another
  // printer and compared byte for byte.
  struct Report {
    const char* name;
    std::function<PrinterStatus()> print;
  };
  // The order matters: other tests take the questionnaire as reports()[3]. Its lambda reads the
  // fixture's arrays through this, so it must not outlive the test.
  std::vector<Report> reports() {
    return {
        {"selection list",
         [] {
           SearchCriteria c;
           search_clear_criteria(&c);
           fill(c.title, "WINDOWS");
           static const BookNo books[] = {0, 1, 3};
           return print_selection_list(&c, books, 3);
         }},
        {"book details",
         [] {
           BookRecord book;
           db_read_book(0, &book);
           // 21 is the length of the text passed before it.
           return print_book_details(&book, "A book about windows.", 21);
         }},
        {"order form",
         [] {
           // The sums agree: 2 copies at 1250 make 2500, and 2500 + 995 is the total of 3495.
           const Order two_lines = {{{0, 2, 1250, 2500}, {2, 1, 995, 995}}, 2, 3495};
           return print_order_form(two_lines, "REF 7");
         }},
        {"questionnaire", [this] { return print_questionnaire(1, 1, answers, answer_texts, comments, 20); }},
    };
  }
};

// A first run on a good printer gives the whole report, and each failing run must match its
// beginning. The failure is put on the first, middle and last byte; with at = 0 nothing is taken,
// one byte is offered, and the printer is still told once that the report is over.
TEST_F(Printing, EachFailureEndsTheReportAtItsByteWithNothingMoreSent) {
  for (const Report& report : reports()) {
    use_printer();
    ASSERT_EQ(report.print(), PrinterStatus::OK) << report.name;
    const std::string whole = printer->taken;
    // More than 100 bytes also keeps the three failing positions apart.
    ASSERT_GT(whole.size(), 100u);
    EXPECT_EQ(whole.back(), '\f') << report.name << ": the form feed is the last byte";
    EXPECT_EQ(printer->ends, 1);
    for (const Failure& f : kFailures)
      for (long at : {0L, static_cast<long>(whole.size() / 2), static_cast<long>(whole.size() - 1)}) {
        use_printer();
        printer->fail_at = at;
        printer->fail_status = f.bios;
        EXPECT_EQ(report.print(), f.status) << report.name << " at byte " << at;
        EXPECT_EQ(printer->taken, whole.substr(0, static_cast<size_t>(at))) << report.name << " at byte " << at;
        EXPECT_EQ(printer->offered, at + 1) << report.name << ": bytes offered after the failure";
        EXPECT_EQ(printer->ends, 1) << report.name << ": the printer is told the report is over";
      }
  }
}

// Fails in the middle of the comments, on a blank one, where the report has only the indent to
// send.
TEST_F(Printing, PaperRunningOutInTheCommentsEndsTheReportThere) {
  ASSERT_EQ(reports()[3].print(), PrinterStatus::OK);
  const std::string whole = printer->taken;
  size_t second_comment = whole.find("\r\n    \r\n    Third comment line.");
  ASSERT_NE(second_comment, std::string::npos);
  // The match begins at the CR LF that ends the line before, so 2 more is the first space of the
  // indent. What was taken therefore ends with that CR LF.
  long at = static_cast<long>(second_comment + 2);  // the indent of comment line 1
  use_printer();
  printer->fail_at = at;
  printer->fail_status = kPrinterOutOfPaper | kPrinterSelected;
  EXPECT_EQ(reports()[3].print(), PrinterStatus::OUT_OF_PAPER);
  EXPECT_EQ(printer->taken, whole.substr(0, static_cast<size_t>(at)));
  EXPECT_EQ(printer->offered, at + 1);
}

TEST_F(Printing, TheEndOfTheReportIsThePrintoutsOutcome) {
  // A queue that refuses the finished job fails this printout, not the next one.
  for (const Failure& f : kFailures) {
    for (const Report& report : reports()) {
      use_printer();
      // No byte fails here, so the status can only come from end_report.
      printer->end_status = f.bios;
      EXPECT_EQ(report.print(), f.status) << report.name;
      EXPECT_EQ(printer->taken.back(), '\f') << report.name << ": the report was sent whole";
    }
  }
  // A report that failed on a byte keeps that byte's status.
  use_printer();
  // Both fail, with different statuses: the byte's NOT_SELECTED must win over the end's IO_ERROR.
  printer->fail_at = 10;
  printer->fail_status = kPrinterNotBusy;
  printer->end_status = kPrinterIoError | kPrinterSelected;
  EXPECT_EQ(reports()[3].print(), PrinterStatus::NOT_SELECTED);
}

// The empty line belongs to the address, not to the company or the numbers: a postcode alone is
// followed by one, a company with only a telephone has none. With all fields blank nothing is
// sent, and that is still OK.
TEST_F(Printing, TheCustomerBlockLeavesOutWhatIsBlank) {
  struct Case {
    const char* company;
    const char* address2;
    const char* postcode;
    const char* telephone;
    const char* fax;
    const char* printed;
  } cases[] = {
      {"Co", "", "", "0123", "", "Co\r\nTel: 0123\r\n"},  // no address: no empty line
      {"Co", "Line 2", "PC1", "", "0999", "Co\r\nLine 2\r\nPC1\r\n\r\nFax: 0999\r\n"},
      {"", "", "PC1", "", "", "PC1\r\n\r\n"},
      {"", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    // Also clears the address1 and contact that SetUp filled in, which would otherwise print or
    // count in these cases.
    std::memset(&Customer, ' ', sizeof Customer);
    fill(Customer.company, c.company);
    fill(Customer.address2, c.address2);
    fill(Customer.postcode, c.postcode);
    fill(Customer.telephone, c.telephone);
    fill(Customer.fax, c.fax);
    use_printer();
    EXPECT_EQ(print_customer_block(), PrinterStatus::OK);
    EXPECT_EQ(printer->taken, c.printed) << c.company << "/" << c.address2;
  }
}

// The years printed are those of the disc's year base (1900 + yy without one, as the
// golden printouts show), and the questionnaire goes to the disc's own contact.
TEST_F(Printing, ThePrintoutsShowTheDiscsYearsAndContact) {
  // With a base of 1930 the two years work differently: the book's 94 is added to it (1930 + 94 =
  // 2024), while the criteria's 05 comes out as 2005, the year ending in 05 among the hundred from
  // 1930. The contact line that just fits is 19 + 7 + 24 + 6 + 20 = 76 columns: indent, "F.A.O. ",
  // contact, ", Fax " and fax.
  struct Case {
    std::string settings;
    const char* date;
    const char* since;
    std::string fao;
  } const cases[] = {
      {"", "Mar 1994", "Since Year: 1905", "F.A.O. Customer Services, Fax 01632 960 411\r\n"},
      {"YEAR_BASE=1930\nCONTACT=Mrs J. Pryce\nFAX=01632 960 999\n", "Mar 2024", "Since Year: 2005",
       "F.A.O. Mrs J. Pryce, Fax 01632 960 999\r\n"},
      // The longest the settings allow would make 99 columns: the fax goes on a line of its own.
      {"CONTACT=" + std::string(47, 'C') + "\nFAX=" + std::string(20, '9') + "\n", "Mar 1994", "Since Year: 1905",
       "F.A.O. " + std::string(47, 'C') + "\r\n" + std::string(19, ' ') + "Fax " + std::string(20, '9') + "\r\n"},
      // 44 characters of contact and fax fill the 76 columns; one more does not fit.
      {"CONTACT=" + std::string(24, 'C') + "\nFAX=" + std::string(20, '9') + "\n", "Mar 1994", "Since Year: 1905",
       std::string(19, ' ') + "F.A.O. " + std::string(24, 'C') + ", Fax " + std::string(20, '9') + "\r\n"},
      {"CONTACT=" + std::string(25, 'C') + "\nFAX=" + std::string(20, '9') + "\n", "Mar 1994", "Since Year: 1905",
       "F.A.O. " + std::string(25, 'C') + "\r\n" + std::string(19, ' ') + "Fax " + std::string(20, '9') + "\r\n"},
  };
  BookRecord book;
  std::memset(&book, ' ', sizeof book);
  std::memcpy(book.month, "03", 2);
  for (const Case& c : cases) {
    // The cases after the 1930 one name no year base and expect 1994 again, so a parse must not
    // keep the base of the one before.
    ASSERT_EQ(settings_parse_disc_settings(c.settings.data(), c.settings.size(), &DiscSetup, nullptr, 0), 0);
    std::memcpy(book.year, "94", 2);
    EXPECT_EQ(book_publication_date(book), c.date);
    // A year of 00 prints as unknown under either base, though the month is there.
    std::memcpy(book.year, "00", 2);
    EXPECT_EQ(book_publication_date(book), "????");
    SearchCriteria criteria;
    search_clear_criteria(&criteria);
    fill(criteria.title, "WINDOWS");
    std::memcpy(criteria.since_year, "05", 2);
    const BookNo books[] = {0};
    use_printer();
    ASSERT_EQ(print_selection_list(&criteria, books, 1), PrinterStatus::OK);
    EXPECT_NE(printer->taken.find(c.since), std::string::npos) << printer->taken;
    // A printer of its own for the questionnaire, so that the search and the width check below see
    // this report alone.
    use_printer();
    ASSERT_EQ(reports()[3].print(), PrinterStatus::OK);
    EXPECT_NE(printer->taken.find(c.fao), std::string::npos) << printer->taken;
    std::istringstream lines(printer->taken);
    for (std::string line; std::getline(lines, line, '\n');)
      EXPECT_LE(line.size(), PRINT_LINE_WIDTH + 1u) << "past 76 columns: " << line;  // + the CR
  }
  // DiscSetup outlives the test, so the last case's contact and fax are taken out again.
  DiscSetup = {0, {}, YEAR_BASE_DEFAULT};
}

TEST_F(Printing, ABookOfTheListThatCannotBeReadIsFatal) {
  SearchCriteria c;
  search_clear_criteria(&c);
  fill(c.title, "WINDOWS");
  // Book 0 can be read, so it is the second entry of the list that fails.
  const BookNo books[] = {0, 5};  // the disc holds books 0 to 4
  EXPECT_FATAL(print_selection_list(&c, books, 2), 1023);
}

}  // namespace
