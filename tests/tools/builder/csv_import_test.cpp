/*
 * Feeds CSV text held in strings to the reader and the importers and checks the books, subjects
 * and BuildReport that come out. csv_parse splits text into rows with their line numbers, and the
 * import functions turn such rows into records. A bad row costs only itself and is reported,
 * whereas a wrong header or a quote left open makes the import return false with report.error set.
 * choose_year_base is tested apart from them, on books filled in by hand.
 */
#include "csv_import.h"

#include <gtest/gtest.h>

#include "book_filter.h"
#include "csv_reader.h"

namespace {

const std::string HEADER =
    "isbn,title,authors,edition,cover,price_gbp,price_dem,price_usd,month,year,subject,pages,illustrations,series,"
    "level,synopsis\n";

TEST(CsvReader, QuotingFollowsRfc4180) {
  std::vector<CsvProblem> problems;
  // The byte order mark sits in a literal of its own because a hex escape takes in the hex digits
  // that follow it, and the letter a is one. The text has five lines: the quoted break uses up 2
  // and 3, the blank line is 4, so the final row is on 5.
  auto rows = csv_parse(
      "\xEF\xBB\xBF"
      "a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"two\nlines\",,x\n\nlast",
      problems);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"a", "b,c", "say \"hi\""}));
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"two\nlines", "", "x"}));
  EXPECT_EQ(rows[1].line, 2u);
  EXPECT_EQ(rows[2].fields, (std::vector<std::string>{""}));  // the blank line
  EXPECT_EQ(rows[3].line, 5u);
  EXPECT_TRUE(problems.empty());
}

TEST(CsvReader, QuotingFaultsAreReportedAndReadLeniently) {
  std::vector<CsvProblem> problems;
  // Three faults in order: a quote in the middle of a plain field, text after a closing quote, and
  // a quote still open at the end. The first two keep their characters and reading goes on; only
  // the third is fatal.
  auto rows = csv_parse("ab\"c,\"d\"e,f\n\"open", problems);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"ab\"c", "de", "f"}));
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"open"}));
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[2].line, 2u);
  EXPECT_TRUE(problems[2].fatal);  // the quote open at the end: nothing after it can be trusted
  EXPECT_FALSE(problems[0].fatal);
}

// A row of the catalogue CSV whose title is text.
std::string row(const std::string& isbn, const std::string& title) {
  // The subject is column 11 and the five commas after it complete the 16. The title goes in
  // without quoting, so a test can pass a lone quote and upset the rows that follow.
  return isbn + "," + title + ",A B.,,,,,,,,CPRG,,,,,\n";
}

TEST(CatalogueCsv, AQuoteLeftOpenToTheEndStopsTheImportWithItsLine) {
  std::string rows;
  for (int i = 0; i < 500; ++i) rows += row("0853120145", "Title " + std::to_string(i));
  const std::string catalogue = HEADER + row("0853120145", "Good") + row("0306406152", "\"Unclosed") + rows;
  const std::string goodbooks =
      "book_id,goodreads_book_id,best_book_id,work_id,books_count,isbn,isbn13,authors,"
      "original_publication_year,title\n1,1,1,1,1,439023483,,\"Suzanne Collins,2008,x\n" +
      std::string("2,2,2,2,2,439023483,,Someone,2008,y\n");
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
  BuildReport a, b;
  EXPECT_FALSE(import_catalogue_csv(catalogue, "books.csv", books, a));
  EXPECT_NE(a.error.find("books.csv line 3: a quoted field opened on this line is not closed"), std::string::npos)
      << a.error;
  EXPECT_FALSE(import_goodbooks_csv(goodbooks, "gb.csv", books, subjects, b));
  EXPECT_NE(b.error.find("gb.csv line 2:"), std::string::npos) << b.error;
  EXPECT_TRUE(books.empty());
}

