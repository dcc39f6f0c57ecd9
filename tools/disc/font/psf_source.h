// PC console fonts (PSF version 1 and 2, gzip-compressed or not) as a source of
// fixed-width glyphs.
#pragma once

#include <string>
#include <vector>

#include "made_font.h"

namespace fonttool {

struct PsfFont {
  int width = 0, height = 0;
  std::vector<std::vector<uint8_t>> glyphs;  // height rows of ceil(width / 8) bytes each
  bool has_unicode_table = false;
  std::vector<std::vector<char32_t>> unicode;  // per glyph, the single characters it shows
};

// True when the bytes start like a PSF font (after decompression).
bool is_psf(const std::string& bytes);

// Reads a whole file, decompressing it when it is gzip-compressed; a compressed file
// that unpacks to more than 16 MB is refused.
bool read_maybe_gzip(const std::string& path, std::string& bytes, std::string& error);

bool parse_psf(const std::string& bytes, PsfFont& out, std::string& error);
bool read_psf(const std::string& path, PsfFont& out, std::string& error);

// The 256 codes from a console font: through its Unicode table when it has one, else
// by position (glyph c for code c, the font being in code-page order). The font is
// made height rows high, a shorter console font centred in it.
bool psf_to_font(const PsfFont& psf, int height, MadeFont& out, std::string& error);

// Puts glyph number from_glyph of a console font in place of code.
bool replace_glyph(MadeFont& font, uint8_t code, const PsfFont& from, int from_glyph, std::string& error);

}  // namespace fonttool
