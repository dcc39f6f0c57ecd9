/*
 * Tests the layer over the expanded-memory manager: counting and allocating 16 KB pages, finding
 * the page frame, and mapping a handle's pages into it. ems_frame returns the address of a
 * physical page, and ems_map decides which page of which handle is seen there. The layer remembers
 * in ems_store when it has found a usable manager, and tests again after a failure. Each fixture
 * test starts with a fresh manager of 8 pages and 4 physical pages.
 */
#include "gfx/ems.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class EmsTest : public testing::Test {
 protected:
  void SetUp() override { ems_install_manager(8, 4); }
  // Puts back a manager with 256 pages, so that a test which removed or shrank it does not affect
  // later ones.
  void TearDown() override { ems_install_manager(256, 4); }
};

TEST(EmsPageCount, RoundsUpToWholePages) {
  struct Case {
    uint32_t bytes;
    uint16_t pages;
  };
  // 16384 bytes fill one page exactly, and one byte more needs a second. Zero bytes need no page.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{16384, 1}, Case{16385, 2}, Case{65536, 4}, Case{65537, 5}})
    EXPECT_EQ(ems_page_count(c.bytes), c.pages) << c.bytes;
}

TEST_F(EmsTest, FrameLookupFollowsThePageTable) {
  // This first lookup also makes the store ready, which is what the next checks read.
  uint8_t* p1 = ems_frame(1);
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(ems_store.ready, 1);
  EXPECT_EQ(ems_store.frame_count, 4);
  EXPECT_NE(ems_frame(0), p1);
  EXPECT_EQ(ems_frame(1), p1);
  EXPECT_EQ(ems_frame(4), nullptr);  // the manager is there, the page is not
  EXPECT_EQ(ems_frame(999), nullptr);
}

TEST_F(EmsTest, ManagerWithoutPhysicalPageOneOffersNoWindow) {
  ems_install_manager(8, 1);
  // With a single physical page, number 0 can be found but number 1, the one the mapping tests use
  // as their window, cannot.
  EXPECT_NE(ems_frame(0), nullptr);
  EXPECT_EQ(ems_frame(1), nullptr);
}

TEST_F(EmsTest, ReadinessIsTestedAgainAfterAFailure) {
  ems_remove_manager();
  EXPECT_EQ(ems_present(), 0);
  EXPECT_EQ(ems_frame(1), nullptr);
  EXPECT_EQ(ems_store.ready, 0);
  FontRecord font{};
  font.size = 100;
  // The request itself is valid, so the failure comes from the missing manager. It must not leave
  // the store marked ready.
  EXPECT_EQ(ems_alloc_for(&font), 0);
  EXPECT_EQ(ems_store.ready, 0);

  ems_install_manager(8, 4);
  EXPECT_EQ(ems_present(), 1);
  EXPECT_EQ(ems_alloc_for(&font), 1);  // becomes ready here
  EXPECT_EQ(ems_store.ready, 1);
  EXPECT_NE(ems_frame(1), nullptr);
}

TEST_F(EmsTest, ManagerWithNoFreePageIsAbsent) {
  // Takes all 8 pages. The manager is still installed, but with nothing free it counts as absent.
  int16_t all = ems_alloc(8);
  ASSERT_NE(all, -1);
  EXPECT_EQ(ems_present(), 0);
  EXPECT_EQ(ems_frame(1), nullptr);  // not ready yet, and readiness fails
  // ems_release takes a font, so this record serves just to carry the handle back.
  FontRecord font{};
  font.ems_handle = all;
  EXPECT_EQ(ems_release(&font), 1);
  EXPECT_EQ(ems_present(), 1);
  EXPECT_NE(ems_frame(1), nullptr);
}

TEST_F(EmsTest, AllocationCountsPagesAndRefusesWhatIsNotThere) {
  FontRecord font{};
  // Three pages and one byte round up to four, which leaves 4 of the 8 free. The request for 5
  // below then fails.
  font.size = 3 * 16384 + 1;
  font.ems_handle = 77;
  ASSERT_EQ(ems_alloc_for(&font), 1);
  EXPECT_NE(font.ems_handle, 77);
  EXPECT_EQ(ems_free_pages(), 4);
  EXPECT_EQ(ems_alloc(5), -1);
  EXPECT_EQ(ems_alloc(0), -1);
  FontRecord big{};
  big.size = 5 * 16384;
  big.ems_handle = 77;
  EXPECT_EQ(ems_alloc_for(&big), 0);
  // A failed allocation leaves the old handle value in place.
  EXPECT_EQ(big.ems_handle, 77);

  EXPECT_EQ(ems_release(&font), 1);
  EXPECT_EQ(ems_free_pages(), 8);
  EXPECT_EQ(ems_release(&font), 0);  // already released
}

TEST_F(EmsTest, MappedPagesKeepWhatWasWrittenThroughTheWindow) {
  int16_t h = ems_alloc(3);
  ASSERT_NE(h, -1);
  uint8_t* window = ems_frame(1);
  ASSERT_NE(window, nullptr);
  // Fills each of the three pages through the same window with a value of its own: 0x10, 0x11 and
  // 0x12.
  for (uint16_t page = 0; page < 3; ++page) {
    ASSERT_EQ(ems_map(1, page, h), 1);
    std::memset(window, 0x10 + page, EMS_PAGE_SIZE);
  }
  // Reads back in another order than written. A window that ignored the mapping would show 0x12,
  // the last value written, every time.
  for (uint16_t page : {2, 0, 1}) {
    ASSERT_EQ(ems_map(1, page, h), 1);
    EXPECT_EQ(window[0], 0x10 + page);
    EXPECT_EQ(window[EMS_PAGE_SIZE - 1], 0x10 + page);
  }
  EXPECT_EQ(ems_map(1, 3, h), 0);      // past the handle's pages
  EXPECT_EQ(ems_map(7, 0, h), 0);      // no such physical page
  EXPECT_EQ(ems_map(1, 0, h + 1), 0);  // no such handle
}

TEST_F(EmsTest, HandlesAreIndependent) {
  int16_t a = ems_alloc(1), b = ems_alloc(1);
  ASSERT_NE(a, -1);
  ASSERT_NE(b, -1);
  ASSERT_NE(a, b);
  uint8_t* window = ems_frame(1);
  ASSERT_EQ(ems_map(1, 0, a), 1);
  window[5] = 0xAA;
  ASSERT_EQ(ems_map(1, 0, b), 1);
  // Page 0 of b is not page 0 of a: the 0xAA written through the same address must not show here,
  // and must be back once a is mapped again.
  EXPECT_EQ(window[5], 0);
  window[5] = 0xBB;
  ASSERT_EQ(ems_map(1, 0, a), 1);
  EXPECT_EQ(window[5], 0xAA);
}

}  // namespace
