// shelfdex-disc font: makes one of the program's font files from a TrueType/OpenType
// font (proportional) or a PC console font (fixed width).
#include <cctype>
#include <bitset>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "made_font.h"
#include "psf_source.h"
#include "truetype_source.h"

namespace {

using namespace fonttool;

constexpr const char* kUsage =
    "usage: shelfdex-disc font SOURCE OUT [--height N] [--size PX | --whole-glyphs] [--autohint] [--codes LIST] [--replace CODE=FILE:CODE ...]\n";

constexpr const char* kHelp =
    "Makes a font file of the program from a scalable font or a PC console font.\n"
    "\n"
    "  SOURCE   a TrueType/OpenType font (.ttf, .otf): makes a proportional font, rendered\n"
    "           in monochrome at the largest pixel size whose ascent plus descent fit;\n"
    "           or a PSF1/PSF2 console font (.psf, .psf.gz): makes a fixed-width font\n"
    "  OUT      the font file to write; the number in its name is its height in rows\n"
    "           (HELVB.28P is 28 rows high, 8X14.14N 14)\n"
    "\n"
    "  --height N               rows, when OUT's name does not say\n"
    "  --size PX                scalable fonts: render at PX pixels instead\n"
    "  --whole-glyphs           scalable fonts: fit the ink of every glyph, not only the\n"
    "                           font's ascent and descent (a smaller size where accents\n"
    "                           or cedillas reach further; box drawing may still be cut)\n"
    "  --autohint               scalable fonts: fit the outlines to the pixels with FreeType's\n"
    "                           auto-hinter instead of the font's own hints (stems of one\n"
    "                           width where the font's hints widen a few letters' stems)\n"
    "  --codes LIST             keep only these codes (0x20-0x7E,0x9C: codes and ranges);\n"
    "                           the others draw as nothing. A large font keeps its glyph\n"
    "                           data under the 64 KB the program can hold\n"
    "  --replace CODE=FILE:C    console fonts: take code CODE from glyph C of the\n"
    "                           console font FILE (by position); codes are decimal or\n"
    "                           0x hex; may be given more than once\n"
    "  -h, --help               this text\n"
    "\n"
    "Codes 0 to 255 are the PC character set (code page 437), the control codes as their\n"
    "graphics. A scalable font is searched for each code's Unicode character; a console\n"
    "font through its Unicode table, or by position when it has none. Codes the source\n"
    "lacks draw as nothing and are reported.\n"
    "\n"
    "  shelfdex-disc font LiberationSans-Bold.ttf HELVB.28P\n"
    "  shelfdex-disc font LiberationSans-Regular.ttf DIALOG.16P --autohint\n"
    "  shelfdex-disc font cp865-8x14.psf.gz 8X14.14N --replace 0x9B=cp850-8x14.psf.gz:0xBD\n";

// One --replace argument, parsed: the code to overwrite, the console font file to read, and the
// glyph's position in it.
struct Replacement {
  uint8_t code;
  std::string file;
  int from;
};

struct Options {
  std::string source, out;
  // 0 means not given; parse() then takes the height from the name of OUT, and lets -1 through
  // only with 1 to 255 here.
  int height = 0;
  TrueTypeOptions truetype;
  std::vector<Replacement> replacements;
  std::bitset<256> codes = std::bitset<256>().set();  // the codes kept
};

int usage_error(const std::string& message) { return disc_usage_error("font", message, kUsage); }

int failure(const std::string& message) { return disc_failure("font", message); }

// Base 0 lets the prefix choose the base: 0x1C and 28 are the same number, and a leading 0 means
// octal, so 010 reads as 8.
bool parse_number(const std::string& text, long low, long high, long& value) {
  return disc_parse_long(text, low, high, value, 0);
}

bool parse_replacement(const std::string& spec, Replacement& r) {
  // The first '=' and the last ':' are the separators, so the file name between them may hold
  // colons. In 0x9B=a.psf:0xBD they stand at 4 and 10, and the name is the 5 characters from 5.
  // The test against eq + 2 refuses an empty name.
  size_t eq = spec.find('='), colon = spec.rfind(':');
  if (eq == std::string::npos || colon == std::string::npos || colon < eq + 2) return false;
  long code, from;
  if (!parse_number(spec.substr(0, eq), 0, 255, code) || !parse_number(spec.substr(colon + 1), 0, 65535, from))
    return false;
  r = {static_cast<uint8_t>(code), spec.substr(eq + 1, colon - eq - 1), static_cast<int>(from)};
  return true;
}

// A list like "0x20-0x7E,0x9C" into the set of codes it names.
bool parse_codes(const std::string& list, std::bitset<256>& codes) {
  // Clearing first means the list replaces the default of 256 codes, and a second --codes replaces
  // the first. After a failure the set is left partly filled, which does not matter because
  // parse() then ends the run.
  codes.reset();
  size_t start = 0;
  // The <= lets an empty last item through to the number parser, which refuses it: an empty list
  // or one ending in a comma is an error, not ignored.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t dash = item.find('-');
    long low, high;
    // Without a dash, dash is npos and the substring is the whole item, so low and high are the
    // same code. The range 0x20-0x7E sets 95 codes; one that runs backwards is refused below.
    if (!parse_number(item.substr(0, dash), 0, 255, low)) return false;
    high = low;
    if (dash != std::string::npos && (!parse_number(item.substr(dash + 1), 0, 255, high) || high < low)) return false;
    for (long c = low; c <= high; ++c) codes.set(static_cast<size_t>(c));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

// Codes left out by --codes draw as nothing, and are not reported as lacking.
void keep_only(MadeFont& font, const std::bitset<256>& codes) {
  // A proportional glyph drops to width 0 and takes no bitmap bytes in the file. A fixed-width one
  // still owns a cell, so its rows become zeros of the full cell size, which font_problem() checks
  // when the glyph's width is set.
  for (int c = 0; c < 256; ++c) {
    if (codes.test(static_cast<size_t>(c))) continue;
    font.glyphs[c].rows.clear();
    if (!font.fixed_width)
      font.glyphs[c].width = 0;
    else
      font.glyphs[c].rows.assign(static_cast<size_t>((font.fixed_width + 7) / 8 * font.height), 0);
    // Marks the code as dealt with, so that report_missing() passes over it.
    font.glyphs[c].present = true;
  }
}

// The rows a name like HELVB.28P asks for: the digits that open its extension; 0 if none.
int height_in_name(const std::string& out) {
  // The extension keeps its dot, hence the start at 1. At most three digits are read, so the
  // result can reach 999 and parse() has to check the upper limit. For 8X14.14N the extension is
  // .14N, which gives 14; the digits before the dot play no part.
  std::string ext = std::filesystem::path(out).extension().string();
  long n = 0;
  size_t i = 1;
  for (; i < ext.size() && i < 4 && ext[i] >= '0' && ext[i] <= '9'; ++i) n = n * 10 + (ext[i] - '0');
  return i > 1 ? static_cast<int>(n) : 0;
}

// Goes up to the three-byte form, enough for characters to U+FFFF. U+263A becomes E2 98 BA.
std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Goes by the present flag and not by width or ink, so a glyph that is merely blank, such as a
// space, is not reported. These are warnings only: the file is written by then and the exit code
// stays 0.
void report_missing(const MadeFont& font) {
  int missing = 0;
  for (int c = 0; c < 256; ++c) {
    if (font.glyphs[c].present) continue;
    char32_t u = cp437_graphic(static_cast<uint8_t>(c));
    std::fprintf(stderr, "shelfdex-disc font: warning: no glyph for code 0x%02X %s (U+%04X); it draws as nothing\n", c,
                 utf8(u).c_str(), static_cast<unsigned>(u));
    ++missing;
  }
  if (missing) std::fprintf(stderr, "shelfdex-disc font: warning: %d of 256 codes have no glyph\n", missing);
}

// Puts the codes on one line after their count, and prints nothing for an empty list. Each code
// takes five characters and the terminator, within the buffer of 8 for codes up to 255.
void warn_codes(const std::string& what, const std::vector<int>& codes) {
  if (codes.empty()) return;
  std::string list;
  for (int c : codes) {
    char buf[8];
    std::snprintf(buf, sizeof buf, " 0x%02X", c);
    list += buf;
  }
  std::fprintf(stderr, "shelfdex-disc font: warning: %zu glyphs %s:%s\n", codes.size(), what.c_str(), list.c_str());
}

// Parses the arguments; returns -1 to go on, else the exit code.
int parse(int argc, char** argv, Options& o) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not see it again. It is taken
    // even when it starts with a dash; the option's own parser decides whether it will do.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    long n;
    // Help ends the parse at once with exit code 0, so the arguments after it are not looked at;
    // an error in an earlier one has already returned.
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      return 0;
    } else if (a == "--height") {
      if (!value(v) || !parse_number(v, 1, 255, n)) return usage_error("--height takes a number of rows, 1 to 255");
      o.height = static_cast<int>(n);
    } else if (a == "--size") {
      if (!value(v) || !parse_number(v, 1, 1000, n)) return usage_error("--size takes a pixel size, 1 to 1000");
      o.truetype.pixel_size = static_cast<int>(n);
    } else if (a == "--whole-glyphs") {
      o.truetype.whole_glyphs = true;
    } else if (a == "--autohint") {
      o.truetype.autohint = true;
    } else if (a == "--codes") {
      if (!value(v) || !parse_codes(v, o.codes))
        return usage_error("--codes takes codes and ranges 0 to 255, for example 0x20-0x7E,0x9C");
    } else if (a == "--replace") {
      Replacement r;
      if (!value(v) || !parse_replacement(v, r))
        return usage_error("--replace takes CODE=FILE:CODE, for example 0x9B=cp850-8x14.psf.gz:0xBD");
      // Kept in the order given, since they are applied in that order and a later one for the same
      // code wins.
      o.replacements.push_back(r);
    } else if (a.size() > 1 && a[0] == '-') {
      return usage_error("unknown option '" + a + "'");
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) return usage_error("give a SOURCE font and the OUT file to write");
  o.source = positional[0];
  o.out = positional[1];
  int named = height_in_name(o.out);
  // A height of 0 means unsaid on either side, so only two stated heights that differ are an
  // error. HELVB.28P with --height 28 passes, with --height 30 it does not.
  if (o.height && named && o.height != named)
    return usage_error("the name " + o.out + " says " + std::to_string(named) + " rows but --height says " +
                       std::to_string(o.height));
  if (!o.height) o.height = named;
  if (!o.height) return usage_error("the name " + o.out + " does not say the height (like HELVB.28P); give --height N");
  // Only a height from the name can be too large here, as --height was already held to 255.
  if (o.height > 255) return usage_error("a font is at most 255 rows high");
  return -1;
}

