#include "csv_import.h"

#include <gtest/gtest.h>

#include "csv_reader.h"

namespace {

const std::string HEADER =
    "isbn,title,authors,edition,cover,price_gbp,price_dem,price_usd,month,year,subject,pages,illustrations,series,"
    "level,synopsis\n";

TEST(CsvReader, QuotingFollowsRfc4180) {
  std::vector<CsvProblem> problems;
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
  auto rows = csv_parse("ab\"c,\"d\"e,f\n\"open", problems);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"ab\"c", "de", "f"}));
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"open"}));
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[2].line, 2u);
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
  EXPECT_EQ(books[1].isbn, "0306406152");
  EXPECT_EQ(books[1].title, "Caf\x82 - Society");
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
  EXPECT_EQ(books[0].isbn, "0439023483");
  EXPECT_EQ(books[0].title, "The Hunger Games");
  EXPECT_EQ(books[0].series, "The Hunger Games");
  EXPECT_EQ(books[0].authors, (std::vector<std::string>{"COLLINS S."}));
  EXPECT_EQ(books[0].year, "2008");
  EXPECT_EQ(books[0].subject, GOODBOOKS_SUBJECT_CODE);
  EXPECT_EQ(books[1].authors, (std::vector<std::string>{"ROWLING J.K.", "GRANDPR\x90 M."}));
  EXPECT_EQ(books[1].series, "Harry Potter");
  EXPECT_EQ(books[2].title, "Slaughterhouse-Five (Annotated)");
  EXPECT_EQ(books[2].series, "");
  EXPECT_EQ(books[2].authors, (std::vector<std::string>{"VONNEGUT K."}));
  EXPECT_EQ(report.count(BuildWarning::CheckDigit), 1u);
  EXPECT_EQ(report.count(BuildWarning::NoYear), 1u);  // the missing year; the writer judges the others
  EXPECT_EQ(report.count(BuildWarning::YearOutOfRange), 0u);
  ASSERT_EQ(subjects.size(), 1u);
  EXPECT_EQ(subjects[0].code, std::string(GOODBOOKS_SUBJECT_CODE));
}

}  // namespace
