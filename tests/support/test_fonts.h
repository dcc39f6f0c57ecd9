// Fonts for tests that draw: every glyph is a solid block of ink (the space is blank),
// so what was drawn where can be read back from the pixels. Installed into the six
// font slots of the program.
#pragma once

#include <cstring>
#include <string>

#include "gfx/font.h"
#include "shell/app.h"
#include "support/temp_dir.h"

namespace testsupport {

constexpr int kTestGlyphWidth = 6;
// Heights of the slots' test fonts; DIALOG.16P's makes the viewers show 15 lines a page.
constexpr int kTestFontHeights[FONT_SLOT_COUNT] = {28, 22, 20, 13, 40, 14};

inline std::string solid_font(int height) {
  std::string file(FONT_TABLE_END, '\0');
  const int row_bytes = 1;
  std::string blank(static_cast<size_t>(row_bytes * height), '\0');
  std::string ink(static_cast<size_t>(row_bytes * height), static_cast<char>(0xFC));  // 6 pixels
  std::string data = blank + ink;
  uint32_t total = FONT_TABLE_END + static_cast<uint32_t>(data.size());
  file[0] = 0;
  file[1] = static_cast<char>(height);
  std::memcpy(&file[2], &total, 4);
  for (int c = 0; c < 256; ++c) {
    uint32_t offset = FONT_TABLE_END + (c == ' ' ? 0 : static_cast<uint32_t>(blank.size()));
    file[16 + c * 5] = static_cast<char>(kTestGlyphWidth);
    std::memcpy(&file[16 + c * 5 + 1], &offset, 4);
  }
  return file + data;
}

inline void install_test_fonts(const TempDir& dir) {
  for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot) {
    std::string name = "font" + std::to_string(slot);
    dir.write(name, solid_font(kTestFontHeights[slot]));
    int16_t status = 0;
    FontSlots[slot] = gfx_font_load((dir / name).c_str(), 1, &status);
  }
}

}  // namespace testsupport
