/*
 * Runs the font subcommand on real and hand-built sources and checks the result as file bytes or
 * as pixels drawn on the headless machine. A typical test passes its arguments to run_font_tool,
 * loads the written file through the fixture and measures single glyphs on the display. That
 * display is shared, so each measurement clears it, draws and reads back before the next one
 * starts. Tests on hand-built PSF bytes run anywhere, while those on installed fonts skip what is
 * absent. The last test calls the TrueType converter directly, because it needs the sizes and cut
 * codes that the exit code does not show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "commands.h"
#include "font/truetype_source.h"
#include "gfx/font.h"
#include "platform/cp437.h"
#include "platform/headless/headless_machine.h"
#include "platform/snapshot.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The subcommand name goes in first because an insert can move the strings, and argv holds
// pointers into them. The closing null follows the convention of main and is not counted in argc,
// which is taken from args.
int run_font_tool(std::vector<std::string> args) {
  args.insert(args.begin(), "font");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return disc_font(static_cast<int>(args.size()), argv.data());
}

const fs::path kLiberation = "/usr/share/fonts/truetype/liberation2";
const fs::path kConsoleFonts = "/usr/share/consolefonts";

// The fonts of the demo disc, made from Debian's fonts.
struct RealFont {
  // The extension of the output name carries the height and the spacing: HELVB.28P is 28 rows high
  // and proportional, and 8X14.14N is 14 rows high and of fixed width.
  const char* out;
  fs::path source;
  std::vector<std::string> options;
};

std::vector<RealFont> real_fonts() {
  // Code page 865 differs from 437 at three codes, so those glyphs come from the 850 font. Each
  // replacement reads code=file:glyph; the cent sign, for example, is 0x9B in code page 437 but
  // 0xBD in 850.
  const std::string cp850 = (kConsoleFonts / "cp850-8x14.psf.gz").string();
  return {
      {"HELVB.28P", kLiberation / "LiberationSans-Bold.ttf", {}},
      {"HELVB.22P", kLiberation / "LiberationSans-Bold.ttf", {}},
      {"DIALOG.16P", kLiberation / "LiberationSans-Regular.ttf", {"--autohint"}},
      {"DIALOG.13P", kLiberation / "LiberationSans-Regular.ttf", {"--autohint"}},
      // Letters and the accented ones only: all 256 codes at 73 rows pass 64 KB.
      {"TIMES.73P", kLiberation / "LiberationSerif-Bold.ttf", {"--codes", "0x20-0x7E,0x80-0xAF,0xE1"}},
      {"8X14.14N",
       kConsoleFonts / "cp865-8x14.psf.gz",
       {"--replace", "0x9B=" + cp850 + ":0xBD", "--replace", "0x9D=" + cp850 + ":0xBE", "--replace",
        "0xAF=" + cp850 + ":0xAF"}},
  };
}

class FontToolTest : public testing::Test {
 protected:
  void SetUp() override { platform::install_headless(); }
  // Runs after a failed assertion too, so fonts loaded before the failure are also freed. The loop
  // takes whatever is at the head of the list each time and ends only because freeing a font
  // unlinks it.
  void TearDown() override {
    while (FontHandle f = gfx_font_state.list_head.next) gfx_font_free(f, nullptr);
  }

  // The status starts at -1, so a load that never sets it is reported as a failure. A fatal
  // assertion cannot be used in a function that returns a value, so callers check the handle for
  // null themselves.
  FontHandle load(const fs::path& file) {
    int16_t status = -1;
    FontHandle f = gfx_font_load(file.c_str(), FontMemory::ORDINARY, &status);
    EXPECT_EQ(status, 0) << file;
    return f;
  }

  // Draws one code in 15 at the top-left corner of a page 0 cleared to 0.
  static void draw(FontHandle font, uint8_t code) {
    gfx_font_select(font, nullptr);
    // The display holds one byte per pixel. Without the clearing, ink left by the previous glyph
    // would be counted with this one.
    std::memset(platform::machine().display().pixels(), 0, 640 * 480);
    char c = static_cast<char>(code);
    gfx_text_draw(&c, 1, 15, 0, 0, 0, 0, TEXT_LEFT, 0, nullptr);
  }
  // Pixels of colour 15 after drawing one code.
  static int ink_of(FontHandle font, uint8_t code) {
    draw(font, code);
    auto& d = platform::machine().display();
    int ink = 0;
    // Only the font's own rows and the first 255 columns are scanned, which bounds the glyph width
    // this can measure.
    for (int y = 0; y < font->height; ++y)
      for (int x = 0; x < 255; ++x) ink += d.pixel(x, y) == 15;
    return ink;
  }
  // The width of a glyph's thinnest upright stroke: over the rows with ink, the least
  // of each row's longest run.
  static int thinnest_stroke(FontHandle font, uint8_t code) {
    draw(font, code);
    auto& d = platform::machine().display();
    int thinnest = 255;
    for (int y = 0; y < font->height; ++y) {
      int longest = 0, run = 0;
      for (int x = 0; x < 64; ++x) {
        run = d.pixel(x, y) == 15 ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      // A row without ink has a longest run of 0 and would otherwise pull the minimum down to 0.
      if (longest) thinnest = std::min(thinnest, longest);
    }
    return thinnest;
  }
  // The text measuring call takes no font, so the font must be selected first. Nothing is drawn,
  // and the page keeps its contents.
  static int width_of(FontHandle font, uint8_t code) {
    gfx_font_select(font, nullptr);
    char c = static_cast<char>(code);
    return gfx_text_width(&c, 1, 0, nullptr);
  }

  testsupport::TempDir dir_;
};

std::string cp437(const char* utf8) { return platform::utf8_to_cp437(utf8); }

// £, the accented letters of the Western European languages, and a few more.
const std::string kMustHave = cp437("£AZaz09ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢¥áíóúñÑ¿¡«»ß");

TEST_F(FontToolTest, MakesTheDemoDiscFontsFromRealFonts) {
  for (const RealFont& f : real_fonts()) {
    if (!fs::exists(f.source)) {
      std::printf("skipped %s: %s is not installed (fonts-liberation2, console-data)\n", f.out, f.source.c_str());
      // One missing package leaves out only its own fonts; the others are still made and checked.
      continue;
    }
    SCOPED_TRACE(f.out);
    std::vector<std::string> args = {f.source.string(), (dir_ / f.out).string()};
    args.insert(args.end(), f.options.begin(), f.options.end());
    ASSERT_EQ(run_font_tool(args), 0);
    FontHandle font = load(dir_ / f.out);
    ASSERT_NE(font, nullptr);
    // For HELVB.28P the extension without its dot is 28P, and stoi stops at the letter, giving 28.
    const int height = std::stoi(fs::path(f.out).extension().string().substr(1));
    EXPECT_EQ(font->height, height);
    const bool fixed = fs::path(f.out).extension().string().back() == 'N';
    EXPECT_EQ(font->fixed_width != 0, fixed);
    for (char c : kMustHave) {
      // Plain char may be signed, and é as 0x82 would then become a negative code; the cast keeps
      // it at 130.
      uint8_t code = static_cast<uint8_t>(c);
      EXPECT_GT(width_of(font, code), 0) << "code " << int(code);
      EXPECT_GT(ink_of(font, code), 0) << "code " << int(code);
    }
    EXPECT_EQ(ink_of(font, ' '), 0);
    if (fixed) {
      // A fixed font is a two-byte header and one byte per row for each of 256 glyphs: 2 + 256 *
      // 14 = 3586.
      EXPECT_EQ(fs::file_size(dir_ / f.out), 3586u);
      // Every code of the character set has its glyph, box drawing included.
      for (int code = 1; code < 256; ++code) {
        if (code == ' ' || code == 0xFF) continue;  // the two blanks of the set
        EXPECT_GT(ink_of(font, static_cast<uint8_t>(code)), 0) << code;
      }
    }
  }
}

// Draws a line of each font into page 0 and keeps a picture in the build tree.
TEST_F(FontToolTest, SnapshotOfEachFont) {
  auto& display = platform::machine().display();
  std::memset(display.pixels(), 1, 640 * 480);
  // The top row of the next line of text. With the six fonts installed it ends at 2 + 30 + 24 + 18
  // + 15 + 75 + 16 + 4 * 15 = 240 of the 480 rows, so further fonts need to fit in what remains.
  int y = 2;
  int made = 0;
  for (const RealFont& f : real_fonts()) {
    if (!fs::exists(f.source)) continue;
    std::vector<std::string> args = {f.source.string(), (dir_ / f.out).string()};
    args.insert(args.end(), f.options.begin(), f.options.end());
    ASSERT_EQ(run_font_tool(args), 0) << f.out;
    FontHandle font = load(dir_ / f.out);
    ASSERT_NE(font, nullptr);
    gfx_font_select(font, nullptr);
    // The long line has 44 characters, which at 73 rows would have to average under 15 pixels each
    // to fit 640 columns, so the large font gets a short one.
    const std::string line = std::string(f.out) == "TIMES.73P" ? cp437("Velkenbrook £9")
                                                               : cp437("Velkenbrook: £12.50 café Ä Ö Ü ß ñ ç « » ½ ¿");
    gfx_text_draw(line.data(), static_cast<int16_t>(line.size()), 15, -1, 4, static_cast<int16_t>(y), 0, TEXT_LEFT, 0,
                  nullptr);
    y += font->height + 2;
    if (font->fixed_width) {
      std::string all;
      for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
      // The string holds codes 1 to 255, so the character at index i has code i + 1. Three rows of
      // 64 leave 63 for the last; a fourth 64 would count one character too many.
      for (int part = 0; part < 4; ++part) {
        gfx_text_draw(all.data() + part * 64, part == 3 ? 63 : 64, 14, 0, 4, static_cast<int16_t>(y), 1, TEXT_LEFT, 0,
                      nullptr);
        y += font->height + 1;
      }
    }
    ++made;
  }
  if (made == 0) GTEST_SKIP() << "no real fonts installed (fonts-liberation2, console-data)";
  fs::path out = fs::path(SHELFDEX_BINARY_DIR) / "tests" / "tools" / "font" / "font_snapshot.png";
  std::string error;
  ASSERT_TRUE(platform::write_snapshot_png(display, out.string(), &error)) << error;
  std::printf("snapshot: %s\n", out.c_str());
}

// A PSF2 font of 8x2 glyphs with a Unicode table: glyph g has g + 1 in its first row.
std::string psf2(const std::vector<std::string>& utf8_per_glyph) {
  std::string b(32, '\0');
  // Stores a 32-bit value lowest byte first, as PSF2 requires: the magic number lands as 72 B5 4A
  // 86.
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
  };
  put(0, 0x864AB572u);
  put(8, 32);
  // This flag announces the Unicode table after the glyphs; without it a reader would have to go
  // by glyph position.
  put(12, 1);
  put(16, static_cast<uint32_t>(utf8_per_glyph.size()));
  put(20, 2);
  put(24, 2);
  put(28, 8);
  // The first row tells the glyphs apart and the second, 0x81, is the same in each, so a wrong
  // offset or swapped rows show up in the bytes. Glyph 2 is 03 81.
  for (size_t g = 0; g < utf8_per_glyph.size(); ++g) {
    b += static_cast<char>(g + 1);
    b += '\x81';
  }
  // The byte FF ends each glyph's entry and can never occur in UTF-8, so it cannot be mistaken for
  // part of a character.
  for (const std::string& chars : utf8_per_glyph) b += chars + '\xFF';
  return b;
}

// A PSF1 font of 8x2 glyphs in code-page order, without a table: glyph c is c, c.
std::string psf1() {
  // The braces build the string from single characters, so the zero mode byte is kept; a plain
  // literal would end there. That mode means 256 glyphs and no table, and the last byte gives 2
  // bytes per glyph.
  std::string b = {'\x36', '\x04', '\0', '\x02'};
  for (int c = 0; c < 256; ++c) b += std::string(2, static_cast<char>(c));
  return b;
}

TEST_F(FontToolTest, ConsoleFontsThroughTheirUnicodeTable) {
  // Glyph 2 shows é, and also the sequence e + combining acute, which must not make it e.
  dir_.write("uni.psf", psf2({"A", "\xC2\xA3",
                              "\xC3\xA9\xFE"
                              "e\xCC\x81",
                              "\xE2\x98\xBA", "\xE2\x94\x80"}));
  ASSERT_EQ(run_font_tool({(dir_ / "uni.psf").string(), (dir_ / "UNI.2N").string()}), 0);
  std::string file = testsupport::read_file(dir_ / "UNI.2N");
  ASSERT_EQ(file.size(), 2u + 256 * 2);
  // Glyphs are stored in code order straight after the two header bytes: with 2 rows, code 0x41
  // starts at 2 + 65 * 2 = 132.
  auto glyph = [&](int code) { return file.substr(2 + code * 2, 2); };
  EXPECT_EQ(glyph('A'), std::string("\x01\x81"));
  EXPECT_EQ(glyph(0x9C), std::string("\x02\x81"));  // £
  EXPECT_EQ(glyph(0x82), std::string("\x03\x81"));  // é
  EXPECT_EQ(glyph(0x01), std::string("\x04\x81"));  // the smiling face of code 1
  EXPECT_EQ(glyph(0xC4), std::string("\x05\x81"));  // ─
  EXPECT_EQ(glyph('e'), std::string(2, '\0'));      // lacking: blank
  // The two header bytes are the width and then the height.
  EXPECT_EQ(file[0], 8);
  EXPECT_EQ(file[1], 2);
}

TEST_F(FontToolTest, ConsoleFontsByPositionWithReplacements) {
  dir_.write("cp.psf", psf1());
  dir_.write("other.psf", psf2({"x", "y", "z"}));
  // Both numbers of a replacement may be decimal or hex: 65 is the letter A, and 0x00 names the
  // first glyph of the other font. The glyph number counts from 0, so :2 takes the third glyph, 03
  // 81.
  ASSERT_EQ(run_font_tool({(dir_ / "cp.psf").string(), (dir_ / "CP.4N").string(), "--replace",
                           "0x9B=" + (dir_ / "other.psf").string() + ":2", "--replace",
                           "65=" + (dir_ / "other.psf").string() + ":0x00"}),
            0);
  std::string file = testsupport::read_file(dir_ / "CP.4N");
  ASSERT_EQ(file.size(), 2u + 256 * 4);  // 2 rows centred in 4
  auto glyph = [&](int code) { return file.substr(2 + code * 4, 4); };
  // The explicit length is needed because the first byte is zero. Two spare rows split evenly,
  // leaving one blank row above and one below.
  EXPECT_EQ(glyph(0x42), std::string("\0\x42\x42\0", 4));
  EXPECT_EQ(glyph(0x9B), std::string("\0\x03\x81\0", 4));
  EXPECT_EQ(glyph('A'), std::string("\0\x01\x81\0", 4));
  // The code next to a replaced one keeps its own glyph.
  EXPECT_EQ(glyph(0x9C), std::string("\0\x9C\x9C\0", 4));
}

TEST_F(FontToolTest, DamagedConsoleFontsAreRefused) {
  std::string psf2_font = psf2({"A", "B"});
  // Works on a fresh copy each time, so each damaged font differs from the good one in a single
  // header field.
  auto with_u32 = [&](size_t at, uint32_t v) {
    std::string b = psf2_font;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
    return b;
  };
  // A whole PSF1 font here is 4 + 512 = 516 bytes, so 300 end among the glyphs; 34 bytes of PSF2
  // hold the header and one glyph of two. A glyph 8 pixels wide and 2 rows high takes 2 bytes,
  // which 3 contradicts.
  const std::vector<std::pair<const char*, std::string>> damaged = {
      {"PSF1 cut in its glyphs", psf1().substr(0, 300)},
      {"PSF1 header only", psf1().substr(0, 4)},
      {"PSF2 cut in its glyphs", psf2_font.substr(0, 34)},
      {"PSF2 with a huge glyph count", with_u32(16, 0xFFFFFFF0u)},
      {"PSF2 header past the end", with_u32(8, 0x7FFFFFF0u)},
      {"PSF2 glyph size not width x height", with_u32(20, 3)},
      {"PSF2 of width 0", with_u32(28, 0)},
  };
  for (const auto& [name, bytes] : damaged) {
    dir_.write("bad.psf", bytes);
    EXPECT_EQ(run_font_tool({(dir_ / "bad.psf").string(), (dir_ / "X.2N").string()}), 1) << name;
  }
  // A Unicode table cut short (here inside a UTF-8 sequence) still gives a font.
  dir_.write("cut.psf", psf2({"A", "\xC2\xA3"}).substr(0, 32 + 4 + 3));
  // Of the table only 41 FF C2 remains: a complete entry for A and the first byte of the pound
  // sign.
  EXPECT_EQ(run_font_tool({(dir_ / "cut.psf").string(), (dir_ / "X.2N").string()}), 0);
}

TEST_F(FontToolTest, CommandLineErrors) {
  dir_.write("cp.psf", psf1());
  dir_.write("junk.ttf", "not a font at all");
  const std::string cp = (dir_ / "cp.psf").string();
  struct Case {
    std::vector<std::string> args;
    int exit_code;
  };
  // Exit code 2 means the command line itself is wrong, and 1 means it was understood but the work
  // failed. A replacement with a code above 255 is therefore 2, while a well-formed one that names
  // an absent file is 1. The last case shows that --height makes up for a name without a height.
  const std::vector<Case> cases = {
      {{"--help"}, 0},
      {{}, 2},
      {{cp}, 2},
      {{cp, (dir_ / "OUT.2N").string(), "--bold"}, 2},
      {{cp, (dir_ / "NONAME.FNT").string()}, 2},               // no height in the name
      {{cp, (dir_ / "X.14N").string(), "--height", "16"}, 2},  // name and option disagree
      {{cp, (dir_ / "X.2N").string(), "--height"}, 2},
      {{cp, (dir_ / "X.2N").string(), "--size", "12"}, 2},  // console fonts have their size
      {{cp, (dir_ / "X.2N").string(), "--whole-glyphs"}, 2},
      {{cp, (dir_ / "X.2N").string(), "--autohint"}, 2},
      {{cp, (dir_ / "X.2N").string(), "--replace", "300=a.psf:1"}, 2},
      {{cp, (dir_ / "X.2N").string(), "--replace", "0x41"}, 2},
      {{cp, (dir_ / "X.2N").string(), "--replace", "0x41=" + (dir_ / "none.psf").string() + ":1"}, 1},
      {{cp, (dir_ / "X.1N").string()}, 1},  // 2-row glyphs do not fit 1 row
      {{(dir_ / "missing.ttf").string(), (dir_ / "X.16P").string()}, 1},
      {{(dir_ / "junk.ttf").string(), (dir_ / "X.16P").string()}, 1},
      {{cp, (dir_ / "no" / "such" / "dir" / "X.2N").string()}, 1},
      {{cp, (dir_ / "X.2N").string(), "--codes", "0x41-0x300"}, 2},
      {{cp, (dir_ / "X.2N").string(), "--codes", "0x42-0x41"}, 2},
      {{cp, (dir_ / "X.2N").string(), "--codes", "0x41,"}, 2},
      {{cp, (dir_ / "FONT.BIN").string(), "--height", "2"}, 0},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(run_font_tool(c.args), c.exit_code) << joined;
  }
}

TEST_F(FontToolTest, ScalableFontsFitTheirHeightOnACommonBaseline) {
  const fs::path sans = kLiberation / "LiberationSans-Regular.ttf";
  if (!fs::exists(sans)) GTEST_SKIP() << sans << " is not installed (fonts-liberation2)";
  ASSERT_EQ(run_font_tool({sans.string(), (dir_ / "S.20P").string()}), 0);
  ASSERT_EQ(run_font_tool({sans.string(), (dir_ / "S.21P").string()}), 0);
  FontHandle small = load(dir_ / "S.20P");
  FontHandle big = load(dir_ / "S.21P");
  ASSERT_NE(small, nullptr);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(small->fixed_width, 0);
  // Not strictly less, since one more row need not make the M a pixel wider.
  EXPECT_LE(width_of(small, 'M'), width_of(big, 'M'));

  // The bottom of H and of x lie on the same row; g and p go below it.
  auto lowest_ink_row = [&](FontHandle font, uint8_t code) {
    // Called only for its drawing; the count is dropped, and the loops below read the page it
    // leaves behind.
    ink_of(font, code);
    int lowest = -1;
    for (int y = 0; y < font->height; ++y)
      for (int x = 0; x < 64; ++x)
        if (platform::machine().display().pixel(x, y) == 15) lowest = y;
    return lowest;
  };
  int base = lowest_ink_row(small, 'H');
  EXPECT_EQ(lowest_ink_row(small, 'x'), base);
  EXPECT_GT(lowest_ink_row(small, 'g'), base);
  EXPECT_GT(lowest_ink_row(small, 'p'), base);
  EXPECT_LT(lowest_ink_row(small, 'p'), small->height);
}

TEST_F(FontToolTest, AutohintGivesEveryStemOneWidthAtTheDialogSizes) {
  // Liberation Sans's own hints draw the stems of F and f two pixels wide at 16 rows
  // where E, o and r have one; the auto-hinter gives them all one.
  const fs::path sans = kLiberation / "LiberationSans-Regular.ttf";
  if (!fs::exists(sans)) GTEST_SKIP() << sans << " is not installed (fonts-liberation2)";
  for (const char* name : {"A.16P", "A.13P"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(run_font_tool({sans.string(), (dir_ / name).string(), "--autohint"}), 0);
    FontHandle font = load(dir_ / name);
    ASSERT_NE(font, nullptr);
    // A blank glyph would give 255 here, so the test also catches a letter that was lost.
    for (char c : std::string("EFHILTbdfhiklmnoprtu1+")) EXPECT_EQ(thinnest_stroke(font, c), 1) << c;
  }
}

TEST_F(FontToolTest, CodesTheSourceLacksDrawNothing) {
  // A font without box drawing, blocks, the peseta or the control-code graphics.
  const fs::path light = "/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf";
  if (!fs::exists(light)) GTEST_SKIP() << light << " is not installed (fonts-dejavu-extra)";
  ASSERT_EQ(run_font_tool({light.string(), (dir_ / "L.16P").string()}), 0);
  FontHandle font = load(dir_ / "L.16P");
  ASSERT_NE(font, nullptr);
  // Width 0 in the glyph table means the code takes no room in a line, as distinct from a blank
  // glyph that still has a width. The pound sign below proves that the font draws at all.
  for (uint8_t lacking : {0xC4, 0xDB, 0x01, 0x9E}) {
    EXPECT_EQ(font->glyphs[lacking].width, 0) << int(lacking);
    EXPECT_EQ(ink_of(font, lacking), 0) << int(lacking);
  }
  EXPECT_GT(ink_of(font, 0x9C), 0);
}

TEST_F(FontToolTest, CodesKeepsOnlyTheCodesListed) {
  const fs::path serif = kLiberation / "LiberationSerif-Bold.ttf";
  if (!fs::exists(serif)) GTEST_SKIP() << serif << " is not installed (fonts-liberation2)";
  ASSERT_EQ(run_font_tool({serif.string(), (dir_ / "ALL.73P").string()}), 0);
  ASSERT_EQ(run_font_tool({serif.string(), (dir_ / "FEW.73P").string(), "--codes", "0x41-0x43,0x9C"}), 0);
  FontHandle all = load(dir_ / "ALL.73P");
  FontHandle few = load(dir_ / "FEW.73P");
  ASSERT_NE(all, nullptr);
  ASSERT_NE(few, nullptr);
  // 0x41 and 0x43 are the two ends of the range, so this shows that both ends are included.
  for (uint8_t kept : {0x41, 0x43, 0x9C}) {
    EXPECT_EQ(few->glyphs[kept].width, all->glyphs[kept].width) << int(kept);
    EXPECT_EQ(ink_of(few, kept), ink_of(all, kept)) << int(kept);
  }
  // 0x40 and 0x44 lie just outside the range. Checking first that the full font has them proves
  // that the option left them out, not the source.
  for (uint8_t left_out : {0x40, 0x44, 0x61, 0xC4}) {
    EXPECT_GT(all->glyphs[left_out].width, 0) << int(left_out);
    EXPECT_EQ(few->glyphs[left_out].width, 0) << int(left_out);
    EXPECT_EQ(ink_of(few, left_out), 0) << int(left_out);
  }
  // Four codes out of 256 remain, so the size must drop far below a twentieth if the bitmaps of
  // the others are really gone.
  EXPECT_LT(few->size, all->size / 20);
}

TEST(TrueTypeFit, WholeGlyphsKeepTheAccentsTheFontsAscentCuts) {
  // At 13 rows Liberation Sans fits at 11 pixels by its ascent and descent, and the
  // accents of É and Ñ reach one row higher than its ascent.
  const fs::path sans = kLiberation / "LiberationSans-Regular.ttf";
  if (!fs::exists(sans)) GTEST_SKIP() << sans << " is not installed (fonts-liberation2)";
  auto is_cut = [](const fonttool::TrueTypeResult& r, int code) {
    return std::find(r.cut_codes.begin(), r.cut_codes.end(), code) != r.cut_codes.end();
  };
  fonttool::MadeFont by_metrics, whole;
  fonttool::TrueTypeResult r1, r2;
  std::string error;
  ASSERT_TRUE(fonttool::truetype_to_font(sans.string(), 13, {}, by_metrics, r1, error)) << error;
  ASSERT_TRUE(fonttool::truetype_to_font(sans.string(), 13, {.whole_glyphs = true}, whole, r2, error)) << error;
  EXPECT_TRUE(is_cut(r1, 0x90));
  EXPECT_TRUE(is_cut(r1, 0xA5));
  // The whole-glyph fit makes room for the accents by choosing a smaller pixel size within the
  // same 13 rows.
  EXPECT_LT(r2.pixel_size, r1.pixel_size);
  EXPECT_LE(r2.ascent + r2.descent, 13);
  // Some codes may still be cut: the shades, box drawing and blocks at 0xB0 to 0xDF and the two
  // integral halves, 0xF4 and 0xF5. No letter is among them.
  for (int code : r2.cut_codes) EXPECT_TRUE((code >= 0xB0 && code <= 0xDF) || code == 0xF4 || code == 0xF5) << code;
}

}  // namespace
