// The demo disc's fonts and images, as the build made them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "base/app_globals.h"
#include "gfx/driver.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "platform/cp437.h"
#include "platform/headless/headless_machine.h"
#include "support/demo_disc.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Screen = std::array<uint8_t, 640 * 480>;

class DemoDiscGraphics : public testing::Test {
 protected:
  void SetUp() override {
    platform::install_headless();
    gfx_set_mode(0x12, 0, nullptr);
  }
  void TearDown() override {
    while (FontHandle f = gfx_font_state.list_head.next) gfx_font_free(f, nullptr);
  }

  static FontHandle load_font(const char* name) {
    int16_t status = -1;
    FontHandle f = gfx_font_load((demodisc::kDisc / name).c_str(), FontMemory::ORDINARY, &status);
    EXPECT_EQ(status, 0) << name;
    return f;
  }

  // Page 0 after drawing the image file into the work area x1,y1 - x2,y2.
  static Screen draw_image(const char* name, Rect area) {
    int16_t status = -1;
    gfx_set_area(0, &area, &status);
    EXPECT_EQ(status, 0);
    gfx_load_image(0, (demodisc::kDisc / name).c_str(), &status);
    EXPECT_EQ(status, 0) << name;
    Screen s;
    std::memcpy(s.data(), platform::machine().display().pixels(), s.size());
    return s;
  }

  // The pixels a code's ink covers when drawn with its cell's corner at (x, y).
  static std::vector<std::pair<int, int>> ink(FontHandle font, uint8_t code, int x, int y) {
    auto& display = platform::machine().display();
    std::memset(display.pixels(), 0, 640 * 480);
    gfx_font_select(font, nullptr);
    char c = static_cast<char>(code);
    gfx_text_draw(&c, 1, 15, -1, static_cast<int16_t>(x), static_cast<int16_t>(y), 0, TEXT_LEFT, 0, nullptr);
    std::vector<std::pair<int, int>> points;
    for (int py = 0; py < 480; ++py)
      for (int px = 0; px < 640; ++px)
        if (display.pixel(px, py) == 15) points.emplace_back(px, py);
    return points;
  }
};

std::string cp437(const char* utf8) { return platform::utf8_to_cp437(utf8); }

TEST_F(DemoDiscGraphics, FontsHaveTheirHeightsAndTheCharactersOfTheCatalogue) {
  SKIP_WITHOUT_DEMO_DISC();
  struct Expected {
    const char* name;
    int height;
    int fixed_width;
  };
  const Expected fonts[] = {{"HELVB.28P", 28, 0},  {"HELVB.22P", 22, 0}, {"DIALOG.16P", 16, 0},
                            {"DIALOG.13P", 13, 0}, {"TIMES.73P", 73, 0}, {"8X14.14N", 14, 8}};
  // The pound sign at 0x9C and the accented letters of the Western European languages.
  const std::string must_have = cp437("AZaz09£$.,:;-'()&*/ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜáíóúñÑ¿ß");
  for (const Expected& e : fonts) {
    SCOPED_TRACE(e.name);
    FontHandle font = load_font(e.name);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->height, e.height);
    EXPECT_EQ(font->fixed_width, e.fixed_width);
    // The program keeps each font's glyph data in one block below 64 KB.
    EXPECT_LT(font->size, 65536u);
    for (char c : must_have) EXPECT_FALSE(ink(font, static_cast<uint8_t>(c), 0, 0).empty()) << int(uint8_t(c));
    EXPECT_TRUE(ink(font, ' ', 0, 0).empty());
    // Derived fonts carry no name of the font they were made from.
    std::string bytes = testsupport::read_file(demodisc::kDisc / e.name);
    for (const char* name : {"Liberation", "LIBERATION", "Arimo", "Tinos", "Cousine"})
      EXPECT_EQ(bytes.find(name), std::string::npos) << name;
  }
  // The console font shows the three codes where code page 865 differs from 437.
  FontHandle console = load_font("8X14.14N");
  for (const char* sign : {"¢", "¥", "»"})
    EXPECT_EQ(ink(console, static_cast<uint8_t>(cp437(sign)[0]), 0, 0).size() > 0, true) << sign;
}

TEST_F(DemoDiscGraphics, FontLicencesAreOnTheDisc) {
  SKIP_WITHOUT_DEMO_DISC();
  EXPECT_NE(testsupport::read_file(demodisc::kDisc / "OFL.TXT").find("SIL OPEN FONT LICENSE Version 1.1"),
            std::string::npos);
  EXPECT_NE(testsupport::read_file(demodisc::kDisc / "GPL-2.TXT").find("GNU GENERAL PUBLIC LICENSE"),
            std::string::npos);
  EXPECT_NE(testsupport::read_file(demodisc::kDisc / "CONSOLE.TXT").find("GPL"), std::string::npos);
  std::string notice = testsupport::read_file(demodisc::kDisc / "FONTS.TXT");
  for (const char* name : FONT_FILES) EXPECT_NE(notice.find(name), std::string::npos) << name;
}

