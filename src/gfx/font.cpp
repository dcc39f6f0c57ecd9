/*
 * Keeps loaded bitmap fonts in a linked list, with their glyph data either in ordinary memory or
 * in expanded-memory pages, and draws text from the current one. A record joins the list before
 * its file is read, so a failed load has to take it out again. Measuring and drawing work from
 * ordinary memory: selecting a font held in pages copies them through physical page 1 into a
 * working copy, which lasts until the current font is dropped. The order of use is load, select,
 * then measure or draw; a call to free drops the current font, whichever font it names.
 */
#include "gfx/font.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/ems.h"
#include "platform/data_file.h"
#include "platform/machine.h"

FontState gfx_font_state{};

namespace {

// The most glyph data a font can use: 256 glyphs of 255 rows of 32 bytes. A header
// announcing more is corrupt, and is refused rather than allocated.
constexpr uint32_t kMaxGlyphData = 256u * 32u * 255u;

void set_status(int16_t* status, int16_t value) {
  if (status) *status = value;
}

// The walk starts at the list head, which holds no font, so an empty list needs no special case.
// The new record's next must already be null, as calloc leaves it, or the list would have no end.
void append(FontRecord* font) {
  FontRecord* last = &gfx_font_state.list_head;
  while (last->next) last = last->next;
  last->next = font;
  ++gfx_font_state.count;
}

// Stops at the record before the font so that it can be bypassed, the list head serving as that
// record for the first font. The record itself is not freed, and the count stays as it was when
// the font is not found.
bool unlink(FontRecord* font) {
  for (FontRecord* r = &gfx_font_state.list_head; r->next; r = r->next) {
    if (r->next == font) {
      r->next = font->next;
      font->next = nullptr;
      --gfx_font_state.count;
      return true;
    }
  }
  return false;
}

// working_copy is null when the current font has its own data, and freeing null does nothing, so a
// record's own data survive this. current_data is cleared too because it may point into the freed
// copy.
void drop_current() {
  std::free(gfx_font_state.working_copy);
  gfx_font_state.working_copy = nullptr;
  gfx_font_state.current = nullptr;
  gfx_font_state.current_data = nullptr;
}

// Reads up to n bytes; what the file lacks stays as it was (zero in fresh blocks).
void read_some(FILE* f, void* into, size_t n) {
  size_t got = std::fread(into, 1, n, f);
  (void)got;
}

// Every glyph with ink lies inside the glyph data (offsets as in the file).
bool glyphs_inside(const FontFileTable& table, uint8_t height) {
  for (const FontGlyph& g : table.glyphs) {
    // The sum is made in 64 bits so that an offset near the 32-bit limit cannot wrap round and
    // pass the test. A glyph 12 pixels wide and 16 rows high takes 2 * 16 = 32 bytes.
    const uint64_t offset = g.offset, bytes = uint64_t{(g.width + 7u) / 8u} * height;
    if (g.width != 0 && (offset < FONT_TABLE_END || offset + bytes > table.total_length)) return false;
  }
  return true;
}

// Reads the glyph data page by page through physical page 1.
bool read_into_ems(FILE* f, FontRecord* font, uint8_t* window) {
  // A font of 40,000 bytes fills pages 0 and 1 and puts 7,232 bytes in page 2. The last page read
  // stays in the window and reaches its logical page when the next mapping writes the window back.
  uint32_t remaining = font->size;
  for (uint16_t page = 0; remaining > 0; ++page) {
    if (!ems_map(1, page, font->ems_handle)) return false;
    uint32_t n = std::min(remaining, EMS_PAGE_SIZE);
    // Clears what the mapping brought in, so the part of the last page beyond the glyph data holds
    // zeros.
    std::memset(window, 0, EMS_PAGE_SIZE);
    read_some(f, window, n);
    remaining -= n;
  }
  return true;
}

// Returns a block the caller must free, or null when the window, the memory or a mapping fails.
uint8_t* copy_from_ems(const FontRecord* font) {
  uint8_t* window = ems_frame(1);
  if (!window) return nullptr;
  // At least one byte is asked for, because calloc may answer a request for none with null, which
  // would look like a failure here.
  auto* copy = static_cast<uint8_t*>(std::calloc(std::max<uint32_t>(font->size, 1), 1));
  if (!copy) return nullptr;
  uint32_t done = 0;
  for (uint16_t page = 0; done < font->size; ++page) {
    if (!ems_map(1, page, font->ems_handle)) {
      std::free(copy);
      return nullptr;
    }
    uint32_t n = std::min(font->size - done, EMS_PAGE_SIZE);
    std::memcpy(copy + done, window, n);
    done += n;
  }
  return copy;
}

// Where a glyph's bitmap lies in the current font's data.
struct GlyphRef {
  uint32_t offset;
  uint8_t width;
};

// The fixed-width test comes first because such a font has no glyph table. Its offset is computed
// instead: with width 12 and height 16, code 65 starts at 65 * 2 * 16 = 2080.
GlyphRef glyph_of(const FontRecord* font, uint8_t code) {
  if (font->fixed_width != 0) {
    uint32_t w = static_cast<uint8_t>(font->fixed_width);
    return {code * ((w + 7) / 8) * static_cast<uint8_t>(font->height), static_cast<uint8_t>(w)};
  }
  return {font->glyphs[code].offset, font->glyphs[code].width};
}

// Spacing counts between glyphs and not after the last: three glyphs of 8 pixels with spacing 1
// give 24 + 2 = 26. A negative total wraps to a large unsigned value.
uint16_t measure(const FontRecord* font, const uint8_t* text, int len, int16_t spacing) {
  if (!font || len <= 0) return 0;
  uint16_t t = 0;
  for (int i = 0; i < len; ++i) t = static_cast<uint16_t>(t + glyph_of(font, text[i]).width);
  return static_cast<uint16_t>(t + spacing * (len - 1));
}

// The low byte alone decides, so -1 and 255 are both transparent. Colour 15 is not, although
// drawing keeps just the low four bits of a colour.
bool transparent(int16_t colour) { return (colour & 0xFF) == TEXT_TRANSPARENT; }

// Paints one glyph cell, clipped to the screen. Bits the font's data do not hold are
// clear.
void draw_glyph(uint8_t* screen, const FontRecord* font, const uint8_t* data, GlyphRef g, int x, int y, int16_t fg,
                int16_t bg) {
  const uint64_t row_bytes = (g.width + 7u) / 8u;
  const int height = static_cast<uint8_t>(font->height);
  // Clipping is done in glyph coordinates: at x = -3 the columns start at p0 = 3. A cell wholly
  // off the screen leaves an empty range, so the loops below write nothing.
  const int p0 = std::max(0, -x), p1 = std::min<int>(g.width, platform::kScreenWidth - x);
  const int r0 = std::max(0, -y), r1 = std::min(height, platform::kScreenHeight - y);
  const bool paint_fg = !transparent(fg), paint_bg = !transparent(bg);
  const auto fg_index = static_cast<uint8_t>(fg & 0x0F), bg_index = static_cast<uint8_t>(bg & 0x0F);
  for (int r = r0; r < r1; ++r) {
    const uint64_t row = g.offset + r * row_bytes;
    uint8_t* out = screen + (y + r) * platform::kScreenWidth + x;
    // A byte of the glyph's bits at a time: most are blank, and with no background
    // colour a blank byte paints nothing.
    for (int p = p0; p < p1;) {
      const uint64_t at = row + p / 8;
      const uint8_t bits = at < font->size ? data[at] : 0;
      // The end of this byte's pixels or of the visible part, whichever is nearer. Starting at p =
      // 3, the first pass covers columns 3 to 7 and later ones start on whole bytes.
      const int end = std::min(p1, (p / 8 + 1) * 8);
      if (bits == 0 && !paint_bg) {
        p = end;
        continue;
      }
      for (; p < end; ++p) {
        const bool ink = bits & (0x80 >> (p % 8));
        if (ink ? paint_fg : paint_bg) out[p] = ink ? fg_index : bg_index;
      }
    }
  }
}

}  // namespace

