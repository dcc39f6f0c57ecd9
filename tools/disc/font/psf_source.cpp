/*
 * Reads PSF1 and PSF2 console fonts, gzipped or plain, and lays their glyphs out by PC code. The
 * bytes are unpacked, then parsed into bitmaps with a list of characters for each glyph, and
 * psf_to_font() picks a glyph for each of the 256 codes. replace_glyph() later overwrites single
 * codes from another parsed font. Both put the bitmap in its cell through place(), which relies on
 * them to have checked the size.
 */
#include "psf_source.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

namespace fonttool {

namespace {

// Low byte first: the loop starts at the highest address. The caller makes sure that four bytes
// are there.
uint32_t u32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}
uint16_t u16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

bool is_psf1(const std::string& b) { return b.size() >= 4 && uint8_t(b[0]) == 0x36 && uint8_t(b[1]) == 0x04; }
// The size test comes first and covers the whole 32-byte header, so parse_psf() can read its
// fields without further checks.
bool is_psf2(const std::string& b) { return b.size() >= 32 && u32(b, 0) == 0x864AB572u; }

// PSF1 table: 16-bit entries per glyph, 0xFFFE starting sequences, 0xFFFF ending the glyph.
void read_psf1_table(const std::string& b, size_t at, PsfFont& f) {
  // The position runs on from glyph to glyph. Sequences of several characters are skipped, as one
  // code needs one character; if the table ends early, the remaining glyphs keep empty lists.
  for (auto& chars : f.unicode) {
    bool in_sequence = false;
    while (at + 2 <= b.size()) {
      uint16_t v = u16(b, at);
      at += 2;
      if (v == 0xFFFF) break;
      if (v == 0xFFFE)
        in_sequence = true;
      else if (!in_sequence)
        chars.push_back(v);
    }
  }
}

// PSF2 table: UTF-8 per glyph, 0xFE starting sequences, 0xFF ending the glyph.
void read_psf2_table(const std::string& b, size_t at, PsfFont& f) {
  for (auto& chars : f.unicode) {
    bool in_sequence = false;
    while (at < b.size()) {
      uint8_t lead = static_cast<uint8_t>(b[at]);
      if (lead == 0xFF) {
        ++at;
        break;
      }
      if (lead == 0xFE) {
        in_sequence = true;
        ++at;
        continue;
      }
      int extra = lead < 0x80             ? 0
                  : (lead & 0xE0) == 0xC0 ? 1
                  : (lead & 0xF0) == 0xE0 ? 2
                  : (lead & 0xF8) == 0xF0 ? 3
                                          : -1;
      // A byte that cannot start a character, or a character cut off by the end of the data, is
      // passed over one byte at a time.
      if (extra < 0 || at + extra >= b.size()) {
        ++at;
        continue;
      }
      // The shift leaves the payload bits of the lead byte: with two more bytes the mask is 0x0F,
      // so E2 98 BA gives 2, then 0x98, then 0x263A.
      char32_t c = extra ? lead & (0x3F >> extra) : lead;
      for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<uint8_t>(b[at + k]) & 0x3F);
      at += 1 + extra;
      if (!in_sequence) chars.push_back(c);
    }
  }
}

}  // namespace

bool is_psf(const std::string& bytes) { return is_psf1(bytes) || is_psf2(bytes); }

namespace {

// A compressed console font unpacks to some kilobytes; reading a file that unpacks to
// much more would let a small file fill the memory.
constexpr size_t kUnpackedMax = size_t{16} << 20;

}  // namespace

bool read_maybe_gzip(const std::string& path, std::string& bytes, std::string& error) {
  gzFile f = gzopen(path.c_str(), "rb");  // reads plain files as they are
  if (!f) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  bytes.clear();
  char buf[65536];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) {
    bytes.append(buf, n);
    // The limit holds for compressed input only; a large plain font file is read whole.
    if (bytes.size() > kUnpackedMax && !gzdirect(f)) {
      error = "cannot read " + path + ": it unpacks to more than 16 MB, more than any console font";
      gzclose(f);
      bytes.clear();
      return false;
    }
  }
  // gzread() ends with 0 at the end of the data and a negative number on an error. The message is
  // fetched before gzclose(), which frees it.
  bool ok = n == 0;
  if (!ok) {
    int code;
    error = "cannot read " + path + ": " + gzerror(f, &code);
  }
  gzclose(f);
  return ok;
}

