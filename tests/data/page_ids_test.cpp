// The demo disc's TEXT.TXT against every page the program asks for. Help and information
// documents are runs of consecutive ids read until the first missing one, so a run must
// also stop before the next page the program uses on its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "text/help_text.h"
#include "text/page_ids.h"

namespace {

// First pages of the paged documents: the help of each screen and the information pages.
const std::vector<std::string> kRunStarts = {
    PAGE_MAIN_MENU_HELP,    PAGE_INFORMATION,        PAGE_SEARCH_HELP,      PAGE_SELECTION_LIST_HELP,
    PAGE_BOOK_DETAILS_HELP, PAGE_ORDER_FORM_HELP,    PAGE_ORDER_AMEND_HELP, PAGE_CUSTOMER_HELP,
    PAGE_VIEWS_MENU_HELP,   PAGE_QUESTIONNAIRE_HELP, PAGE_COMMENTS_HELP,
};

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

std::set<std::string> used_pages() { return {std::begin(SCREEN_PAGE_IDS), std::end(SCREEN_PAGE_IDS)}; }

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
