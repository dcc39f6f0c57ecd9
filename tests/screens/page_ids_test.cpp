// The demo disc's page texts hold every page the screens ask for.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/machine.h"
#include "text/help_text.h"
#include "text/page_ids.h"

namespace {

TEST(PageIds, DemoTextHasEveryPageTheScreensAskFor) {
  std::filesystem::path text_dir = std::filesystem::path(SHELFDEX_SOURCE_DIR) / "data" / "text";
  // An absent file ends the test here, before the data directory is changed.
  ASSERT_TRUE(std::filesystem::exists(text_dir / "TEXT.TXT"));
  platform::set_data_directory(text_dir.string());
  help_load_text("TEXT.TXT");
  platform::set_data_directory("");
  for (const char* id : SCREEN_PAGE_IDS) {
    // Starts at null for each id, so a title found for one page cannot hide that the next is
    // missing.
    const char* title = nullptr;
    help_page_title(id, &title);
    // EXPECT lets the loop go on, so one run names every missing page.
    EXPECT_NE(title, nullptr) << "page " << id << " is missing from data/text/TEXT.TXT";
  }
}

}  // namespace
