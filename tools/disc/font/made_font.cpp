/*
 * Turns a finished MadeFont into the bytes of a font file. A fixed-width file is a short header
 * and 256 equal cells, found by position; a proportional one has a table of widths and offsets
 * before its bitmaps. font_problem() has to pass first, because font_file_bytes() casts widths and
 * heights to single bytes and copies rows without checking them.
 */
#include "made_font.h"

#include <cstddef>

#include "gfx/font.h"
#include "platform/cp437.h"

namespace fonttool {

namespace {

constexpr char16_t kControlGraphics[32] = {
    0x00A0, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Rows are padded to whole bytes: 8 pixels take 1, 9 take 2.
size_t row_bytes(int width) { return static_cast<size_t>(width + 7) / 8; }

// Low byte first, over bytes that must already exist: it does not grow the string.
void put_u32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (8 * i));
}

}  // namespace

char32_t cp437_graphic(uint8_t code) {
  if (code < 0x20) return kControlGraphics[code];
  if (code == 0x7F) return 0x2302;
  return platform::cp437_to_unicode(code);
}

uint32_t font_glyph_data_size(const MadeFont& font) {
  // Blank cells count too, since the file stores them.
  if (font.fixed_width) return static_cast<uint32_t>(row_bytes(font.fixed_width) * font.height * 256);
  uint64_t total = 0;
  for (const MadeGlyph& g : font.glyphs) total += row_bytes(g.width) * font.height;
  return static_cast<uint32_t>(total);
}

std::string font_problem(const MadeFont& font) {
  if (font.height < 1 || font.height > 255) return "the height must be 1 to 255 rows";
  if (font.fixed_width) {
    if (font.fixed_width > 255) return "a fixed-width font is at most 255 pixels wide";
    if (row_bytes(font.fixed_width) * font.height > 255)
      return "a fixed-width glyph holds at most 255 bytes (ceil(width / 8) x height)";
  }
  for (int c = 0; c < 256; ++c) {
    const MadeGlyph& g = font.glyphs[c];
    int width = font.fixed_width ? font.fixed_width : g.width;
    if (g.width < 0 || g.width > 255) return "glyph " + std::to_string(c) + " is wider than 255 pixels";
    if (font.fixed_width && g.width != 0 && g.width != font.fixed_width)
      return "glyph " + std::to_string(c) + " is not as wide as the font";
    // Width 0 is exempt, as its rows are not written.
    if (g.width != 0 && g.rows.size() != row_bytes(width) * font.height)
      return "glyph " + std::to_string(c) + " has a bitmap of the wrong size";
  }
  return "";
}

std::string font_file_bytes(const MadeFont& font) {
  FontFile head{static_cast<uint8_t>(font.fixed_width), static_cast<uint8_t>(font.height)};
  std::string out(reinterpret_cast<const char*>(&head), sizeof head);
  if (font.fixed_width) {
    const size_t glyph_bytes = row_bytes(font.fixed_width) * font.height;
    for (const MadeGlyph& g : font.glyphs) {
      if (g.width) {
        out.append(g.rows.begin(), g.rows.end());
      } else {
        out.append(glyph_bytes, '\0');  // a code the source lacks is blank
      }
    }
    return out;
  }
  out.resize(FONT_TABLE_END, '\0');
  std::string data;
  for (int c = 0; c < 256; ++c) {
    const MadeGlyph& g = font.glyphs[c];
    const size_t entry = offsetof(FontFileTable, glyphs) + c * sizeof(FontGlyph);
    out[entry] = static_cast<char>(g.width);
    // Offsets count from the start of the file, so the first is FONT_TABLE_END. A glyph of width 0
    // adds no data and shares its offset with the next one.
    put_u32(out, entry + 1, FONT_TABLE_END + static_cast<uint32_t>(data.size()));
    if (g.width) data.append(g.rows.begin(), g.rows.end());
  }
  out += data;
  // Filled in last, when the bitmaps are in place and the length is final.
  put_u32(out, offsetof(FontFileTable, total_length), static_cast<uint32_t>(out.size()));
  return out;
}

}  // namespace fonttool