// The rows are read one at a time, but the reader's own problems still come first, ahead
// of what any record says, wherever in the file they lie.
TEST(CatalogueCsv, QuotingFaultsAreReportedBeforeAnyRecordsWarnings) {
  const std::string text = HEADER + "0853120145,\"Two\nlines\",A B.,,,,,,,,CPRG,,,,,\n" + row("0853120145", "Fine") +
                           row("0306406152", "A 12\" floppy");
  std::vector<CatalogueBook> books;
  BuildReport report;
  std::vector<std::string> order;
  report.on_warning = [&](BuildWarning, const std::string& m) { order.push_back(m); };
  ASSERT_TRUE(import_catalogue_csv(text, "books.csv", books, report)) << report.error;
  ASSERT_EQ(books.size(), 3u);
  EXPECT_EQ(books[2].title, "A 12\" floppy");
  ASSERT_EQ(order.size(), 2u);
  EXPECT_NE(order[0].find("books.csv line 5: a quote inside an unquoted field"), std::string::npos) << order[0];
  EXPECT_NE(order[1].find("books.csv lines 2 to 3 are one record"), std::string::npos) << order[1];
}

TEST(CatalogueCsv, RowsMergedByAQuoteAreReportedWithTheLinesTheySpan) {
  // the quote opened on line 3 closes on line 5: three rows became one record of 16 fields
  const std::string text = HEADER + row("0853120145", "Good") + row("0306406152", "\"Opened") +
                           row("0306406152", "Inside") + row("0306406152", "Closed\"") + row("0853120145", "After") +
                           "0853120145,\"Two\nlines\",A B.,,,,,,,,CPRG,,,,,\n";
  std::vector<CatalogueBook> books;
  BuildReport report;
  ASSERT_TRUE(import_catalogue_csv(text, "books.csv", books, report)) << report.error;
  ASSERT_EQ(books.size(), 3u);
  EXPECT_EQ(books[1].source, "books.csv line 6");
  EXPECT_EQ(report.records_skipped, 1u);
  const auto& skipped = report.warnings[static_cast<int>(BuildWarning::SkippedRecord)];
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NE(skipped[0].find("books.csv lines 3 to 5"), std::string::npos) << skipped[0];
  // a line break without a row's commas is kept, and said
  EXPECT_EQ(books[2].title, "Two lines");
  const auto& other = report.warnings[static_cast<int>(BuildWarning::Other)];
  ASSERT_EQ(other.size(), 1u);
  EXPECT_NE(other[0].find("books.csv lines 7 to 8 are one record"), std::string::npos) << other[0];
}

TEST(YearWindow, YearsPastNextYearButOneDoNotChooseIt) {
  // The base is the first year of a 100-year window that ends at the latest year accepted: 2004 -
  // 99 = 1905. Years past this_year + 2 are passed over and reported one by one, so 2030 counts in
  // 2028 but not in 2026. In the third case 1994 - 99 would be 1895, and the base stays at 1900.
  struct Case {
    std::vector<std::string> years;
    long this_year;
    uint16_t base;
    std::size_t reported;
  } cases[] = {
      {{"1920", "1930", "2004", "2030", "2030", "2030"}, 2026, 1905, 3},  // slips in a 2004 list
      {{"1920", "1930", "2004", "2030"}, 2028, 1931, 0},                  // 2030 is next year but one
      {{"1920", "1994", "2031"}, 2026, 1900, 1},
      {{"1920", "2008"}, 2026, 1909, 0},
  };
  for (const auto& c : cases) {
    std::vector<CatalogueBook> books;
    for (const auto& y : c.years) {
      books.emplace_back();
      books.back().year = y;
      books.back().source = "books.csv line " + std::to_string(books.size() + 1);
    }
    BuildReport report;
    EXPECT_EQ(choose_year_base(books, c.this_year, report), c.base) << c.years.back();
    EXPECT_EQ(report.count(BuildWarning::Other), c.reported) << c.years.back();
    if (c.reported) {
      EXPECT_NE(report.warnings[static_cast<int>(BuildWarning::Other)][0].find("--year-base"), std::string::npos);
    }
  }
}