FontHandle gfx_font_load(const char* file_name, FontMemory memory, int16_t* status) {
  // Zeroed memory matters: data, glyphs and next start null, so the failure path can free them at
  // any stage.
  auto* font = static_cast<FontRecord*>(std::calloc(1, sizeof(FontRecord)));
  if (!font) {
    set_status(status, 3);
    return nullptr;
  }
  append(font);
  FILE* f = nullptr;
  bool in_ems = false;
  // Undoes whatever has been done so far. in_ems is needed because the zero ems_handle of a fresh
  // record does not say whether pages were allocated. The release and the unlinking both use the
  // record, so they come before it is freed.
  auto fail = [&]() -> FontHandle {
    if (f) std::fclose(f);
    if (in_ems) ems_release(font);
    std::free(font->data);
    std::free(font->glyphs);
    unlink(font);
    std::free(font);
    set_status(status, 1);
    return nullptr;
  };

  // A damaged file (its header cut or out of its bounds, its data cut short, a glyph
  // outside the data) is refused, so that start-up names it rather than drawing blanks.
  const platform::OpenedFile opened = platform::open_regular_file(file_name);
  f = opened.file;
  if (!f) return fail();
  FontFile head{};
  if (std::fread(&head, 1, sizeof head, f) != sizeof head || head.height == 0) return fail();

  uint32_t size = 0;
  if (head.fixed_width != 0) {
    size = (head.fixed_width + 7u) / 8u * head.height * 256u;
    if (opened.length < FONT_FIXED_DATA + uint64_t{size}) return fail();
  } else {
    font->glyphs = static_cast<FontGlyph*>(std::calloc(256, sizeof(FontGlyph)));
    if (!font->glyphs) return fail();
    FontFileTable table{};
    // The first two bytes are already consumed, so the remaining 1,294 are read in behind them and
    // the header is put back by hand.
    const size_t rest = sizeof table - sizeof head;
    if (std::fread(reinterpret_cast<uint8_t*>(&table) + sizeof head, 1, rest, f) != rest) return fail();
    table.head = head;
    // The first test also keeps the subtraction that gives size from wrapping below zero.
    if (table.total_length < FONT_TABLE_END || opened.length < table.total_length) return fail();
    if (!glyphs_inside(table, head.height)) return fail();
    size = table.total_length - FONT_TABLE_END;
    std::memcpy(font->glyphs, table.glyphs, sizeof table.glyphs);
    // Offsets from here on count from the start of the glyph data.
    for (int c = 0; c < 256; ++c) font->glyphs[c].offset = font->glyphs[c].offset - FONT_TABLE_END;
  }
  // A fixed-width font can reach this limit but not pass it, so the test matters for proportional
  // fonts.
  if (size > kMaxGlyphData) return fail();
  font->size = size;

  if (memory == FontMemory::ORDINARY) {
    font->data = static_cast<uint8_t*>(std::calloc(std::max<uint32_t>(size, 1), 1));
    if (!font->data) return fail();
  } else {
    uint8_t* window = ems_frame(1);
    // The page count comes from font->size, which must therefore be set before this call.
    if (!window || !ems_alloc_for(font)) return fail();
    in_ems = true;
  }
  font->fixed_width = head.fixed_width;
  font->height = head.height;

  // The file now stands just past the header or the glyph table, which is where the glyph data
  // begin, so no seek is needed.
  if (font->data) {
    read_some(f, font->data, size);
  } else if (!read_into_ems(f, font, ems_frame(1))) {
    return fail();
  }
  std::fclose(f);
  set_status(status, 0);
  return font;
}

