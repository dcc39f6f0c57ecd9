// Bitmap fonts: the font file format, the list of loaded fonts, one current font, and
// measuring and drawing strings straight into page 0 (the visible screen).
//
// Every status word is written through the address passed last (null is allowed);
// 0 means success.
#pragma once

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "font files are read as little-endian records");

#pragma pack(push, 1)

// The two bytes every font file starts with. A fixed-width font (fixed_width != 0)
// continues at offset 2 with 256 glyph bitmaps of ceil(fixed_width / 8) * height bytes
// each; a proportional font continues with the rest of FontFileTable.
struct FontFile {
  uint8_t fixed_width;  // 0 marks a proportional font
  uint8_t height;       // rows, the same for every glyph
};
static_assert(sizeof(FontFile) == 2);

// One entry of a proportional font's glyph table. In the file the offset counts from
// the start of the file (at least FONT_TABLE_END); in a loaded font it counts from the
// start of the glyph data.
struct FontGlyph {
  uint8_t width;    // pixels; 0 draws nothing
  uint32_t offset;  // of the bitmap: height rows of ceil(width / 8) bytes, MSB leftmost
};
static_assert(sizeof(FontGlyph) == 5);

// A proportional font file up to its glyph bitmaps.
struct FontFileTable {
  FontFile head;          // head.fixed_width == 0
  uint32_t total_length;  // of the whole file; glyph data = total_length - FONT_TABLE_END
  uint8_t unused[10];
  FontGlyph glyphs[256];  // entry c for character code c
};
static_assert(sizeof(FontFileTable) == 1296);

#pragma pack(pop)

// Where a proportional font's glyph data begin.
constexpr uint32_t FONT_TABLE_END = sizeof(FontFileTable);
// Where a fixed-width font's glyph data begin.
constexpr uint32_t FONT_FIXED_DATA = sizeof(FontFile);

// One loaded font; a FontHandle is its address.
struct FontRecord {
  uint32_t size;        // bytes of glyph data
  int16_t fixed_width;  // as in the file; 0 = proportional
  int16_t height;       // rows per glyph
  int16_t ems_handle;   // expanded-memory handle of the glyph data, when data is null
  uint8_t* data;        // glyph data in ordinary memory, or null when in expanded memory
  FontGlyph* glyphs;    // 256 entries, offsets relative to the glyph data; null if fixed
  FontRecord* next;     // next record of the font list
};
using FontHandle = FontRecord*;

// The font list and the current font, shared by all the routines below.
struct FontState {
  FontRecord list_head;         // holds no font; list_head.next is the first loaded font
  uint16_t count;               // fonts in the list
  FontHandle current;           // used by measuring and drawing; null before any selection
  const uint8_t* current_data;  // its glyph data in ordinary memory (own, or a working copy)
  uint8_t* working_copy;        // the copy of an expanded-memory font while it is current
};
extern FontState gfx_font_state;

// Where a loaded font keeps its glyph data.
enum class FontMemory : int16_t {
  EXPANDED = 0,  // the expanded-memory store
  ORDINARY = 1,
};

// Loads a font file, its glyph data in the memory asked for. Status 0 ok, 1 the file
// cannot be read, is damaged (not a regular file, a header of no rows or cut short, data
// shorter than the header says, a glyph outside the data) or memory for it is missing,
// 3 no memory for the font record. Returns null on failure.
FontHandle gfx_font_load(const char* file_name, FontMemory memory, int16_t* status);

// Frees a loaded font; afterwards no font is current. Status 1 when the font is not in
// the list or its expanded memory cannot be released (it then stays in the list).
void gfx_font_free(FontHandle font, int16_t* status);

// Makes a font current (a font held in expanded memory is copied into ordinary memory
// for as long as it is current). Status 1 on failure, and then no font is current.
void gfx_font_select(FontHandle font, int16_t* status);

// The current font, or null.
FontHandle gfx_font_current();

// Width in pixels of len characters of text in the current font with spacing extra
// pixels between glyphs (16-bit unsigned arithmetic). Status 1 when the width is 0.
uint16_t gfx_text_width(const char* text, int16_t len, int16_t spacing, int16_t* status);

// Justification of gfx_text_draw.
constexpr int16_t TEXT_LEFT = 0;
constexpr int16_t TEXT_RIGHT = 1;   // the text ends at column x - 1
constexpr int16_t TEXT_CENTRE = 2;  // centred in box_width from x
constexpr int16_t TEXT_SPREAD = 3;  // words spread over box_width from x

// A colour whose low byte is this draws nothing (bg = -1 is the usual way).
constexpr uint8_t TEXT_TRANSPARENT = 255;

// Draws len characters of text in the current font with the top-left corner of the
// first glyph cell at (x, y): ink in fg, the rest of each glyph cell in bg. Pixels
// off the screen are not drawn. Status 1 when there is no current font.
void gfx_text_draw(const char* text, int16_t len, int16_t fg, int16_t bg, int16_t x, int16_t y, int16_t spacing,
                   int16_t justify, int16_t box_width, int16_t* status);
