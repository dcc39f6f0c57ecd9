// The font loader and the text drawing over any bytes: loads them as a font file into
// ordinary and into expanded memory, measures and draws every code in every
// justification, and frees the font.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/ems.h"
#include "gfx/font.h"
#include "reader_fuzz.h"

namespace {

// A fixed-width font of 8 x 16 and a proportional one of three glyphs.
std::vector<std::string> seeds() {
  std::string fixed{'\x08', '\x10'};
  for (int i = 0; i < 256 * 16; ++i) fixed += static_cast<char>(i * 37);
  FontFileTable table{};
  const std::string bits = "\x80\xC0\xE0\xF0\xF8\xFC\xFE\xFF\x0F\xF0";
  table.head = {0, 5};
  table.total_length = FONT_TABLE_END + static_cast<uint32_t>(bits.size());
  table.glyphs[uint8_t{'A'}] = {3, FONT_TABLE_END};
  table.glyphs[uint8_t{'b'}] = {9, FONT_TABLE_END};
  table.glyphs[uint8_t{' '}] = {4, FONT_TABLE_END + 8};
  std::string proportional(reinterpret_cast<const char*>(&table), sizeof table);
  return {fixed, proportional + bits};
}

void exercise(FontHandle font) {
  int16_t status;
  gfx_font_select(font, &status);
  char all[256];
  for (int c = 0; c < 256; ++c) all[c] = static_cast<char>(c);
  gfx_text_width(all, 256, 1, &status);
  gfx_text_draw(all, 256, 15, -1, 10, 474, 0, TEXT_LEFT, 0, &status);  // 6 rows on screen
  static const char words[] = "A b\x9C  c\xFF d ";
  for (int16_t justify = 1; justify < 5; ++justify)
    gfx_text_draw(words, sizeof words - 1, 1, 2, 630, 470, 2, justify, 100, &status);
  gfx_font_free(font, &status);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::write_seeds_if_asked(*argc, *argv, seeds());
  platform::install_headless();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzzing::INPUT_MAX) return 0;
  fuzzing::write_file("FONT.BIN", data, size);
  static const std::string font_path = fuzzing::path_of("FONT.BIN");
  for (FontMemory memory : {FontMemory::ORDINARY, FontMemory::EXPANDED}) {
    int16_t status;
    if (FontHandle font = gfx_font_load(font_path.c_str(), memory, &status)) exercise(font);
  }
  fuzzing::close_left_open();
  return 0;
}