void gfx_font_free(FontHandle font, int16_t* status) {
  // Comes first because current_data may point at the memory about to be freed. It takes effect
  // even when the call then fails.
  drop_current();
  bool listed = false;
  // Compares addresses without following the handle, so null or a record no longer in the list is
  // refused before it is read.
  for (FontRecord* r = gfx_font_state.list_head.next; r; r = r->next) listed = listed || r == font;
  if (!listed) {
    set_status(status, 1);
    return;
  }
  if (font->data) {
    std::free(font->data);
    font->data = nullptr;
  } else if (!ems_release(font)) {
    set_status(status, 1);
    return;
  }
  std::free(font->glyphs);
  unlink(font);
  std::free(font);
  set_status(status, 0);
}

void gfx_font_select(FontHandle font, int16_t* status) {
  // Selecting the current font again keeps its working copy instead of fetching the pages once
  // more.
  if (font && font == gfx_font_state.current) {
    set_status(status, 0);
    return;
  }
  drop_current();
  if (!font) {
    set_status(status, 1);
    return;
  }
  const uint8_t* data = font->data;
  if (!data) {
    gfx_font_state.working_copy = copy_from_ems(font);
    if (!gfx_font_state.working_copy) {
      set_status(status, 1);
      return;
    }
    data = gfx_font_state.working_copy;
  }
  gfx_font_state.current = font;
  gfx_font_state.current_data = data;
  set_status(status, 0);
}

