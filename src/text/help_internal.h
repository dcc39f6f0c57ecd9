// Pieces the help text's units share.
#pragma once

#include <cstdint>

#include "gfx/font.h"
#include "text/help_text.h"

// The page's index in Help; fatal 1095 when there is none.
int help_require_page(PageId id);

// Selects a font for the life of the object and gives the earlier one back afterwards.
class HelpFontScope {
 public:
  explicit HelpFontScope(FontHandle font) : saved_(gfx_font_current()) {
    int16_t status = 0;
    gfx_font_select(font, &status);
  }
  ~HelpFontScope() {
    int16_t status = 0;
    if (saved_) gfx_font_select(saved_, &status);
  }
  HelpFontScope(const HelpFontScope&) = delete;
  HelpFontScope& operator=(const HelpFontScope&) = delete;

 private:
  FontHandle saved_;
};

// Width in pixels of len characters in the current font.
inline int help_width(const char* text, int len) {
  if (len <= 0) return 0;
  int16_t status = 0;
  return gfx_text_width(text, static_cast<int16_t>(len), 0, &status);
}

inline int16_t help_font_height(FontHandle font) { return font ? font->height : 0; }
