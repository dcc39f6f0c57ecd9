// The search criteria screen on the demo disc, run in the test's own process.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/app_globals.h"
#include "catalogue/catalogue_files.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "screens/watched_file.h"
#include "search/criteria.h"
#include "settings/settings.h"
#include "support/demo_disc.h"
#include "support/screen_runner.h"
#include "ui/keyboard.h"

namespace {

std::string text(const char* field, size_t n) { return {field, n}; }
std::string padded(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

// The keys of a CP437 text, one a character.
std::vector<int> typed(const std::string& s) {
  std::vector<int> keys;
  for (char c : s) keys.push_back(static_cast<unsigned char>(c));
  return keys;
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<int> tabs(int n) { return std::vector<int>(static_cast<size_t>(n), KEY_TAB); }

class SearchScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DEMO_DISC();
    runner = std::make_unique<testsupport::ScreenRunner>(demodisc::kDisc);
  }
  void TearDown() override { runner.reset(); }
  bool run(const std::vector<int>& keys) { return runner->run(screen_search, keys); }
  static std::string subject_code() { return text(Criteria.subject, 4); }
  static std::string subject_box() { return text(subject_name, sizeof subject_name); }
  // Index of the first subject whose name starts at or after the character.
  static int subject_from(char c) {
    for (int i = 0; i < Subjects.count; ++i)
      if (static_cast<unsigned char>(Subjects.names[i][0]) >= static_cast<unsigned char>(c)) return i;
    return Subjects.count - 1;
  }

  std::unique_ptr<testsupport::ScreenRunner> runner;
};

// What each field takes of the same typed text (upper-cased first), reached by Tab.
TEST_F(SearchScreen, EachFieldKeepsOnlyItsCharacters) {
  struct Case {
    int field;
    std::string keys;
    char* member;
    size_t width;
    std::string stored;
  };
  const std::string pound = "\x9c";
  const std::vector<Case> cases = {
      {0, "o'brien#-&.* 9", Criteria.author[0], 15, "O'BRIEN-&.* 9"},
      {1, "de la mare", Criteria.author[1], 15, "DE LA MARE"},
      {2, "smi*", Criteria.author[2], 15, "SMI*"},
      {3, "c++ for " + pound + "5 & #1", Criteria.title, 47, "C++ FOR " + pound + "5 & #1"},
      {4, "the x-series", Criteria.series, 47, "THE X-SERIES"},
      {6, "0-85312-02x", Criteria.isbn, 10, "08531202X"},
      {7, "a9x", Criteria.since_year, 2, "9 "},
  };
  for (const Case& c : cases) {
    search_clear_criteria(&Criteria);
    ASSERT_TRUE(run(tabs(c.field) + typed(c.keys) + std::vector<int>{KEY_ESC})) << c.keys;
    EXPECT_EQ(text(c.member, c.width), padded(c.stored, c.width)) << "field " << c.field;
    EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  }
  // The subject box takes no typing: a letter opens the list (Esc there changes nothing).
  search_clear_criteria(&Criteria);
  ASSERT_TRUE(run(tabs(5) + std::vector<int>{'q', KEY_ESC, KEY_ESC}));
  EXPECT_EQ(subject_box(), std::string(47, ' '));
  EXPECT_EQ(subject_code(), "    ");
}

TEST_F(SearchScreen, TabEnterAndShiftTabGoRoundTheEightFields) {
  // Enter and Tab move on, Since wraps round to Authors 1; Shift+Tab goes back from
  // Authors 1 to Since. The subject field is passed by Tab like any other.
  ASSERT_TRUE(
      run(std::vector<int>{KEY_ENTER} + tabs(6) +
          std::vector<int>{KEY_ENTER, 'a', KEY_SHIFT_TAB, '7', KEY_SHIFT_TAB, KEY_SHIFT_TAB, 'b', KEY_ESC, KEY_ESC}));
  EXPECT_EQ(text(Criteria.author[0], 15), padded("A", 15));
  EXPECT_EQ(text(Criteria.since_year, 2), "7 ");
  EXPECT_EQ(text(Criteria.isbn, 10), padded("", 10));
  EXPECT_EQ(subject_box(), std::string(47, ' '));  // 'b' opened the subject list; Esc left it
  EXPECT_EQ(text(Criteria.title, 47), padded("", 47));
}

TEST_F(SearchScreen, LetterOpensTheSubjectListAtItsInitial) {
  struct Case {
    int key;
    std::vector<int> in_list;
    int chosen;
  };
  const int m = subject_from('M');
  const std::vector<Case> cases = {
      {'m', {KEY_ENTER}, m},  // lower case leaves the field as upper case
      {'M', {KEY_DOWN, KEY_ENTER}, m + 1},
      {'Z', {KEY_ENTER}, Subjects.count - 1},      // nothing at Z or later: the last subject
      {'c', {'p', KEY_ENTER}, subject_from('P')},  // the list's own letter jump
  };
  for (const Case& c : cases) {
    search_clear_criteria(&Criteria);
    std::memset(subject_name, ' ', sizeof subject_name);
    ASSERT_TRUE(run(tabs(5) + std::vector<int>{c.key} + c.in_list + std::vector<int>{'1', KEY_ESC})) << c.key;
    EXPECT_EQ(subject_code(), text(Subjects.codes + 4 * c.chosen, 4)) << c.key;
    EXPECT_EQ(subject_box(), padded(Subjects.names[c.chosen], 47)) << c.key;
    EXPECT_EQ(text(Criteria.isbn, 10), padded("1", 10)) << "the cursor moves on to the ISBN";
  }
}

TEST_F(SearchScreen, FirstSubjectLeavesTheBoxBlankAndBackspaceClearsTheSubject) {
  ASSERT_EQ(subject_from(' '), 0);
  for (std::vector<int> pick : {std::vector<int>{'m', KEY_HOME, KEY_ENTER}, std::vector<int>{' ', KEY_ENTER}}) {
    std::memset(Criteria.subject, '?', 4);
    ASSERT_TRUE(run(tabs(5) + pick + std::vector<int>{KEY_ESC}));
    EXPECT_EQ(subject_box(), std::string(47, ' '));
    EXPECT_EQ(subject_code(), text(Subjects.codes, 4));  // entry 0's code
  }

  ASSERT_TRUE(run(tabs(5) + std::vector<int>{'m', KEY_ENTER, KEY_SHIFT_TAB, KEY_BACKSPACE, '5', KEY_ESC}));
  EXPECT_EQ(subject_box(), std::string(47, ' '));
  EXPECT_EQ(subject_code(), "    ");
  EXPECT_EQ(text(Criteria.isbn, 10), padded("5", 10));  // Backspace moved on to the ISBN
  ASSERT_TRUE(run(tabs(5) + std::vector<int>{'m', KEY_ENTER, KEY_SHIFT_TAB, KEY_DEL, KEY_ESC}));
  EXPECT_EQ(subject_code(), "    ");
}

TEST_F(SearchScreen, F8ClearsEveryBoxFromAnyFieldAndGoesBackToTheFirst) {
  for (int from : {0, 3, 5, 7}) {
    // Authors 1, title, a subject, ISBN and year filled in; the cursor ends in Since.
    std::vector<int> fill = typed("ada") + tabs(3) + typed("ml") + tabs(2) + std::vector<int>{'m', KEY_ENTER} +
                            typed("1") + std::vector<int>{KEY_TAB} + typed("90");
    // From Since, Tab to Authors 1 and on to the field F8 is pressed in.
    ASSERT_TRUE(run(fill + tabs(1 + from) + std::vector<int>{KEY_F8, 'z', KEY_ESC})) << from;
    SearchCriteria expected;
    search_clear_criteria(&expected);
    std::memcpy(expected.author[0], "Z", 1);
    EXPECT_EQ(std::memcmp(&Criteria, &expected, sizeof expected), 0) << from;
    EXPECT_EQ(subject_box(), std::string(47, ' '));
  }
}

TEST_F(SearchScreen, HelpComesBackToTheSameField) {
  ASSERT_TRUE(run(tabs(3) + std::vector<int>{KEY_F1, KEY_PGDN, KEY_ESC, 'w', KEY_ESC}));
  EXPECT_EQ(text(Criteria.title, 47), padded("W", 47));
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
}

// F2: a search that finds books leads to the list; one that fails shows its message
// (dismissed by any key) and puts the cursor in the field at fault, the criteria kept.
TEST_F(SearchScreen, FailedSearchesPutTheCursorOnTheFieldAtFault) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    char* cursor_field;
    size_t width;
    std::string after;  // the field at fault after the dismissing key and an '8'
  };
  const std::vector<Case> cases = {
      {"no book found", typed("zzzq") + std::vector<int>{KEY_TAB} + typed("hartley"), Criteria.author[0], 15, "8ZZQ"},
      {"nothing entered", {}, Criteria.author[0], 15, "8"},
      {"a year alone", std::vector<int>{KEY_SHIFT_TAB} + typed("92"), Criteria.author[0], 15, "8"},
      {"bad ISBN", tabs(6) + typed("12345"), Criteria.isbn, 10, "82345"},
      {"space in the ISBN", tabs(6) + typed("12345678 9"), Criteria.isbn, 10, "82345678 9"},
      {"bad year", typed("smith") + std::vector<int>{KEY_SHIFT_TAB} + typed(" 9"), Criteria.since_year, 2, "89"},
      {"bad ISBN and year", tabs(6) + typed("1x") + std::vector<int>{KEY_TAB} + typed(" 1"), Criteria.isbn, 10, "8X"},
  };
  for (const Case& c : cases) {
    search_clear_criteria(&Criteria);
    std::vector<int> keys = c.keys + std::vector<int>{KEY_F2, KEY_F5, '8', KEY_ESC};
    ASSERT_TRUE(run(keys)) << c.what;
    EXPECT_EQ(ScreenState, ScreenId::MainMenu) << c.what;
    EXPECT_EQ(text(c.cursor_field, c.width), padded(c.after, c.width)) << c.what;
    EXPECT_EQ(result_count, 0) << c.what;
  }
}

