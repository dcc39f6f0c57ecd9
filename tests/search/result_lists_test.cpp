#include <gtest/gtest.h>

#include <vector>

#include "search/result_lists.h"

namespace {

using Books = std::vector<BookNo>;

Books work() { return Books(SearchWork.books, SearchWork.books + SearchWork.count); }
Books result() { return Books(SearchResult.books, SearchResult.books + SearchResult.count); }

class Lists : public ::testing::Test {
 protected:
  void TearDown() override {
    search_result_clear();
    search_work_clear();
  }
};

TEST_F(Lists, UnionAppendsWhatTheOldListLacksInTheGivenOrder) {
  const Books first{5, 65535, 0, 7};
  search_work_union(first.data(), 4);
  EXPECT_EQ(work(), first);
  // Duplicates within the given list are not tested against each other.
  const Books more{7, 9, 0, 9, 1};
  search_work_union(more.data(), 5);
  EXPECT_EQ(work(), (Books{5, 65535, 0, 7, 9, 9, 1}));
  search_work_union(nullptr, 0);
  EXPECT_EQ(work().size(), 7u);
  // The membership set is left clear: a fresh list of the same books is all new.
  search_work_clear();
  const Books one{3};
  search_work_set(one.data(), 1);
  search_work_union(more.data(), 5);
  EXPECT_EQ(work(), (Books{3, 7, 9, 0, 9, 1}));
}

TEST_F(Lists, IntersectionKeepsTheResultsOrder) {
  const Books r{9, 4, 65535, 2, 4, 8};
  search_result_set(r.data(), 6);
  const Books w{4, 8, 1, 65535};
  search_work_set(w.data(), 4);
  search_result_intersect_work();
  EXPECT_EQ(result(), (Books{4, 65535, 4, 8}));
  const Books w2{2, 9};
  search_work_set(w2.data(), 2);
  search_result_intersect_work();
  EXPECT_TRUE(result().empty());
}

TEST_F(Lists, AnEmptyWorkingListEmptiesTheResult) {
  const Books r{1, 2};
  search_result_set(r.data(), 2);
  search_work_clear();
  search_result_intersect_work();
  EXPECT_EQ(SearchResult.count, 0);
  EXPECT_EQ(SearchResult.started, 1);
}

TEST_F(Lists, SettingNothingStillStartsTheResult) {
  search_result_set(nullptr, 0);
  EXPECT_EQ(SearchResult.started, 1);
  EXPECT_EQ(SearchResult.books, nullptr);
  search_result_clear();
  EXPECT_EQ(SearchResult.started, 0);
  const Books w{6, 6};
  search_work_set(w.data(), 2);
  search_result_take_work();
  EXPECT_EQ(result(), w);
  EXPECT_NE(SearchResult.books, SearchWork.books);  // a copy
}

TEST_F(Lists, MembershipHoldsAcrossManyUnionsAndClears) {
  // More unions than a 16-bit count can number, with a list held across the turn and
  // lists cleared across it.
  const Books kept{5, 1};
  search_work_set(kept.data(), 2);
  const Books seven{7};
  for (int i = 0; i < 70000; ++i) search_work_union(seven.data(), 1);
  EXPECT_EQ(work(), (Books{5, 1, 7}));
  const Books more{1, 9, 9, 5};
  search_work_union(more.data(), 4);
  EXPECT_EQ(work(), (Books{5, 1, 7, 9, 9}));
  for (int i = 0; i < 70000; ++i) {
    search_work_clear();
    search_work_union(seven.data(), 1);
    search_work_union(seven.data(), 1);
  }
  EXPECT_EQ(work(), seven);
  const Books r{1, 7, 5, 9, 7};
  search_result_set(r.data(), 5);
  search_result_intersect_work();
  EXPECT_EQ(result(), (Books{7, 7}));
}

TEST_F(Lists, MovingTheWorkingListLeavesItEmptyAndItsBooksUnheld) {
  const Books w{4, 2};
  search_work_set(w.data(), 2);
  search_result_move_work();
  EXPECT_EQ(result(), w);
  EXPECT_EQ(SearchResult.started, 1);
  EXPECT_EQ(SearchWork.books, nullptr);
  EXPECT_EQ(SearchWork.count, 0);
  search_work_union(w.data(), 2);  // all new again
  EXPECT_EQ(work(), w);
}

// A kept list is taken as it stands; whatever changes the list afterwards works on a
// block of the list's own and leaves the kept books as they were.
TEST_F(Lists, AKeptListIsTakenAsItIsAndNeverWritten) {
  const Books kept{4, 8, 2, 6};
  const Books more{9, 8};
  search_work_union_kept(kept.data(), 4);
  EXPECT_EQ(SearchWork.books, kept.data());
  search_work_union(more.data(), 2);
  EXPECT_EQ(work(), (Books{4, 8, 2, 6, 9}));
  EXPECT_NE(SearchWork.books, kept.data());

  search_work_clear();
  search_work_union_kept(kept.data(), 4);
  search_result_move_work();
  EXPECT_EQ(SearchResult.books, kept.data());
  const Books other{6, 4};
  search_work_union_kept(other.data(), 2);
  search_result_intersect_work();
  EXPECT_EQ(result(), (Books{4, 6}));
  search_result_keep([](BookNo b) { return b != 4; });
  EXPECT_EQ(result(), (Books{6}));
  EXPECT_EQ(kept, (Books{4, 8, 2, 6}));
  EXPECT_EQ(other, (Books{6, 4}));
  // Let go without being freed: the sanitizer builds would report a free of these.
  search_result_clear();
  search_work_clear();
  search_work_union_kept(kept.data(), 4);
  search_result_move_work();
  search_result_clear();
}

}  // namespace
