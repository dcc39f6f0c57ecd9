// The demo disc's TEXT.TXT against every page the program asks for. Help and information
// documents are runs of consecutive ids read until the first missing one, so a run must
// also stop before the next page the program uses on its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "screens/page_ids.h"
#include "text/help_text.h"

namespace {

// Pages the screens show by id. The first screens list theirs in screens/page_ids.h;
// the rest are the pages the search, list, details, order, customer and views screens
// take their headings, texts, messages and questions from.
const std::vector<std::string> kOtherPages = {
    "2000", "2001", "2002", "2003", "2004",                          // search
    "2100",                                                          // selection list
    "2200", "2201", "2202", "2203", "2204",                          // book details
    "2300", "2301", "2302", "2303", "2304", "2305", "2306", "2310", "2320",  // order form
    "4000", "4001", "4002", "4003",                                  // customer details
    "6000", "6100", "6110", "6111", "6112", "6113", "6114", "6120", "6200", "6210",  // views
};

// First pages of the paged documents: the help of each screen and the information pages.
const std::vector<std::string> kRunStarts = {"9000", "8000", "9010", "9020", "9030", "9040",
                                             "9042", "9050", "9060", "9070", "9080"};

bool page_exists(const std::string& id) {
  int16_t first = -1, count = 0;
  help_page_lines(id.c_str(), &first, &count);
  return first != -1;
}

std::string page_id(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

class DemoDiscPages : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    disc_ = std::filesystem::path(SHELFDEX_BINARY_DIR) / "disc";
    if (!std::filesystem::exists(disc_ / "TEXT.TXT")) return;
    platform::set_data_directory(disc_.string());
    help_load_text("TEXT.TXT");
    loaded_ = true;
  }
  void SetUp() override {
    if (!loaded_) GTEST_SKIP() << "the demo disc is not built (target disc)";
  }
  static std::filesystem::path disc_;
  static bool loaded_;
};
std::filesystem::path DemoDiscPages::disc_;
bool DemoDiscPages::loaded_ = false;

std::set<std::string> used_pages() {
  std::set<std::string> ids(kOtherPages.begin(), kOtherPages.end());
  for (const char* id : SCREEN_PAGE_IDS) ids.insert(id);
  ids.insert(kRunStarts.begin(), kRunStarts.end());
  return ids;
}

TEST_F(DemoDiscPages, EveryPageTheProgramAsksForIsThere) {
  for (const std::string& id : used_pages()) EXPECT_TRUE(page_exists(id)) << "page " << id << " is missing";
}

TEST_F(DemoDiscPages, NoDocumentRunsIntoAnotherPage) {
  const std::set<std::string> used = used_pages();
  for (const std::string& start : kRunStarts) {
    int n = std::stoi(start);
    int length = 0;
    while (page_exists(page_id(n + length))) ++length;
    EXPECT_GE(length, 1) << start;
    for (int i = 1; i < length; ++i)
      EXPECT_FALSE(used.count(page_id(n + i))) << "the run from " << start << " reaches page " << page_id(n + i);
  }
}

}  // namespace
