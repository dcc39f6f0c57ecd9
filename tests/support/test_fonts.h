// Fonts for tests that draw: every glyph is a solid block of ink (the space is blank),
// so what was drawn where can be read back from the pixels. Installed into the six
// font slots of the program.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "gfx/font.h"
#include "base/app_globals.h"
#include "support/temp_dir.h"

namespace testsupport {

constexpr int kTestGlyphWidth = 6;
// Digits d are 4 + d pixels wide, so numbers of the same length can be told apart.
constexpr int test_glyph_width(int c) { return c >= '0' && c <= '9' ? 4 + (c - '0') : kTestGlyphWidth; }
inline int test_text_width(const std::string& text) {
  int w = 0;
  for (unsigned char c : text) w += test_glyph_width(c);
  return w;
}
// Heights of the slots' test fonts; DIALOG.16P's makes the viewers show 15 lines a page.
constexpr int kTestFontHeights[FONT_SLOT_COUNT] = {28, 22, 20, 13, 40, 14};

inline std::string solid_font(int height) {
  std::string table(FONT_TABLE_END, '\0');
  std::string data;
  for (int c = 0; c < 256; ++c) {
    int width = test_glyph_width(c);
    int row_bytes = (width + 7) / 8;
    uint32_t offset = FONT_TABLE_END + static_cast<uint32_t>(data.size());
    for (int r = 0; r < height; ++r)
      for (int b = 0; b < row_bytes; ++b) {
        int bits = c == ' ' ? 0 : std::min(8, width - 8 * b);
        data += static_cast<char>((0xFF00 >> bits) & 0xFF);
      }
    table[16 + c * 5] = static_cast<char>(width);
    std::memcpy(&table[16 + c * 5 + 1], &offset, 4);
  }
  uint32_t total = FONT_TABLE_END + static_cast<uint32_t>(data.size());
  table[1] = static_cast<char>(height);
  std::memcpy(&table[2], &total, 4);
  return table + data;
}

inline void install_test_fonts(const TempDir& dir) {
  for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot) {
    std::string name = "font" + std::to_string(slot);
    dir.write(name, solid_font(kTestFontHeights[slot]));
    int16_t status = 0;
    FontSlots[slot] = gfx_font_load((dir / name).c_str(), FontMemory::ORDINARY, &status);
  }
}

}  // namespace testsupport
