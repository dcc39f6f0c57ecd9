// The selection list on the demo disc, run in the test's own process, with a result list
// put in place by the test and the book file read through a stream that logs each read.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "base/app_globals.h"
#include "catalogue/book_years.h"
#include "catalogue/catalogue_files.h"
#include "screens/screen_state.h"
#include "screens/screens.h"
#include "screens/watched_file.h"
#include "support/demo_disc.h"
#include "support/screen_runner.h"
#include "ui/keyboard.h"

namespace {

// Logs the record number of every read of the book file and the bytes read.
class CountedBookFile {
 public:
  std::vector<BookNo> records;  // one entry per read that started at a record's first byte
  size_t bytes = 0;

 private:
  testsupport::WatchedFile watch_{BookFile, [this](long position, size_t got) {
                                    if (position % static_cast<long>(BOOK_RECORD_SIZE) == 0)
                                      records.push_back(
                                          static_cast<BookNo>(position / static_cast<long>(BOOK_RECORD_SIZE)));
                                    bytes += got;
                                  }};
};

// Ten books of the demo disc, in an order of their own, so that a read names the entry.
std::vector<BookNo> ten_books = {40, 3, 17, 250, 8, 121, 77, 2, 300, 64};

class SelectionList : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DEMO_DISC();
    runner = std::make_unique<testsupport::ScreenRunner>(demodisc::kDisc);
    // The program reads the years ahead at its first wait for a key; done before the
    // count starts, what is counted is the screen's own reads.
    ASSERT_TRUE(db_read_years_ahead());
    counted = std::make_unique<CountedBookFile>();
  }
  void TearDown() override {
    counted.reset();
    runner.reset();
  }
  void use_list(std::vector<BookNo>& books) {
    result_books = books.data();
    result_count = static_cast<uint16_t>(books.size());
  }
  // The entries the reads of keys [from, to) named, as list indexes of ten_books.
  std::vector<BookNo> reads_between(const std::vector<size_t>& marks, size_t from, size_t to) const {
    return {counted->records.begin() + static_cast<long>(marks[from]),
            counted->records.begin() + static_cast<long>(marks[to])};
  }
  // Keeps the number of reads made so far as the screen waits for each key.
  void mark_reads_before_each_key() {
    marks.clear();
    runner->keys().before_key = [this](size_t) { marks.push_back(counted->records.size()); };
  }
  static std::vector<uint8_t> screen() {
    const uint8_t* p = platform::machine().display().pixels();
    return {p, p + 640 * 480};
  }
  // Pixels of a row's interior that are not its background: the row shows a book.
  static int ink_in_row(int row) {
    int y1 = 179 + 57 * row, ink = 0;
    uint8_t background = row == 1 ? 4 : 10;
    for (int y = y1 + 2; y <= y1 + 54; ++y)
      for (int x = 126; x <= 579; ++x) ink += testsupport::ScreenRunner::pixel(x, y) != background;
    return ink;
  }

  std::unique_ptr<testsupport::ScreenRunner> runner;
  std::unique_ptr<CountedBookFile> counted;
  std::vector<size_t> marks;
};

TEST_F(SelectionList, NewListOpensOnTheSecondBookWithTheFirstAbove) {
  use_list(ten_books);
  list_position_valid = 0;
  list_position = 7;  // stale: not used
  ASSERT_TRUE(runner->run(screen_selection_list, {KEY_ENTER}));
  EXPECT_EQ(ScreenState, ScreenId::BookDetails);
  EXPECT_EQ(list_position, 1);
  EXPECT_EQ(list_position_valid, 1);
  EXPECT_EQ(counted->records, (std::vector<BookNo>{40, 3, 17}));
  EXPECT_EQ(counted->bytes, 3 * BOOK_RECORD_SIZE);
  EXPECT_GT(ink_in_row(0), 0);
  EXPECT_GT(ink_in_row(1), 0);
  EXPECT_GT(ink_in_row(2), 0);
}

TEST_F(SelectionList, ReopensOnTheBookTheDetailsLeft) {
  use_list(ten_books);
  list_position_valid = 1;
  list_position = 7;
  ASSERT_TRUE(runner->run(screen_selection_list, {KEY_ENTER}));
  EXPECT_EQ(list_position, 7);
  EXPECT_EQ(counted->records, (std::vector<BookNo>{77, 2, 300}));

  list_position = 0;  // the first book: nothing above it
  counted->records.clear();
  ASSERT_TRUE(runner->run(screen_selection_list, {KEY_ENTER}));
  EXPECT_EQ(list_position, 0);
  EXPECT_EQ(counted->records, (std::vector<BookNo>{40, 3, 17}));
  EXPECT_EQ(ink_in_row(0), 0);
  EXPECT_GT(ink_in_row(2), 0);

  list_position = 9;  // the last: nothing below
  counted->records.clear();
  ASSERT_TRUE(runner->run(screen_selection_list, {KEY_ENTER}));
  EXPECT_EQ(counted->records, (std::vector<BookNo>{300, 64}));
  EXPECT_GT(ink_in_row(0), 0);
  EXPECT_EQ(ink_in_row(2), 0);
}

