// Toolkit tests with a fixed-cell 8 x 14 font in the 8X14.14N slot: every glyph but the
// space is a block of ink over rows 0..11, rows 12 and 13 stay blank. So in a field drawn
// by the editor the only cell whose row 13 shows the text colour is the cursor's (the
// overwrite bar, or the swapped colours of the block cursor).
#pragma once

#include <string>

#include "base/app_globals.h"
#include "ui/ui_test_support.h"

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;
constexpr int kInkRows = 12;

inline std::string fixed_block_font() {
  std::string file = {static_cast<char>(kCellWidth), static_cast<char>(kCellHeight)};
  for (int c = 0; c < 256; ++c)
    for (int row = 0; row < kCellHeight; ++row) file += static_cast<char>(c != ' ' && row < kInkRows ? 0xFF : 0x00);
  return file;
}

class FieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    disc.write("fixed8x14", fixed_block_font());
    int16_t status = 0;
    FontSlots[FONT_8X14] = gfx_font_load((disc / "fixed8x14").c_str(), FontMemory::ORDINARY, &status);
    ASSERT_EQ(status, 0);
  }
};
