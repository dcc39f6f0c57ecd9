// The demo disc's page texts drawn as the screens draw them, with the disc's own fonts:
// every line stays inside the box it is shown in. Lines are drawn on a background of
// their own colour, so each character's whole cell counts, not only its ink.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/app_globals.h"
#include "gfx/driver.h"
#include "gfx/font.h"
#include "platform/headless/headless_machine.h"
#include "support/demo_disc.h"
#include "text/help_text.h"

namespace {

constexpr int16_t kInk = 15;

// How a page is shown, and the rectangle its ink must keep to.
enum class Shown { ScreenBody, MessageBox, PageViewer };

struct PageCase {
  const char* id;
  Shown shown;
  Rect allowed;
};

// Message boxes and dialogs: the dialog panel 134,173 - 571,373 less its bevels; the
// lines must end above what the box shows under them (the dismiss button at y 323, the
// quantity field of "Add to Order" at y 273). Screen bodies: across the work area, above
// the screen's panel at y 153. Viewer pages: inside the sunken frame 132,125 - 577,445.
const std::vector<PageCase> kCases = {
    {"2200", Shown::ScreenBody, {116, 85, 593, 151}},
    {"2201", Shown::MessageBox, {142, 223, 563, 320}},
    {"2202", Shown::MessageBox, {142, 223, 563, 320}},
    {"2203", Shown::MessageBox, {142, 223, 563, 270}},
    {"2204", Shown::MessageBox, {142, 223, 563, 320}},
    {"9030", Shown::PageViewer, {134, 127, 575, 443}},
    {"9031", Shown::PageViewer, {134, 127, 575, 443}},
    {"9032", Shown::PageViewer, {134, 127, 575, 443}},
};

class DemoDiscPageFit : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DEMO_DISC();
    platform::install_headless();
    platform::set_data_directory(demodisc::kDisc.string());
    gfx_set_mode(0x12, 0, nullptr);
    for (int slot = 0; slot < FONT_SLOT_COUNT; ++slot) {
      int16_t status = -1;
      FontSlots[slot] = gfx_font_load((demodisc::kDisc / FONT_FILES[slot]).c_str(), 1, &status);
      ASSERT_EQ(status, 0) << FONT_FILES[slot];
    }
    help_load_text("TEXT.TXT");
  }
  void TearDown() override {
    while (FontHandle f = gfx_font_state.list_head.next) gfx_font_free(f, nullptr);
    platform::set_data_directory("");
  }

  static void draw(const PageCase& c) {
    std::memset(platform::machine().display().pixels(), 0, 640 * 480);
    switch (c.shown) {
      case Shown::ScreenBody:
        // help_draw_page_body draws in colour 12; its box is the work area's width.
        help_draw_page_text(c.id, FontSlots[FONT_HELVB_22], 112, 85, 10, 486, 2, kInk, kInk, 0, HELP_CENTRED);
        break;
      case Shown::MessageBox:
        help_draw_page_text(c.id, FontSlots[FONT_DIALOG_16], 134, 223, 10, 438, 2, kInk, kInk, 0, HELP_CENTRED);
        break;
      case Shown::PageViewer:
        help_draw_page_text(c.id, FontSlots[FONT_DIALOG_16], 142, 135, 0, 446, 0, kInk, kInk, 0, HELP_LEFT);
        break;
    }
  }
};

TEST_F(DemoDiscPageFit, EveryLineStaysInItsBox) {
  for (const PageCase& c : kCases) {
    draw(c);
    int outside = 0, inside = 0;
    std::string first;
    auto& display = platform::machine().display();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (display.pixel(x, y) != kInk) continue;
        bool in = x >= c.allowed.x1 && x <= c.allowed.x2 && y >= c.allowed.y1 && y <= c.allowed.y2;
        (in ? inside : outside) += 1;
        if (!in && first.empty()) first = std::to_string(x) + "," + std::to_string(y);
      }
    EXPECT_GT(inside, 0) << "page " << c.id << " draws nothing";
    EXPECT_EQ(outside, 0) << "page " << c.id << ": outside its box, first at " << first;
  }
}

}  // namespace