bool parse_psf(const std::string& b, PsfFont& f, std::string& error) {
  f = PsfFont{};
  size_t count, charsize, at;
  if (is_psf1(b)) {
    uint8_t mode = static_cast<uint8_t>(b[2]);
    count = mode & 1 ? 512 : 256;
    charsize = static_cast<uint8_t>(b[3]);
    f.width = 8;
    f.height = static_cast<int>(charsize);
    f.has_unicode_table = mode & 6;
    at = 4;
  } else if (is_psf2(b)) {
    uint32_t header = u32(b, 8);
    count = u32(b, 16);
    charsize = u32(b, 20);
    // Held to 65536 so that the size computed below fits an int: 8192 bytes a row by 65536 rows is
    // 2^29.
    f.height = static_cast<int>(std::min<uint32_t>(u32(b, 24), 1u << 16));
    f.width = static_cast<int>(std::min<uint32_t>(u32(b, 28), 1u << 16));
    f.has_unicode_table = u32(b, 12) & 1;
    at = header;
    if (count > 65536 || header < 32) {
      error = "not a usable console font (its header is damaged)";
      return false;
    }
  } else {
    error = "not a PSF console font";
    return false;
  }
  // A 9x16 glyph must say 32 bytes, 2 for each row. Passing this also means charsize is not 0,
  // which the division below needs.
  if (f.width < 1 || f.height < 1 || charsize != static_cast<size_t>((f.width + 7) / 8 * f.height)) {
    error = "not a usable console font (glyph size does not match width and height)";
    return false;
  }
  // The first test keeps the subtraction from wrapping, and dividing avoids a product of count and
  // charsize that could overflow.
  if (at > b.size() || (b.size() - at) / charsize < count) {
    error = "the console font is shorter than its header says";
    return false;
  }
  // Leaves the position just past the last glyph, where the Unicode table starts.
  for (size_t g = 0; g < count; ++g, at += charsize)
    f.glyphs.emplace_back(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + charsize));
  f.unicode.resize(count);
  if (f.has_unicode_table) {
    if (is_psf1(b))
      read_psf1_table(b, at, f);
    else
      read_psf2_table(b, at, f);
  }
  return true;
}

bool read_psf(const std::string& path, PsfFont& out, std::string& error) {
  std::string bytes;
  if (!read_maybe_gzip(path, bytes, error)) return false;
  if (!parse_psf(bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

namespace {

// For each character shown, the first glyph that shows it: looked up 256 times a font,
// so built once rather than scanning every glyph's list for each code.
std::unordered_map<char32_t, int> glyphs_by_character(const PsfFont& psf) {
  std::unordered_map<char32_t, int> first;
  // emplace() does not overwrite, so the lowest glyph number wins.
  for (size_t g = 0; g < psf.unicode.size(); ++g)
    for (char32_t u : psf.unicode[g]) first.emplace(u, static_cast<int>(g));
  return first;
}

int glyph_showing(const std::unordered_map<char32_t, int>& glyphs, char32_t c) {
  auto it = glyphs.find(c);
  return it == glyphs.end() ? -1 : it->second;
}

void place(MadeFont& font, uint8_t code, const PsfFont& psf, int glyph) {
  MadeGlyph& g = font.glyphs[code];
  const size_t row_bytes = (psf.width + 7) / 8;
  // Centres a shorter glyph, with the odd row below: 14 rows in 17 leave 1 above and 2 below. The
  // font must be at least as high as the glyph, or the copy would start outside the rows.
  const int top = (font.height - psf.height) / 2;
  g.width = psf.width;
  g.present = true;
  g.rows.assign(row_bytes * font.height, 0);
  std::memcpy(&g.rows[top * row_bytes], psf.glyphs[glyph].data(), psf.glyphs[glyph].size());
}

}  // namespace

bool psf_to_font(const PsfFont& psf, int height, MadeFont& out, std::string& error) {
  if (psf.height > height) {
    error = "the console font is " + std::to_string(psf.height) + " rows high, more than the " +
            std::to_string(height) + " asked for";
    return false;
  }
  out = MadeFont{};
  out.height = height;
  out.fixed_width = psf.width;
  const auto glyphs = glyphs_by_character(psf);
  for (int c = 0; c < 256; ++c) {
    int glyph = -1;
    if (!psf.has_unicode_table) {
      // By position, glyphs past 255 are not used, and codes past the last glyph stay absent.
      if (c < static_cast<int>(psf.glyphs.size())) glyph = c;
    } else {
      glyph = glyph_showing(glyphs, cp437_graphic(static_cast<uint8_t>(c)));
      // Code 0 asks for U+00A0, which a font may lack; a plain space looks the same.
      if (glyph < 0 && c == 0) glyph = glyph_showing(glyphs, U' ');
    }
    if (glyph >= 0) place(out, static_cast<uint8_t>(c), psf, glyph);
  }
  return true;
}

bool replace_glyph(MadeFont& font, uint8_t code, const PsfFont& from, int from_glyph, std::string& error) {
  // The width must match exactly because the cells are of one size; fewer rows will do, as place()
  // centres them.
  if (from.width != font.fixed_width || from.height > font.height) {
    error = "its glyphs are " + std::to_string(from.width) + "x" + std::to_string(from.height) + ", the font's " +
            std::to_string(font.fixed_width) + "x" + std::to_string(font.height);
    return false;
  }
  if (from_glyph < 0 || from_glyph >= static_cast<int>(from.glyphs.size())) {
    error = "it has no glyph " + std::to_string(from_glyph);
    return false;
  }
  place(font, code, from, from_glyph);
  return true;
}

}  // namespace fonttool