// Returns -1 when the font is made, else the exit code of the error it has printed, as parse()
// does. The scalable-font options are refused rather than ignored.
int make_from_psf(const Options& o, const std::string& bytes, MadeFont& font, std::string& how) {
  if (o.truetype.pixel_size || o.truetype.whole_glyphs || o.truetype.autohint)
    return usage_error("--size, --whole-glyphs and --autohint are for scalable fonts; a console font has its own size");
  PsfFont psf;
  std::string error;
  if (!parse_psf(bytes, psf, error)) return failure(o.source + ": " + error);
  if (!psf_to_font(psf, o.height, font, error)) return failure(o.source + ": " + error);
  // Console fonts already read, by the file name as given, so that several codes taken from one
  // file read and parse it once.
  std::map<std::string, PsfFont> others;
  for (const Replacement& r : o.replacements) {
    auto it = others.find(r.file);
    if (it == others.end()) {
      PsfFont other;
      // The message from read_psf() already names the file, so no name is put before it, unlike
      // the errors of SOURCE above.
      if (!read_psf(r.file, other, error)) return failure(error);
      it = others.emplace(r.file, std::move(other)).first;
    }
    if (!replace_glyph(font, r.code, it->second, r.from, error))
      return failure("cannot replace code " + std::to_string(r.code) + " from " + r.file + ": " + error);
  }
  how = "fixed width " + std::to_string(font.fixed_width) + ", from a " + std::to_string(psf.width) + "x" +
        std::to_string(psf.height) + " console font " +
        (psf.has_unicode_table ? "through its Unicode table" : "by position (it has no Unicode table)");
  if (!o.replacements.empty()) how += ", " + std::to_string(o.replacements.size()) + " codes replaced";
  return -1;
}