TEST_F(SearchScreen, SearchShowsItsBoxAndLeadsToTheList) {
  // The "Searching" box and the F2 mark are on the screen while the index is read.
  std::vector<uint8_t> at_read;
  {
    testsupport::WatchedFile surnames(SurnameIndexFile, [&](long, size_t) {
      if (!at_read.empty()) return;
      const uint8_t* p = platform::machine().display().pixels();
      at_read.assign(p, p + 640 * 480);
    });
    list_position_valid = 1;
    ASSERT_TRUE(run(typed("hartley") + std::vector<int>{KEY_F2}));
  }
  EXPECT_EQ(ScreenState, ScreenId::SelectionList);
  EXPECT_EQ(list_position_valid, 0);  // the list opens on its second book
  EXPECT_EQ(result_count, 5);
  ASSERT_NE(result_books, nullptr);
  for (uint16_t i = 0; i < result_count; ++i) {
    BookRecord book;
    db_read_book(result_books[i], &book);
    bool by_hartley = false;
    for (const auto& author : book.authors) by_hartley = by_hartley || text(author, 8) == "HARTLEY ";
    EXPECT_TRUE(by_hartley) << "book " << result_books[i];
  }
  ASSERT_FALSE(at_read.empty());
  auto px = [&](int x, int y) { return at_read[static_cast<size_t>(y * 640 + x)]; };
  EXPECT_EQ(px(295, 288), 5);   // the box's face
  EXPECT_EQ(px(421, 298), 0);   // its black edge
  EXPECT_EQ(px(281, 410), 15);  // the F2 mark
  EXPECT_EQ(px(117, 410), 12);  // no mark on Esc
}

