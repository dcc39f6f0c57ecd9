// The demo disc's catalogue, subjects and literal table, as the build made them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "catalogue/book_record.h"
#include "support/demo_disc.h"
#include "settings/settings.h"
#include "support/temp_dir.h"
#include "literals/literal_table.h"

namespace fs = std::filesystem;

namespace {

std::string field(const char* data, size_t width) {
  std::string s(data, width);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

long number(const char* data, size_t width) {
  std::string s = field(data, width);
  size_t start = s.find_first_not_of(' ');
  return start == std::string::npos ? 0 : std::stol(s.substr(start));
}

bool isbn10_valid(const std::string& isbn) {
  if (isbn.size() != 10) return false;
  int sum = 0;
  for (int i = 0; i < 10; ++i) {
    char c = isbn[static_cast<size_t>(i)];
    int v = (i == 9 && c == 'X') ? 10 : c - '0';
    if (v < 0 || v > 10 || (v == 10 && i != 9)) return false;
    sum += (10 - i) * v;
  }
  return sum % 11 == 0;
}

std::vector<BookRecord> read_books() {
  std::string bytes = testsupport::read_file(demodisc::kDisc / "BOOK.DAT");
  std::vector<BookRecord> books(bytes.size() / sizeof(BookRecord));
  std::memcpy(books.data(), bytes.data(), books.size() * sizeof(BookRecord));
  return books;
}

TEST(DemoDisc, TheCheckToolFindsNoFault) {
  SKIP_WITHOUT_DEMO_DISC();
  const fs::path tool = fs::path(SHELFDEX_BINARY_DIR) / "tools" / "shelfdex-disc";
  ASSERT_TRUE(fs::exists(tool)) << tool;
  std::string command = tool.string() + " check " + demodisc::kDisc.string() + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  if (output.find("not available") != std::string::npos) GTEST_SKIP() << output;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("no faults"), std::string::npos) << output;
}

TEST(DemoDisc, HoldsEveryLiteralTheProgramAsksFor) {
  SKIP_WITHOUT_DEMO_DISC();
  // The fatal errors of the program, then the texts of the print result box.
  const int16_t numbers[] = {1000, 1010, 1011, 1021, 1022, 1023, 1031, 1032, 1033, 1041, 1042, 1043, 1051,
                             1052, 1053, 1061, 1062, 1063, 1071, 1072, 1073, 1081, 1091, 1092, 1093, 1094,
                             1095, 1101, 1111, 1201, 1202, 1203, 1500, 2000, 5000, 5001, 5002};
  for (LiteralLoading loading : {LiteralLoading::IN_MEMORY, LiteralLoading::ON_DEMAND}) {
    LiteralTable table{};
    ASSERT_EQ(lit_open((demodisc::kDisc / "LITERALS.LIT").c_str(), &table, loading), LIT_OK);
    for (int16_t n : numbers) {
      std::string text = lit_get(n, 1, &table);
      EXPECT_NE(text, LIT_NOT_FOUND) << n;
      EXPECT_NE(text, LIT_SEEK_FAILED) << n;
      EXPECT_FALSE(text.empty()) << n;
      // The report prints it after two spaces on an 80-column text screen.
      EXPECT_LE(text.size() + 2, 80u) << n << ": " << text;
    }
    lit_close(&table);
  }
}

TEST(DemoDisc, CatalogueHoldsTheDemoListWithinItsFields) {
  SKIP_WITHOUT_DEMO_DISC();
  const uintmax_t book_bytes = fs::file_size(demodisc::kDisc / "BOOK.DAT");
  const uintmax_t synopsis_bytes = fs::file_size(demodisc::kDisc / "SYNOPSIS.DAT");
  EXPECT_EQ(book_bytes % sizeof(BookRecord), 0u);
  std::vector<BookRecord> books = read_books();
  EXPECT_GE(books.size(), 300u);

  // The book details screen's synopsis buffer holds at least 4993 bytes.
  constexpr long kSynopsisBuffer = 4993;
  std::set<std::string> isbns;
  long longest = 0;
  int several_authors = 0, no_price = 0, no_year = 0, no_synopsis = 0;
  for (size_t i = 0; i < books.size(); ++i) {
    const BookRecord& b = books[i];
    SCOPED_TRACE("book " + std::to_string(i) + " " + field(b.title, sizeof b.title));
    std::string isbn(b.isbn, sizeof b.isbn);
    EXPECT_TRUE(isbn10_valid(isbn)) << isbn;
    EXPECT_TRUE(isbns.insert(isbn).second) << "ISBN twice: " << isbn;
    EXPECT_FALSE(field(b.title, sizeof b.title).empty());
    EXPECT_FALSE(field(b.authors[0], BOOK_AUTHOR_WIDTH).empty());
    several_authors += !field(b.authors[1], BOOK_AUTHOR_WIDTH).empty();
    long year = number(b.year, sizeof b.year);
    EXPECT_TRUE(year == 0 || (year >= 85 && year <= 94)) << year;
    no_year += year == 0;
    no_price += std::stod(field(b.price_gbp, sizeof b.price_gbp) + "0") == 0;
    long offset = number(b.synopsis_offset, sizeof b.synopsis_offset);
    long length = number(b.synopsis_length, sizeof b.synopsis_length);
    EXPECT_TRUE(length == 0 || length > 2) << "a synopsis ends with its line end";
    no_synopsis += length == 0;
    EXPECT_LE(length, kSynopsisBuffer);
    EXPECT_LE(static_cast<uintmax_t>(offset + length), synopsis_bytes);
    longest = std::max(longest, length);
  }
  EXPECT_GE(several_authors, 100);
  // The screens' "POA", missing-year and no-synopsis paths have books to show them.
  EXPECT_GT(no_price, 0);
  EXPECT_GT(no_synopsis, 0);
  EXPECT_GT(no_year, 0);
  // Some synopses fill several pages of the synopsis viewer.
  EXPECT_GT(longest, 4000);
}

TEST(DemoDisc, SubjectsOpenWithTheNoSubjectChoice) {
  SKIP_WITHOUT_DEMO_DISC();
  {
    testsupport::ScopedCwd in_disc(demodisc::kDisc);
    settings_load_subjects();
  }
  ASSERT_GE(Subjects.count, 20);
  ASSERT_LE(Subjects.count, 40);
  // The search screen takes the first subject by name as "no subject": its code is blank.
  EXPECT_EQ(std::string(Subjects.codes, 4), "    ");
  std::set<std::string> codes;
  for (int i = 1; i < Subjects.count; ++i) {
    std::string code(Subjects.codes + 4 * i, 4);
    EXPECT_NE(code, "    ") << Subjects.names[i];
    EXPECT_TRUE(codes.insert(code).second) << "code twice: " << code;
    EXPECT_LT(std::strcmp(Subjects.names[0], Subjects.names[i]), 0) << Subjects.names[i];
  }
  std::set<std::string> used;
  for (const BookRecord& b : read_books()) used.insert(std::string(b.subject, 4));
  for (const std::string& code : used) EXPECT_TRUE(codes.count(code)) << "no subject named " << code;
  EXPECT_EQ(used.size(), codes.size()) << "a subject of the list finds no book";
}

TEST(DemoDisc, CurrencyIsPounds) {
  SKIP_WITHOUT_DEMO_DISC();
  {
    testsupport::ScopedCwd in_disc(demodisc::kDisc);
    settings_load_params();
  }
  EXPECT_EQ(CurrencySetting, 0);
  EXPECT_EQ(CurrencySymbol[0], '\x9C');
}

}  // namespace