TEST_F(DemoDiscGraphics, ImagesAreMadeForTheScreenAtItsCorner) {
  SKIP_WITHOUT_DEMO_DISC();
  struct Expected {
    const char* name;
    uint16_t width, height;
  };
  for (const Expected& e : {Expected{"LOGO.QRV", 640, 480}, Expected{"TOPLEFT.QRV", 112, 100}}) {
    SCOPED_TRACE(e.name);
    std::string bytes = testsupport::read_file(demodisc::kDisc / e.name);
    ASSERT_GE(bytes.size(), sizeof(ImageFile));
    ImageFile head;
    std::memcpy(&head, bytes.data(), sizeof head);
    EXPECT_EQ(std::string(head.signature, 20), IMAGE_SIGNATURE);
    EXPECT_EQ(head.mode & 0xFF, 0x12);
    EXPECT_EQ(head.width, e.width);
    EXPECT_EQ(head.height, e.height);
    EXPECT_EQ(head.x, 0);
    EXPECT_EQ(head.y, 0);
  }
}

// Later screens paint white over the heading strip and the work area and draw
// TOPLEFT.QRV in the corner; what the logo left elsewhere stays. The corner must match
// the logo's, and the frame around the work area must not be plain white.
TEST_F(DemoDiscGraphics, TheCornerPlateContinuesTheLogosFrame) {
  SKIP_WITHOUT_DEMO_DISC();
  Screen logo = draw_image("LOGO.QRV", {0, 0, 639, 479});
  std::memset(platform::machine().display().pixels(), 7, 640 * 480);
  Screen corner = draw_image("TOPLEFT.QRV", {0, 0, 111, 99});
  int differing = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 112; ++x) differing += corner[y * 640 + x] != logo[y * 640 + x];
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(corner[200 * 640 + 200], 7) << "the plate is drawn only in its area";

  auto white_share = [&](int x1, int y1, int x2, int y2) {
    int white = 0, all = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x, ++all) white += logo[y * 640 + x] == 15;
    return static_cast<double>(white) / all;
  };
  EXPECT_LT(white_share(0, 100, 105, 479), 0.1) << "left column";
  EXPECT_LT(white_share(602, 65, 639, 479), 0.1) << "right strip";
  EXPECT_GT(white_share(112, 0, 573, 64), 0.9) << "the heading over the logo needs a white strip";
}

// Each heading's initial is drawn in TIMES.73P ending at x = 86 (colour 10, pale, with
// a black shadow); the next letters start at x = 89 (colour 12 with a colour-14 shadow
// 2 pixels right and down). The plate must be dark under the initial and white under the
// following letters, whichever letters they are.
TEST_F(DemoDiscGraphics, TheCornerPlateLetsEveryHeadingRead) {
  SKIP_WITHOUT_DEMO_DISC();
  FontHandle times = load_font("TIMES.73P");
  ASSERT_NE(times, nullptr);
  std::memset(platform::machine().display().pixels(), 0, 640 * 480);
  Screen plate = draw_image("TOPLEFT.QRV", {0, 0, 111, 99});
  auto on_plate = [](int x, int y) { return x >= 0 && x < 112 && y >= 0 && y < 100; };
  const std::array<uint8_t, 6> dark = {0, 1, 2, 3, 4, 11};

  const std::string initials = cp437("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÅÇÉÑÖÜ");
  for (char c : initials) {
    uint8_t code = static_cast<uint8_t>(c);
    int w = times->glyphs[code].width;
    ASSERT_GT(w, 0) << c;
    int light = 0;
    for (auto [x, y] : ink(times, code, 86 - w, 7)) {
      ASSERT_TRUE(on_plate(x, y)) << c << " reaches " << x << "," << y;
      uint8_t under = plate[y * 640 + x];
      light += std::find(dark.begin(), dark.end(), under) == dark.end();
    }
    EXPECT_EQ(light, 0) << "initial " << c << " has pixels on light parts of the plate";
  }

  const std::string seconds = cp437("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZéüç");
  for (char c : seconds) {
    uint8_t code = static_cast<uint8_t>(c);
    int not_white = 0;
    for (int shadow : {0, 2})
      for (auto [x, y] : ink(times, code, 89 + shadow, 7 + shadow))
        if (on_plate(x, y)) not_white += plate[y * 640 + x] != 15;
    EXPECT_EQ(not_white, 0) << "letter " << c << " after the initial lies on the plate";
  }
}

}  // namespace