TEST_F(SearchScreen, CriteriaSurviveTheListButNotTheMainMenu) {
  ScreenState = ScreenId::MainMenu;
  // Menu F2, a search, Esc in the list: the search form again, as it was left.
  int screens = runner->run_states(std::vector<int>{KEY_F2} + typed("hartley") + tabs(3) + typed("windows") +
                                   std::vector<int>{KEY_F2, KEY_ESC});
  EXPECT_EQ(screens, 3);  // menu, search, list; then the search form waits
  EXPECT_EQ(ScreenState, ScreenId::Search);
  EXPECT_GT(result_count, 1);
  EXPECT_EQ(text(Criteria.author[0], 15), padded("HARTLEY", 15));
  EXPECT_EQ(text(Criteria.title, 47), padded("WINDOWS", 47));
  // A subject chosen, then Esc, and F2 on the menu: a blank form.
  runner->run_states(tabs(5) + std::vector<int>{'m', KEY_ENTER, KEY_ESC, KEY_F2});
  EXPECT_EQ(ScreenState, ScreenId::Search);
  EXPECT_EQ(text(Criteria.author[0], 15), padded("", 15));
  EXPECT_EQ(text(Criteria.title, 47), padded("", 47));
  EXPECT_EQ(subject_box(), std::string(47, ' '));
  EXPECT_EQ(subject_code(), "    ");
}

}  // namespace
