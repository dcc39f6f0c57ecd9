/*
 * Loads small help texts and reads them back through the shared Help tables: page count, titles,
 * body lines and bytes of pool used. A page is an id line, a title line and body lines up to a
 * $$$$ line or the end of the text. The limits are tested from both sides, with loads that just
 * fit and loads a single step larger that must end in a numbered fatal error.
 */
#include <string>

#include "support/fatal_report.h"
#include "text/help_test_support.h"

namespace {

std::string title_of(const char* id) {
  const char* t = nullptr;
  help_page_title(id, &t);
  return t ? t : "<none>";
}

// first indexes the line table that the pages share. With a count of 0 the loop reads nothing,
// whatever first holds.
std::vector<std::string> body_of(const char* id) {
  int16_t first = 0, count = 0;
  help_page_lines(id, &first, &count);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(Help.body_lines[first + i]);
  return out;
}

TEST_F(HelpTest, PagesWithTitlesAndBodies) {
  load_help(
      "1000\r\nMain Menu\r\nline one\r\n#C300\r\n$$$$ rest ignored\r\n"
      "1001\nEmpty Order\n$$$$\n"
      "abcd\nLetters\nlast page, no end mark");
  EXPECT_EQ(Help.page_count, 3);
  EXPECT_EQ(title_of("1000"), "Main Menu");
  EXPECT_EQ(body_of("1000"), (std::vector<std::string>{"line one", "#C300"}));
  EXPECT_EQ(title_of("1001"), "Empty Order");
  EXPECT_TRUE(body_of("1001").empty());
  EXPECT_EQ(title_of("ABCD"), "Letters");  // ids compare without letter case
  EXPECT_EQ(body_of("abcd"), std::vector<std::string>{"last page, no end mark"});
  EXPECT_EQ(title_of("9999"), "<none>");
  int16_t first = 0, count = 0;
  help_page_lines("9999", &first, &count);
  EXPECT_EQ(first, -1);
}

TEST_F(HelpTest, IdLineAtTheEndAddsNoPage) {
  load_help("1000\nTitle\n$$$$\n2000\n");
  EXPECT_EQ(Help.page_count, 1);
  EXPECT_EQ(title_of("2000"), "<none>");
}

// Pages numbered from 1000, each with `lines` body lines.
std::string pages(int count, int lines = 0, const std::string& body = "x") {
  std::string s;
  for (int p = 0; p < count; ++p) {
    s += std::to_string(1000 + p) + "\nT\n";
    for (int l = 0; l < lines; ++l) s += body + "\n";
    s += "$$$$\n";
  }
  return s;
}

TEST_F(HelpTest, LimitsHoldUpToTheirSize) {
  load_help(pages(150));
  EXPECT_EQ(Help.page_count, 150);
  load_help(pages(100, 15));
  EXPECT_EQ(Help.body_line_total, 1500);
  // 30000 bytes exactly: "1000\0T\0" is 7 bytes, each body line 200 + 1.
  std::string s = "1000\nT\n";
  for (int i = 0; i < 149; ++i) s += std::string(200, 'b') + "\n";
  // 7 + 149 * 201 is 29956, so 43 characters and their end byte make up the 30000.
  s += std::string(30000 - 7 - 149 * 201 - 1, 'c') + "\n";
  load_help(s);
  EXPECT_EQ(Help.pool_used, 30000);
}

TEST_F(HelpTest, LimitsAreFatalOneBeyond) {
  EXPECT_FATAL(help_load_text("NONE.TXT"), 1091);
  disc.write("PAGES.TXT", pages(151));
  EXPECT_FATAL(help_load_text("PAGES.TXT"), 1093);
  disc.write("LINES.TXT", pages(100, 15) + "2000\nT\nx\n");
  EXPECT_FATAL(help_load_text("LINES.TXT"), 1094);
  std::string s = "1000\nT\n";
  for (int i = 0; i < 149; ++i) s += std::string(200, 'b') + "\n";
  s += std::string(30000 - 7 - 149 * 201, 'c') + "\n";  // one byte too many
  disc.write("POOL.TXT", s);
  EXPECT_FATAL(help_load_text("POOL.TXT"), 1092);
}

TEST_F(HelpTest, MissingPageIsFatalWithItsId) {
  load_help(pages(1));
  // The statement runs in a child process, so the fatal exit ends only that child, and its stderr
  // is matched against the pattern.
  EXPECT_EXIT(
      {
        testsupport::report_fatal_on_stderr();
        help_draw_heading("4711");
      },
      ::testing::ExitedWithCode(1), "fatal 1095\n  Page id is \\[4711\\]\n");
}

}  // namespace
