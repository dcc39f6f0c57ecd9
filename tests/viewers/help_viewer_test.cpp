#include <string>

#include "text/help_test_support.h"
#include "ui/furniture.h"
#include "ui/keyboard.h"
#include "viewers/page_viewer.h"

namespace {

const Panel kPanel = {{112, 85, 597, 475}, "Help", 12};
// Inner area 132,125 - 577,445; page text from 142,135, one 20-row line each.
constexpr int kTextX = 142, kTextY = 135, kLine = 20;

// Pages 9000..9003 (9004 missing, 9005 there but not part of the run); page k holds
// k + 1 lines.
std::string run_of_four() {
  std::string s;
  for (int k = 0; k < 4; ++k) {
    s += std::to_string(9000 + k) + "\nHelp\n";
    for (int l = 0; l <= k; ++l) s += "X\n";
    s += "$$$$\n";
  }
  return s + "9005\nStray\nX\nX\nX\nX\nX\nX\n$$$$\n8000\nAlone\nX\n$$$$\n";
}

class ViewerTest : public HelpTest {
 protected:
  // Lines of text shown in the viewer's frame.
  int lines_shown() {
    int n = 0;
    while (px(kTextX, kTextY + n * kLine) == 0) ++n;
    return n;
  }
  // The page line at 132,448 says "Page <page> of <pages>": its ink ends where the text
  // of that width would.
  bool page_line_says(const std::string& text) {
    int ink_end = 0;
    for (int x = 132; x <= 252; ++x)  // the page line's own background
      if (px(x, 455) == 15) ink_end = x;
    return ink_end == 132 + testsupport::test_text_width(text) - 1;
  }
  // Between the page number and "Esc to exit".
  bool paging_hint_shown() { return row(260, 455, 240).find('F') != std::string::npos; }
};

TEST_F(ViewerTest, PageUpOnTheFirstAndPageDownOnTheLastDoNothing) {
  load_help(run_of_four());
  keys_on_demand({KEY_PGUP, KEY_PGDN, KEY_ESC});
  help_view_pages(kPanel, "9000", "9000");
  EXPECT_EQ(lines_shown(), 2);  // PgUp stayed on page 1, PgDn went to page 2
  EXPECT_TRUE(page_line_says("Page 2 of 4"));
  EXPECT_FALSE(page_line_says("Page 2 of 5"));

  keys_on_demand({KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_ESC});
  help_view_pages(kPanel, "9000", "9000");
  EXPECT_EQ(lines_shown(), 4);  // the run ends at 9003: 9005 is never reached
  EXPECT_TRUE(paging_hint_shown());

  keys_on_demand({KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGUP, 'x', KEY_F1, KEY_ESC});
  help_view_pages(kPanel, "9000", "9000");
  EXPECT_EQ(lines_shown(), 3);
}

TEST_F(ViewerTest, StartsAtTheStartingPage) {
  load_help(run_of_four());
  keys_on_demand({KEY_ESC});
  help_view_pages(kPanel, "9000", "9002");
  EXPECT_EQ(lines_shown(), 3);
}

TEST_F(ViewerTest, OnePageRunHasNoPagingHint) {
  load_help(run_of_four());
  keys_on_demand({KEY_PGDN, KEY_ESC});
  help_view_pages(kPanel, "8000", "8000");
  EXPECT_EQ(lines_shown(), 1);
  EXPECT_TRUE(page_line_says("Page 1 of 1"));
  EXPECT_FALSE(paging_hint_shown());
  EXPECT_EQ(px(560, 455), 15);  // "Esc to exit" is there
}

TEST_F(ViewerTest, KeysTypedBeforeTheViewerAreDiscarded) {
  load_help(run_of_four());
  keys({KEY_PGDN, KEY_PGDN});  // typed ahead: flushed before the first read
  keys_on_demand({KEY_ESC});
  help_view_pages(kPanel, "9000", "9000");
  EXPECT_EQ(lines_shown(), 1);
}

// 45 one-word lines at 15 a page make 3 pages; a 46th makes a fourth with one line.
std::string words(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(60, 'w') + " ";
  return s;
}

TEST_F(ViewerTest, LongTextPagesByFifteenLines) {
  const Panel synopsis = {{112, 85, 597, 475}, "Synopsis", 12};
  std::string text = words(45);
  keys_on_demand({KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_ESC});
  EXPECT_EQ(help_view_text(synopsis, text.c_str(), static_cast<int16_t>(text.size())), 0);
  EXPECT_EQ(lines_shown(), 15);
  EXPECT_TRUE(page_line_says("Page 3 of 3"));

  text = words(46);
  keys_on_demand({KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_PGDN, KEY_ESC});
  help_view_text(synopsis, text.c_str(), static_cast<int16_t>(text.size()));
  EXPECT_EQ(lines_shown(), 1);

  text = words(3);
  keys_on_demand({KEY_ESC});
  help_view_text(synopsis, text.c_str(), static_cast<int16_t>(text.size()));
  EXPECT_EQ(lines_shown(), 3);
  EXPECT_FALSE(paging_hint_shown());

  // An empty text wraps to no line and so to no page.
  keys_on_demand({KEY_PGDN, KEY_ESC});
  help_view_text(synopsis, "", 0);
  EXPECT_EQ(lines_shown(), 0);
  EXPECT_TRUE(page_line_says("Page 1 of 0"));
  EXPECT_FALSE(paging_hint_shown());
}

}  // namespace