FontHandle gfx_font_current() { return gfx_font_state.current; }

uint16_t gfx_text_width(const char* text, int16_t len, int16_t spacing, int16_t* status) {
  uint16_t t = text ? measure(gfx_font_state.current, reinterpret_cast<const uint8_t*>(text), len, spacing) : 0;
  set_status(status, t == 0 ? 1 : 0);
  return t;
}

void gfx_text_draw(const char* text, int16_t len, int16_t fg, int16_t bg, int16_t x, int16_t y, int16_t spacing,
                   int16_t justify, int16_t box_width, int16_t* status) {
  const FontRecord* font = gfx_font_state.current;
  // Tested before the font, so drawing an empty text succeeds even with no font current.
  if (!text || len <= 0) {
    set_status(status, 0);
    return;
  }
  if (!font) {
    set_status(status, 1);
    return;
  }
  const auto* s = reinterpret_cast<const uint8_t*>(text);
  const uint16_t t = measure(font, s, len, spacing);

  int pen = x;
  uint16_t gap = 0;
  switch (justify) {
    case TEXT_RIGHT: pen = x - t; break;
    case TEXT_CENTRE: pen = x + box_width / 2 - t / 2; break;
    case TEXT_SPREAD: {
      int words = 0;
      for (int i = 0; i < len; ++i)
        if (s[i] != ' ' && (i == 0 || s[i - 1] == ' ')) ++words;
      uint16_t box = static_cast<uint16_t>(box_width);
      // With a box of 100, a text of 80 and three words, both gaps get 20 / 2 = 10 pixels. A
      // single word or a text that fills the box gets no gap and starts at x.
      if (words >= 2 && box > t) gap = static_cast<uint16_t>((box - t) / (words - 1));
      break;
    }
    default: break;
  }

  uint8_t* screen = platform::machine().display().pixels();
  for (int i = 0; i < len; ++i) {
    GlyphRef g = glyph_of(font, s[i]);
    draw_glyph(screen, font, gfx_font_state.current_data, g, pen, y, fg, bg);
    // The first space after a word carries the gap; leading spaces and further spaces of a run do
    // not. Gap and spacing columns are skipped by the pen, not painted in bg.
    if (justify == TEXT_SPREAD && s[i] == ' ' && i > 0 && s[i - 1] != ' ') pen += gap;
    pen += g.width + spacing;
  }
  set_status(status, 0);
}
