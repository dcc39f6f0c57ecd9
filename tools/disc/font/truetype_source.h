// Scalable fonts (TrueType, OpenType) through FreeType as a source of proportional
// glyphs, rendered in monochrome.
#pragma once

#include <string>
#include <vector>

#include "made_font.h"

namespace fonttool {

struct TrueTypeResult {
  std::string family;             // "Liberation Sans Bold"
  int pixel_size = 0;             // the size rendered at
  int ascent = 0, descent = 0;    // rows above and below the baseline
  int baseline = 0;               // row of the baseline in the cell
  std::vector<int> cut_codes;     // glyphs with ink outside the cell, which is cut
  std::vector<int> failed_codes;  // glyphs FreeType could not render (drawn as nothing)
};

struct TrueTypeOptions {
  int pixel_size = 0;         // 0: the largest size that fits the height
  bool whole_glyphs = false;  // fit every glyph's ink, not only the font's ascent and descent
  bool autohint = false;      // FreeType's auto-hinter instead of the font's own hints
};

// Renders the 256 codes height rows high, at the options' pixel size or the largest size
// whose ascent plus descent fit the height, every glyph on a common baseline. Ascent and
// descent are the font's; with whole_glyphs they grow to wherever a glyph's ink
// reaches (box drawing and blocks aside, which fill their cell), so nothing is cut.
// A font's own hints can give a few letters stems a pixel wider than the rest at small
// sizes; the auto-hinter fits all stems alike.
bool truetype_to_font(const std::string& path, int height, const TrueTypeOptions& options, MadeFont& out,
                      TrueTypeResult& result, std::string& error);

}  // namespace fonttool
