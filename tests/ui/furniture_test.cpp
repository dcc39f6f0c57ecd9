#include "base/app_globals.h"
#include "ui/furniture.h"
#include "ui/key_bar.h"
#include "ui/ui_test_support.h"

namespace {

TEST_F(UiTest, TealPanelFrame) {
  ui_draw_panel(Panel{{200, 100, 300, 200}, nullptr, 0});
  struct P {
    int x, y, colour;
  };
  const P points[] = {
      {203, 103, 12}, {296, 196, 12},                  // interior
      {300, 100, 1},  {300, 200, 1},  {200, 200, 1},   // edge right and bottom
      {200, 100, 13}, {201, 198, 13}, {298, 101, 13},  // light bands
      {297, 103, 11}, {298, 102, 11}, {299, 101, 11},  // right bevel mitred into the top band
      {297, 102, 13}, {299, 100, 13}, {299, 102, 11}, {202, 199, 11},
      {203, 197, 11}, {202, 198, 11}, {201, 199, 11},  // bottom bevel
      {205, 105, 11}, {205, 194, 11}, {294, 105, 11},  // engraved line: dark top and left
      {294, 106, 13}, {206, 194, 13},                  // light bottom and right
      {301, 105, 14}, {305, 205, 14}, {205, 201, 14},  // shadow 5 pixels out
      {301, 104, 0},  {204, 201, 0},  {306, 205, 0},
  };
  for (const P& p : points) EXPECT_EQ(px(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(UiTest, DialogPanelHasABlackShadowAndItsTitle) {
  ui_fill_rect(Rect{100, 100, 400, 300}, 15);
  gfx_font_select(FontSlots[FONT_DIALOG_13], nullptr);
  ui_draw_dialog_panel(Panel{{120, 120, 320, 220}, "", 0});
  EXPECT_EQ(px(321, 125), 0);
  EXPECT_EQ(px(120, 120), 8);
  EXPECT_EQ(px(200, 150), 5);
  EXPECT_EQ(gfx_font_current(), FontSlots[FONT_DIALOG_13]);  // no title: font unchanged

  ui_draw_dialog_panel(Panel{{120, 120, 320, 220}, "Hi", 12});
  // "Hi" centred: 12 pixels wide from 120 + (201 - 12) / 2 = 214, shadow one right and down.
  EXPECT_EQ(px(214, 132), 15);
  EXPECT_EQ(px(226, 133), 0);
  EXPECT_EQ(gfx_font_current(), FontSlots[FONT_HELVB_22]);
}

TEST_F(UiTest, ButtonFrameFocusMarkAndErase) {
  Button b = {{114, 404, 263, 433}, nullptr, BUTTON_CENTRED, KEY_F1};
  ui_fill_rect(Rect{100, 390, 300, 450}, 3);
  ui_draw_key_button(b);
  EXPECT_EQ(px(114, 404), 13);
  EXPECT_EQ(px(263, 405), 11);  // the bevel reaches the outer column
  EXPECT_EQ(px(119, 409), 13);  // raised inner line: light above and left
  EXPECT_EQ(px(258, 428), 11);
  EXPECT_EQ(px(266, 436), 14);  // 3-pixel shadow
  auto before = screen();
  ui_draw_focus_frame(b.rect, 15);
  EXPECT_EQ(px(117, 407), 15);
  EXPECT_EQ(px(259, 429), 15);
  EXPECT_EQ(px(256, 426), 12);
  ui_draw_focus_frame(b.rect, 12);
  EXPECT_EQ(screen(), before);

  ui_erase_key_button(b);
  for (int y = 404; y <= 436; ++y)
    for (int x = 114; x <= 266; ++x) {
      bool corner = (x > 263 && y < 407) || (x < 117 && y > 433);  // never under the shadow either
      ASSERT_EQ(px(x, y), corner ? 3 : 15) << x << "," << y;
    }
  EXPECT_EQ(px(267, 437), 3);
}

TEST_F(UiTest, FieldFrameIsSunken) {
  ui_draw_field_frame(Rect{300, 300, 400, 330});
  EXPECT_EQ(px(300, 300), 11);
  EXPECT_EQ(px(301, 329), 11);
  EXPECT_EQ(px(400, 301), 13);
  EXPECT_EQ(px(302, 329), 13);
  EXPECT_EQ(px(350, 315), 10);
}

TEST_F(UiTest, ShapesReachingOffTheScreenAreClipped) {
  auto before = screen();
  ui_fill_rect(Rect{0, 0, 10, 10}, 7);  // leaves page 0's work area elsewhere
  ui_draw_panel(Panel{{600, 440, 639, 479}, nullptr, 0});
  EXPECT_EQ(px(639, 479), 1);
  EXPECT_EQ(px(11, 11), before[11 * 640 + 11]);
  EXPECT_EQ(px(5, 5), 7);
}

TEST_F(UiTest, ScreenFurnitureLeavesTheRestAlone) {
  ui_fill_rect(Rect{0, 0, 639, 479}, 3);
  ui_draw_screen_furniture();  // no TOPLEFT.QRV on this disc: the corner stays
  EXPECT_EQ(px(50, 50), 3);
  EXPECT_EQ(px(112, 0), 15);
  EXPECT_EQ(px(573, 64), 15);
  EXPECT_EQ(px(574, 0), 3);
  EXPECT_EQ(px(597, 479), 15);
  EXPECT_EQ(px(598, 479), 3);
  EXPECT_EQ(px(111, 100), 3);
}

}  // namespace

namespace {

TEST_F(UiTest, KeyBarMarksOnlyItsFocusedButton) {
  Button a = {key_grid_rect(0, 0), nullptr, BUTTON_CENTRED, KEY_ESC};
  Button b = {key_grid_rect(2, 1), nullptr, BUTTON_CENTRED, KEY_F10};
  Button* items[] = {&a, &b};
  ui_draw_key_bar(KeyBar{items, 2, 1});
  EXPECT_EQ(a.rect.x1, 114);
  EXPECT_EQ(b.rect.x1, 442);
  EXPECT_EQ(b.rect.y2, 471);
  EXPECT_EQ(px(117, 407), 12);
  EXPECT_EQ(px(445, 445), 15);
  ui_draw_key_bar(KeyBar{items, 2, -1});
  EXPECT_EQ(px(445, 445), 12);
}

}  // namespace