TEST(CatalogueCsv, RowsBecomeBooks) {
  std::string text =
      HEADER +
      "0-85312-014-5,\"Windows, Programming\",\"VAN DER BERG J.; O'BRIEN P.K.;SMITH J.R.\",2,PBK,27.95,"
      "79.00,44.95,3,1993,CPRG,684,140 listings,Velkenbrook Library,Professional,\"He said \"\"go\"\".\"\n"
      "978-0-306-40615-7,Caf\xC3\xA9 \xE2\x80\x93 Society,SMITH J.,,,,,,,,\"    \",,,,,\n";
  std::vector<CatalogueBook> books;
  BuildReport report;
  ASSERT_TRUE(import_catalogue_csv(text, "books.csv", books, report)) << report.error;
  ASSERT_EQ(books.size(), 2u);
  EXPECT_EQ(report.records_read, 2u);
  const auto& b = books[0];
  EXPECT_EQ(b.isbn, "0853120145");
  EXPECT_EQ(b.title, "Windows, Programming");
  EXPECT_EQ(b.authors, (std::vector<std::string>{"VAN DER BERG J.", "O'BRIEN P.K.", "SMITH J.R."}));
  EXPECT_EQ(b.edition, "2");
  EXPECT_EQ(b.price_usd, "44.95");
  EXPECT_EQ(b.year, "1993");
  EXPECT_EQ(b.subject, "CPRG");
  EXPECT_EQ(b.synopsis, "He said \"go\".");
  EXPECT_EQ(b.source, "books.csv line 2");
  // The 978 prefix and the old check digit go, and a new one is worked out: the weights 10 down to
  // 2 over 030640615 sum to 130, and 130 + 2 is a multiple of 11.
  EXPECT_EQ(books[1].isbn, "0306406152");
  // Text becomes single DOS code page bytes: the two UTF-8 bytes of the accented e turn into 0x82,
  // and the en dash into a plain hyphen.
  EXPECT_EQ(books[1].title, "Caf\x82 - Society");
  // Four blanks are a valid subject code, so this field must not be trimmed to nothing.
  EXPECT_EQ(books[1].subject, "    ");
  EXPECT_EQ(report.warning_total(), 0u);
}

TEST(CatalogueCsv, BadRowsAreSkippedAndCounted) {
  std::string text = HEADER +
                     "0853120145,Good,A B.,,,,,,,,CPRG,,,,,\n"
                     "0853120146,Bad check,A B.,,,,,,,,CPRG,,,,,\n"  // kept, reported
                     "9791030705065,No ISBN-10,A B.,,,,,,,,CPRG,,,,,\n"
                     ",No ISBN,A B.,,,,,,,,CPRG,,,,,\n"
                     "0853120145,Too few fields\n"
                     "\n";
  std::vector<CatalogueBook> books;
  BuildReport report;
  ASSERT_TRUE(import_catalogue_csv(text, "books.csv", books, report));
  // The blank last line is not counted as a record. Of the five others, the wrong check digit is
  // kept with a warning, while a 979 number has no ISBN-10 form and its row is skipped, like those
  // with no ISBN or too few fields.
  EXPECT_EQ(report.records_read, 5u);
  EXPECT_EQ(books.size(), 2u);
  EXPECT_EQ(report.records_skipped, 3u);
  EXPECT_EQ(report.count(BuildWarning::SkippedRecord), 3u);
  EXPECT_EQ(report.count(BuildWarning::CheckDigit), 1u);
  EXPECT_NE(report.warnings[static_cast<int>(BuildWarning::SkippedRecord)][2].find("line 6"), std::string::npos);
}

TEST(CatalogueCsv, AWrongHeaderStopsTheImport) {
  std::vector<CatalogueBook> books;
  BuildReport report;
  EXPECT_FALSE(import_catalogue_csv("isbn,title\n0853120145,x\n", "books.csv", books, report));
  EXPECT_NE(report.error.find("not the 16 columns"), std::string::npos);
  EXPECT_FALSE(import_catalogue_csv("", "books.csv", books, report));
}

