// The font tool's console-font reader (PSF1 and PSF2, gzip-compressed or not): the
// input is the file, read as `shelfdex-disc font` reads it. The same bytes compressed
// must read the same. A font that reads is made into the program's font file at a few
// heights, with a glyph replaced as --replace does, and the program's font loader must
// take what the tool writes.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "font/made_font.h"
#include "font/psf_source.h"
#include "gfx/font.h"
#include "reader_fuzz.h"

namespace {

using namespace fonttool;

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::abort();
}

bool same(const PsfFont& a, const PsfFont& b) {
  return a.width == b.width && a.height == b.height && a.glyphs == b.glyphs &&
         a.has_unicode_table == b.has_unicode_table && a.unicode == b.unicode;
}

void write_gzip(const std::string& path, const std::string& bytes) {
  gzFile f = gzopen(path.c_str(), "wb");
  if (!f || (!bytes.empty() && gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size())) <= 0)) std::abort();
  gzclose(f);
}

// The program's loader on the tool's file: the same size, height and glyph data.
void check_loads(const MadeFont& font) {
  const std::string file = font_file_bytes(font);
  fuzzing::write_file("MADE.FNT", file);
  fuzzing::run([&] {
    int16_t status = 0;
    FontHandle h = gfx_font_load(fuzzing::path_of("MADE.FNT").c_str(), FontMemory::ORDINARY, &status);
    if (!h || status != 0) finding("the program cannot load the font the tool made");
    if (h->fixed_width != font.fixed_width || h->height != font.height || h->size != font_glyph_data_size(font))
      finding("the loaded font differs from the one made");
    gfx_font_free(h, &status);
  });
}

void make_fonts(const PsfFont& psf, uint8_t choice) {
  // Its own height and one more chosen by the input (each height makes and loads a font).
  for (int height : {psf.height, (choice & 8) ? 14 : psf.height + 1 + (choice & 7)}) {
    MadeFont font;
    std::string error;
    if (!psf_to_font(psf, height, font, error)) {
      if (height >= psf.height) finding("psf_to_font refused a height it fits in: " + error);
      continue;
    }
    if (!psf.glyphs.empty()) {
      int from = static_cast<int>(choice % psf.glyphs.size());
      if (!replace_glyph(font, choice, psf, from, error)) finding("replace_glyph refused its own font: " + error);
    }
    if (font_problem(font).empty()) check_loads(font);
  }
}

std::string psf1(bool table) {
  std::string b = {'\x36', '\x04', static_cast<char>(table ? 2 : 0), '\x08'};
  for (int g = 0; g < 256; ++g)
    for (int r = 0; r < 8; ++r) b += static_cast<char>(g ^ (r * 37));
  if (table)
    for (int g = 0; g < 256; ++g) {
      fuzzing::put_u16(b, static_cast<uint16_t>(g < 128 ? g : 0x2500 + g));
      if (g == 65) fuzzing::put_u16(b, 0xFFFE), fuzzing::put_u16(b, 0x41), fuzzing::put_u16(b, 0x301);
      fuzzing::put_u16(b, 0xFFFF);
    }
  return b;
}

std::string psf2(int width, int height, int count, bool table) {
  std::string b;
  const int charsize = (width + 7) / 8 * height;
  for (uint32_t v : {0x864AB572u, 0u, 32u, table ? 1u : 0u, static_cast<uint32_t>(count),
                     static_cast<uint32_t>(charsize), static_cast<uint32_t>(height), static_cast<uint32_t>(width)})
    fuzzing::put_u32(b, v);
  for (int i = 0; i < count * charsize; ++i) b += static_cast<char>(i * 7);
  if (table)
    for (int g = 0; g < count; ++g) {
      if (g == 1)
        b += "\xE2\x98\xBA";  // U+263A, the face of code 1
      else if (g == 0x9C)
        b += "\xC2\xA3";
      else
        b += static_cast<char>(g < 0x80 ? g : '?');
      if (g == 2)
        b += "\xFE"
             "e\xCC\x81";
      b += '\xFF';
    }
  return b;
}

std::vector<std::string> seeds() {
  std::vector<std::string> s = {psf1(false), psf1(true), psf2(8, 16, 256, true), psf2(12, 10, 40, false),
                                psf2(9, 3, 300, true)};
  // a compressed font, as console fonts are shipped
  const std::string gz = fuzzing::path_of("seed.gz");
  write_gzip(gz, psf2(8, 8, 256, true));
  std::FILE* raw = std::fopen(gz.c_str(), "rb");
  if (!raw) std::abort();
  char buf[4096];
  std::string packed;
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, raw)) > 0;) packed.append(buf, n);
  std::fclose(raw);
  s.push_back(packed);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzing::machine();
  fuzzing::write_seeds_if_asked(*argc, *argv, seeds());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzzing::INPUT_MAX) return 0;
  const std::string path = fuzzing::path_of("FONT.PSF");
  fuzzing::write_file("FONT.PSF", data, size);
  PsfFont psf;
  std::string error;
  bool read = read_psf(path, psf, error);
  if (!read) {
    if (error.empty()) finding("read_psf failed without saying why");
    return 0;
  }
  if (static_cast<int>(psf.unicode.size()) != static_cast<int>(psf.glyphs.size()))
    finding("the Unicode table does not have one entry per glyph");
  for (const auto& g : psf.glyphs)
    if (g.size() != static_cast<size_t>((psf.width + 7) / 8 * psf.height)) finding("a glyph of the wrong size");

  std::string bytes;
  if (!read_maybe_gzip(path, bytes, error)) finding("read_psf read what read_maybe_gzip cannot");
  if (size < 2 || data[0] != 0x1F || data[1] != 0x8B) {
    const std::string gz = fuzzing::path_of("FONT.PSF.GZ");
    write_gzip(gz, bytes);
    PsfFont again;
    if (!read_psf(gz, again, error) || !same(psf, again)) finding("the compressed font reads otherwise");
  }
  make_fonts(psf, size ? data[size - 1] : 0);
  return 0;
}
