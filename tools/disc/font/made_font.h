// A font being made by the font tool: 256 glyph bitmaps for the CP437 codes, written
// out in the program's font file format.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fonttool {

struct MadeGlyph {
  int width = 0;              // pixels; 0 = the code draws nothing
  std::vector<uint8_t> rows;  // height rows of ceil(width / 8) bytes, MSB leftmost
  bool present = false;       // the source had a glyph for this code

  void set(int x, int y, int row_bytes) { rows[y * row_bytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8)); }
};

struct MadeFont {
  int height = 0;
  int fixed_width = 0;  // 0 = proportional
  std::array<MadeGlyph, 256> glyphs;
};

// The Unicode character a CP437 code shows, the control codes as their graphics
// (0x01 a smiling face ... 0x7F a house); code 0 is a blank.
char32_t cp437_graphic(uint8_t code);

// The bytes of the font file (proportional when fixed_width is 0). The font must be
// valid (see font_problem).
std::string font_file_bytes(const MadeFont& font);

// Why the font cannot be written in the format, or empty.
std::string font_problem(const MadeFont& font);

// Bytes of glyph data the file will hold.
uint32_t font_glyph_data_size(const MadeFont& font);

}  // namespace fonttool