TEST(SubjectsCsv, CodesAreFourCharacters) {
  std::vector<CatalogueSubject> subjects;
  BuildReport report;
  ASSERT_TRUE(import_subjects_csv("code,name\n\"    \",(Any subject)\nCPRG,Programming\nTOOLONG,Bad\nAB,Bad\n",
                                  "subjects.csv", subjects, report));
  // The codes of seven and two characters are dropped with a warning each, and the import still
  // succeeds.
  ASSERT_EQ(subjects.size(), 2u);
  EXPECT_EQ(subjects[0].code, "    ");
  EXPECT_EQ(subjects[1].name, "Programming");
  EXPECT_EQ(report.count(BuildWarning::Other), 2u);
  EXPECT_FALSE(import_subjects_csv("id,label\n", "subjects.csv", subjects, report));
}

const std::string GOODBOOKS_HEADER =
    "book_id,goodreads_book_id,best_book_id,work_id,books_count,isbn,isbn13,authors,original_publication_year,"
    "original_title,title,language_code\n";

TEST(GoodbooksCsv, IsRecognisedAndItsTrapsAreHandled) {
  std::string text = GOODBOOKS_HEADER +
                     "1,1,1,1,1,439023483,9.78043902348e+12,Suzanne Collins,2008.0,The Hunger Games,"
                     "\"The Hunger Games (The Hunger Games, #1)\",eng\n"
                     "2,3,3,3,3,439554934,9.78043955493e+12,\"J.K. Rowling, Mary GrandPr\xC3\xA9\",1997.0,x,"
                     "\"Harry Potter and the Sorcerer's Stone (Harry Potter, #1)\",eng\n"
                     "3,4,4,4,4,,9.78e+12,Homer,-720.0,x,The Iliad,eng\n"
                     "4,5,5,5,5,0812971061,,\"Kurt Vonnegut Jr., Jr.\",,x,Slaughterhouse-Five (Annotated),eng\n";
  EXPECT_TRUE(is_goodbooks_csv(text));
  EXPECT_FALSE(is_goodbooks_csv(HEADER));
  std::vector<CatalogueBook> books;
  std::vector<CatalogueSubject> subjects;
  BuildReport report;
  ASSERT_TRUE(import_goodbooks_csv(text, "books.csv", books, subjects, report)) << report.error;
  EXPECT_EQ(report.records_read, 4u);
  EXPECT_EQ(report.records_skipped, 1u);  // no isbn; the isbn13 float is not used
  ASSERT_EQ(books.size(), 3u);
  // The feed's number has only nine digits, 439023483, and a zero in front restores the ten.
  EXPECT_EQ(books[0].isbn, "0439023483");
  EXPECT_EQ(books[0].title, "The Hunger Games");
  // The closing bracket with a comma and #1 is taken off the title and gives the series.
  // (Annotated) has no number, so it remains part of the last book's title.
  EXPECT_EQ(books[0].series, "The Hunger Games");
  EXPECT_EQ(books[0].authors, (std::vector<std::string>{"COLLINS S."}));
  EXPECT_EQ(books[0].year, "2008");
  EXPECT_EQ(books[0].subject, GOODBOOKS_SUBJECT_CODE);
  EXPECT_EQ(books[1].authors, (std::vector<std::string>{"ROWLING J.K.", "GRANDPR\x90 M."}));
  EXPECT_EQ(books[1].series, "Harry Potter");
  EXPECT_EQ(books[2].title, "Slaughterhouse-Five (Annotated)");
  EXPECT_EQ(books[2].series, "");
  // The comma splits off a lone Jr., which does not become an author, and the Jr. after Vonnegut
  // is not taken for the surname.
  EXPECT_EQ(books[2].authors, (std::vector<std::string>{"VONNEGUT K."}));
  // The number is 0812971061: its weighted sum without the last digit is 199, which needs 10,
  // written X, to reach 209 = 19 * 11. The book is kept all the same.
  EXPECT_EQ(report.count(BuildWarning::CheckDigit), 1u);
  EXPECT_EQ(report.count(BuildWarning::NoYear), 1u);  // the missing year; the writer judges the others
  EXPECT_EQ(report.count(BuildWarning::YearOutOfRange), 0u);
  ASSERT_EQ(subjects.size(), 1u);
  EXPECT_EQ(subjects[0].code, std::string(GOODBOOKS_SUBJECT_CODE));
}

}  // namespace