// Returns as make_from_psf() does. The font library is given the path and not the bytes already
// read.
int make_from_truetype(const Options& o, MadeFont& font, std::string& how) {
  if (!o.replacements.empty()) return usage_error("--replace is for console fonts");
  TrueTypeResult r;
  std::string error;
  if (!truetype_to_font(o.source, o.height, o.truetype, font, r, error)) return failure(error);
  // keep_only() has not run yet, so codes that --codes leaves out may still be in these lists.
  // They are taken out first, or the user would be warned about glyphs that will be blank anyway.
  for (auto* codes : {&r.failed_codes, &r.cut_codes})
    std::erase_if(*codes, [&](int c) { return !o.codes.test(static_cast<size_t>(c)); });
  warn_codes("cannot be rendered and draw as nothing", r.failed_codes);
  warn_codes("have ink outside the " + std::to_string(o.height) + "-row cell, which is cut", r.cut_codes);
  how = "proportional, " + r.family + " at " + std::to_string(r.pixel_size) + " pixels" +
        (o.truetype.autohint ? ", auto-hinted" : "") + " (ascent " + std::to_string(r.ascent) + ", descent " +
        std::to_string(r.descent) + ", baseline on row " + std::to_string(r.baseline) + ")";
  return -1;
}

}  // namespace

