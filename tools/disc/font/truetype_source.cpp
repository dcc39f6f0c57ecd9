#include "truetype_source.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>

namespace fonttool {

namespace {

struct Library {
  FT_Library lib = nullptr;
  ~Library() {
    if (lib) FT_Done_FreeType(lib);
  }
};
struct Face {
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

// Characters that fonts often hold under another code point.
char32_t alternative(char32_t c) {
  switch (c) {
    case 0x00A0: return 0x0020;  // no-break space
    case 0x00B5: return 0x03BC;  // micro sign, Greek mu
    case 0x03A9: return 0x2126;  // Omega, ohm sign
    case 0x2219: return 0x00B7;  // bullet operator, middle dot
    default: return 0;
  }
}

int ascent_of(FT_Face face) { return static_cast<int>((face->size->metrics.ascender + 63) >> 6); }
int descent_of(FT_Face face) { return static_cast<int>((-face->size->metrics.descender + 63) >> 6); }

// Box drawing, blocks and the integral's halves are drawn to fill their cell and join
// their neighbours; they may be cut to it.
bool fills_cell(int code) { return (code >= 0xB0 && code <= 0xDF) || code == 0xF4 || code == 0xF5; }

// The rows above and below the baseline the font needs at its current size: its own
// ascent and descent, or with whole_glyphs more where a glyph's ink reaches further
// (accented capitals, cedillas).
// Loads a glyph and renders it in monochrome.
bool render_mono(FT_Face face, FT_UInt index, bool autohint) {
  const FT_Int32 flags = FT_LOAD_TARGET_MONO | (autohint ? FT_LOAD_FORCE_AUTOHINT : 0);
  return !FT_Load_Glyph(face, index, flags) && !FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
}

void extent(FT_Face face, const std::array<FT_UInt, 256>& index, const TrueTypeOptions& o, int& ascent, int& descent) {
  ascent = ascent_of(face);
  descent = descent_of(face);
  if (!o.whole_glyphs) return;
  for (int c = 0; c < 256; ++c) {
    if (!index[c] || fills_cell(c) || !render_mono(face, index[c], o.autohint)) continue;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->bitmap.rows == 0) continue;
    ascent = std::max(ascent, slot->bitmap_top);
    descent = std::max(descent, static_cast<int>(slot->bitmap.rows) - slot->bitmap_top);
  }
}

// Renders one glyph into its cell; returns the pixels that fell outside it.
int render(FT_Face face, FT_UInt index, bool autohint, int height, int baseline, MadeGlyph& g) {
  if (!render_mono(face, index, autohint)) return -1;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
  int left = 0, right = std::max(advance, 0);
  if (bm.width > 0 && bm.rows > 0) {
    // Ink hanging past the advance widens the cell rather than being lost.
    left = std::min(0, slot->bitmap_left);
    right = std::max(right, slot->bitmap_left + static_cast<int>(bm.width));
  }
  const int width = std::min(right - left, 255);
  const int row_bytes = (width + 7) / 8;
  g = MadeGlyph{};
  g.width = width;
  g.present = true;
  g.rows.assign(static_cast<size_t>(row_bytes) * height, 0);
  int cut = 0;
  for (unsigned y = 0; y < bm.rows; ++y) {
    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
    for (unsigned x = 0; x < bm.width; ++x) {
      if (!(row[x / 8] & (0x80 >> (x % 8)))) continue;
      int cx = slot->bitmap_left - left + static_cast<int>(x);
      int cy = baseline - slot->bitmap_top + static_cast<int>(y);
      if (cx < 0 || cx >= width || cy < 0 || cy >= height)
        ++cut;
      else
        g.set(cx, cy, row_bytes);
    }
  }
  return cut;
}

}  // namespace

bool truetype_to_font(const std::string& path, int height, const TrueTypeOptions& options, MadeFont& out,
                      TrueTypeResult& result, std::string& error) {
  int pixel_size = options.pixel_size;
  Library ft;
  Face f;
  if (FT_Init_FreeType(&ft.lib)) {
    error = "cannot start FreeType";
    return false;
  }
  if (FT_New_Face(ft.lib, path.c_str(), 0, &f.face)) {
    error = path + " is neither a console font nor a font FreeType can read";
    return false;
  }
  FT_Face face = f.face;
  if (!FT_IS_SCALABLE(face)) {
    error = path + " is a bitmap font; give a scalable (TrueType or OpenType) font";
    return false;
  }
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE)) {
    error = path + " has no Unicode character map";
    return false;
  }
  std::array<FT_UInt, 256> index{};
  for (int c = 0; c < 256; ++c) {
    char32_t u = cp437_graphic(static_cast<uint8_t>(c));
    index[c] = FT_Get_Char_Index(face, u);
    if (!index[c] && alternative(u)) index[c] = FT_Get_Char_Index(face, alternative(u));
  }
  int ascent = 0, descent = 0;
  if (pixel_size <= 0) {
    for (int s = 2 * height; s >= 1 && pixel_size <= 0; --s) {
      if (FT_Set_Pixel_Sizes(face, 0, s) || ascent_of(face) + descent_of(face) > height) continue;
      extent(face, index, options, ascent, descent);
      if (ascent + descent <= height) pixel_size = s;
    }
    if (pixel_size <= 0) {
      error = "no size of the font fits " + std::to_string(height) + " rows";
      return false;
    }
  }
  if (FT_Set_Pixel_Sizes(face, 0, pixel_size)) {
    error = "the font cannot be set to " + std::to_string(pixel_size) + " pixels";
    return false;
  }
  extent(face, index, options, ascent, descent);
  result = TrueTypeResult{};
  result.family =
      std::string(face->family_name ? face->family_name : "?") + " " + (face->style_name ? face->style_name : "");
  result.pixel_size = pixel_size;
  result.ascent = ascent;
  result.descent = descent;
  // Rows the font does not need are shared out above and below.
  result.baseline = (height - result.ascent - result.descent) / 2 + result.ascent;

  out = MadeFont{};
  out.height = height;
  for (int c = 0; c < 256; ++c) {
    if (!index[c]) continue;
    int cut = render(face, index[c], options.autohint, height, result.baseline, out.glyphs[c]);
    if (cut < 0) {
      out.glyphs[c] = MadeGlyph{};
      result.failed_codes.push_back(c);
    } else if (cut > 0) {
      result.cut_codes.push_back(c);
    }
  }
  return true;
}

}  // namespace fonttool
