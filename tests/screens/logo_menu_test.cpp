#include <cstring>

#include "gfx/palette.h"
#include "order/order.h"
#include "screens/screens.h"
#include "screens/screens_test_support.h"
#include "search/criteria.h"
#include "ui/furniture.h"

namespace {

// The visible level of colour index 15's red, through the palette register.
uint8_t white_level() {
  auto& d = platform::machine().display();
  return d.colour(d.palette_register(15))[0];
}

TEST_F(ScreenTest, LogoFadesInWaitsForAKeyAndFadesIntoTheFurniture) {
  ui_fill_rect(Rect{0, 0, 639, 479}, 3);
  std::vector<uint8_t> level_at_key;
  auto& kb = machine->headless_keyboard();
  kb.refill = [&] {
    level_at_key.push_back(white_level());
    if (level_at_key.size() == 1) kb.push_key('x');
  };
  screen_logo();
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  ASSERT_EQ(level_at_key.size(), 1u);
  EXPECT_EQ(level_at_key[0], 63);  // faded in before the key is read
  EXPECT_EQ(white_level(), 63);    // and in again at the end
  EXPECT_STREQ(current_page_id, "0100");
  EXPECT_EQ(px(300, 70), 15);  // furniture: the work area
  EXPECT_EQ(px(600, 300), 3);  // beside it, what was there: no LOGO.QRV on this disc
}

TEST_F(ScreenTest, KeyTypedBeforeTheLogoIsItsKey) {
  machine->headless_keyboard().push_key(KEY_F2);  // typed during the fade-in
  EXPECT_TRUE(run(screen_logo, {}));
  EXPECT_EQ(ScreenState, ScreenId::MainMenu);
  EXPECT_TRUE(machine->headless_keyboard().queue.empty());
}

TEST_F(ScreenTest, FirstMenuShowsTheWelcomeBoxUnderTheLogosHeading) {
  ui_fill_rect(Rect{0, 0, 639, 479}, 3);  // stands for what the logo left
  main_menu_first_time = 1;
  ASSERT_TRUE(run(screen_main_menu, {KEY_F2}));
  EXPECT_EQ(main_menu_first_time, 0);
  EXPECT_EQ(px(323, 411), 8);  // welcome box
  EXPECT_EQ(px(400, 30), 3);   // heading strip not repainted
  EXPECT_EQ(px(600, 300), 3);

  ASSERT_TRUE(run(screen_main_menu, {KEY_F2}));
  EXPECT_EQ(px(323, 411), 15);  // no welcome box on a later visit
  EXPECT_EQ(px(560, 30), 15);   // the furniture and page 1000's heading
  EXPECT_EQ(px(85, 7), 10);     // the heading's initial
}

TEST_F(ScreenTest, MenuChoicesSetTheNextState) {
  add_order_line(7, 1);
  struct Case {
    int key;
    ScreenId state;
  };
  const Case cases[] = {{KEY_F2, ScreenId::Search},
                        {KEY_F3, ScreenId::OrderForm},
                        {KEY_F5, ScreenId::Customer},
                        {KEY_F6, ScreenId::ViewsMenu}};
  for (const Case& c : cases) {
    ASSERT_TRUE(run(screen_main_menu, {KEY_F7, KEY_F8, KEY_F10, KEY_ESC, 'a', c.key})) << c.key;
    EXPECT_EQ(ScreenState, c.state);
    EXPECT_STREQ(current_page_id, "1000");
  }
}

TEST_F(ScreenTest, MenuBlanksTheSearchForm) {
  std::memset(&Criteria, 'X', sizeof Criteria);
  std::memset(subject_name, 'Y', sizeof subject_name);
  ASSERT_TRUE(run(screen_main_menu, {KEY_F2}));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&Criteria), sizeof Criteria), std::string(155, ' '));
  EXPECT_EQ(std::string(subject_name, sizeof subject_name), std::string(47, ' '));
}

TEST_F(ScreenTest, EmptyOrderShowsItsMessageAndStays) {
  // F9 after F3 dismisses the message; only then does F2 leave.
  ASSERT_TRUE(run(screen_main_menu, {KEY_F3, KEY_F9, KEY_F2}));
  EXPECT_EQ(ScreenState, ScreenId::Search);
}

TEST_F(ScreenTest, HelpAndInformationPagesReturnToTheMenu) {
  // In the viewers F2 and F9 are ignored; Esc returns to the menu.
  ASSERT_TRUE(run(screen_main_menu, {KEY_F1, KEY_PGDN, KEY_PGDN, KEY_F2, KEY_PGUP, KEY_ESC, KEY_F2}));
  EXPECT_EQ(ScreenState, ScreenId::Search);
  ASSERT_TRUE(run(screen_main_menu, {KEY_F4, KEY_PGDN, KEY_F9, KEY_ESC, KEY_F5}));
  EXPECT_EQ(ScreenState, ScreenId::Customer);
  EXPECT_EQ(px(200, 300), 15);  // the viewer's panel is gone after the redraw
}

TEST_F(ScreenTest, ExitWithAnEmptyOrderAsksNothing) {
  ASSERT_TRUE(run(screen_main_menu, {KEY_F9}));
  EXPECT_EQ(ScreenState, ScreenId::Exit);
}

TEST_F(ScreenTest, ExitWithOrderLinesAsks) {
  add_order_line(3, 0);  // a quantity of 0 still counts as a line
  // 'n' and 'N' keep the menu; Esc and other keys are not answers; 'Y' leaves.
  ASSERT_TRUE(run(screen_main_menu, {KEY_F9, 'n', KEY_F9, 'N', KEY_F9, KEY_ESC, 'x', KEY_F2, 'Y'}));
  EXPECT_EQ(ScreenState, ScreenId::Exit);
  ASSERT_TRUE(run(screen_main_menu, {KEY_F9, 'y'}));
  EXPECT_EQ(ScreenState, ScreenId::Exit);
  ASSERT_TRUE(run(screen_main_menu, {KEY_F9, 'n', KEY_F2}));
  EXPECT_EQ(ScreenState, ScreenId::Search);
  EXPECT_EQ(px(236, 250), 12);  // the menu's buttons are back over the question
}

TEST_F(ScreenTest, OrderRecompute) {
  add_order_line(1, 2);
  add_order_line(2, 3);
  order.lines[0].unit_price = 150;
  order.lines[1].unit_price = 1000;
  order_recompute();
  EXPECT_EQ(order.lines[0].line_value, 300);
  EXPECT_EQ(order.lines[1].line_value, 3000);
  EXPECT_EQ(order.total_value, 3300);
}

}  // namespace