int disc_font(int argc, char** argv) {
  Options o;
  // An exit code of 0 or more ends the run, 0 being the help text; -1 means the options are
  // complete.
  if (int code = parse(argc, argv, o); code >= 0) return code;

  std::string bytes, error;
  if (!read_maybe_gzip(o.source, bytes, error)) return failure(error);
  MadeFont font;
  std::string how;
  // The contents decide the kind of source, not its name: bytes with a PSF signature, after
  // unpacking, go the console way and anything else is tried as a scalable font.
  int code = is_psf(bytes) ? make_from_psf(o, bytes, font, how) : make_from_truetype(o, font, how);
  if (code >= 0) return code;
  keep_only(font, o.codes);
  // Checked after keep_only(), which changes widths and rows, and before the output is opened:
  // opening truncates, so a font that cannot be written leaves an existing file as it was.
  if (std::string problem = font_problem(font); !problem.empty()) return failure(problem);

  std::string file = font_file_bytes(font);
  std::ofstream out(o.out, std::ios::binary | std::ios::trunc);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  // Closing flushes what is still buffered, so the test after it also catches a write that fails
  // only then, such as on a full disk.
  out.close();
  if (!out) return failure("cannot write " + o.out);

  report_missing(font);
  std::string ext = std::filesystem::path(o.out).extension().string();
  // The last letter of the extension tells the kind, in either case: P for proportional, N for
  // fixed width. A mismatch or another letter does not stop the run.
  char kind = ext.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(ext.back())));
  if ((kind == 'P' && font.fixed_width) || (kind == 'N' && !font.fixed_width))
    std::fprintf(stderr, "shelfdex-disc font: warning: the name %s suggests a %s font\n", o.out.c_str(),
                 kind == 'P' ? "proportional" : "fixed-width");
  uint32_t data = font_glyph_data_size(font);
  // Only a warning, as the file is already written; --codes can bring the size down for a
  // proportional font, where a dropped glyph takes no data.
  if (data >= 65536) std::fprintf(stderr, "shelfdex-disc font: warning: %u bytes of glyph data, 64 KB or more\n", data);
  std::printf("%s: %d rows, %s; %zu bytes\n", o.out.c_str(), font.height, how.c_str(), file.size());
  return 0;
}