// Each move key from a starting book: the book selected after it, and the records the
// move read (list indexes). A move by one row reads the one entry that came into view;
// a jump reads the rows afresh; a move that keeps the rows in the buffers reads none.
TEST_F(SelectionList, MoveKeysSelectAndReadAsFewRecordsAsTheyCan) {
  struct Case {
    int start;
    int key;
    int selected;
    std::vector<int> read;
  };
  const std::vector<Case> cases = {
      {1, KEY_DOWN, 2, {3}},       {5, KEY_UP, 4, {3}},      {0, KEY_UP, 0, {}},
      {9, KEY_DOWN, 9, {}},        {8, KEY_PGDN, 9, {}},     {4, KEY_PGDN, 7, {6, 7, 8}},
      {5, KEY_PGDN, 8, {7, 8, 9}}, {6, KEY_PGDN, 9, {8, 9}}, {9, KEY_PGDN, 9, {}},
      {2, KEY_PGUP, 0, {0}},       {3, KEY_PGUP, 0, {0, 1}}, {7, KEY_PGUP, 4, {3, 4, 5}},
      {0, KEY_PGUP, 0, {}},        {5, KEY_HOME, 0, {0, 1}}, {0, KEY_HOME, 0, {}},
      {1, KEY_END, 9, {8, 9}},     {9, KEY_END, 9, {}},      {5, 'x', 5, {}},
      {5, KEY_F5, 5, {}},          {5, KEY_LEFT, 5, {}},
  };
  use_list(ten_books);
  for (const Case& c : cases) {
    list_position_valid = 1;
    list_position = static_cast<int16_t>(c.start);
    mark_reads_before_each_key();
    ASSERT_TRUE(runner->run(screen_selection_list, {c.key, KEY_ENTER}));
    EXPECT_EQ(list_position, c.selected) << "from " << c.start << " key " << c.key;
    std::vector<BookNo> expected;
    for (int index : c.read) expected.push_back(ten_books[static_cast<size_t>(index)]);
    EXPECT_EQ(reads_between(marks, 0, 1), expected) << "from " << c.start << " key " << c.key;
  }
  EXPECT_EQ(counted->bytes, counted->records.size() * BOOK_RECORD_SIZE);
}

TEST_F(SelectionList, WalkingDownAndUpReadsOneRecordPerRow) {
  use_list(ten_books);
  list_position_valid = 0;
  std::vector<int> keys(8, KEY_DOWN);  // from the second book to the last
  keys.insert(keys.end(), 9, KEY_UP);  // and back to the first
  keys.push_back(KEY_ENTER);
  mark_reads_before_each_key();
  ASSERT_TRUE(runner->run(screen_selection_list, keys));
  EXPECT_EQ(list_position, 0);
  // Down from the second book brings entries 3 to 9 into view one by one; the last step
  // has nothing new below. Going up, the first step finds its rows held already (the end
  // keeps three buffers), then each brings one entry, down to the first.
  const std::vector<std::vector<int>> expected = {{3}, {4}, {5}, {6}, {7}, {8}, {9}, {}, {},
                                                  {6}, {5}, {4}, {3}, {2}, {1}, {0}, {}};
  ASSERT_EQ(marks.size(), expected.size() + 1);
  for (size_t k = 0; k < expected.size(); ++k) {
    std::vector<BookNo> books;
    for (int index : expected[k]) books.push_back(ten_books[static_cast<size_t>(index)]);
    EXPECT_EQ(reads_between(marks, k, k + 1), books) << "key " << k;
  }
}

TEST_F(SelectionList, OneBookListShowsOnlyTheMiddleRowAndNoKeyMovesIt) {
  std::vector<BookNo> one = {121};
  use_list(one);
  list_position_valid = 0;
  std::vector<std::vector<uint8_t>> screens;
  runner->keys().before_key = [&](size_t) { screens.push_back(screen()); };
  ASSERT_TRUE(runner->run(screen_selection_list, {KEY_UP, KEY_DOWN, KEY_PGUP, KEY_PGDN, KEY_HOME, KEY_END, KEY_ENTER}));
  EXPECT_EQ(list_position, 0);
  EXPECT_EQ(counted->records, (std::vector<BookNo>{121}));
  EXPECT_EQ(ink_in_row(0), 0);
  EXPECT_GT(ink_in_row(1), 0);
  EXPECT_EQ(ink_in_row(2), 0);
  for (size_t i = 1; i < screens.size(); ++i) EXPECT_EQ(screens[i], screens[0]) << "after key " << i;
}

TEST_F(SelectionList, AnEmptyListGoesBackToTheSearchForm) {
  std::vector<BookNo> none;
  use_list(none);
  ASSERT_TRUE(runner->run(screen_selection_list, {}));
  EXPECT_EQ(ScreenState, ScreenId::Search);
  EXPECT_TRUE(counted->records.empty());
}

TEST_F(SelectionList, EscAndF10LeaveAndHelpComesBackToTheSameScreen) {
  use_list(ten_books);
  list_position_valid = 0;
  ASSERT_TRUE(runner->run(screen_selection_list, {KEY_ESC}));
  EXPECT_EQ(ScreenState, ScreenId::Search);
  EXPECT_EQ(list_position_valid, 0);  // Esc leaves the position alone
  ASSERT_TRUE(runner->run(screen_selection_list, {KEY_F10}));
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);

  std::vector<std::vector<uint8_t>> screens;
  runner->keys().before_key = [&](size_t) { screens.push_back(screen()); };
  ASSERT_TRUE(runner->run(screen_selection_list, {KEY_DOWN, KEY_F1, KEY_ESC, KEY_ENTER}));
  EXPECT_EQ(list_position, 2);
  ASSERT_EQ(screens.size(), 4u);
  // The list as it was, the help key's mark gone: the work area below the heading's foot
  // (a redraw clears the whole work area, and the heading is not drawn again).
  auto differing = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (int y = 80; y < 480; ++y)
      for (int x = 112; x <= 597; ++x) n += a[static_cast<size_t>(y * 640 + x)] != b[static_cast<size_t>(y * 640 + x)];
    return n;
  };
  EXPECT_GT(differing(screens[2], screens[1]), 0);  // the help viewer
  EXPECT_EQ(differing(screens[3], screens[1]), 0);
}

}  // namespace
