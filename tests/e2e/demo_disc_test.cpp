// Scripted runs on the demo disc, their snapshots compared with the golden pictures.
#include <gtest/gtest.h>

#include "e2e/demo_disc_fixture.h"

namespace {

namespace fs = std::filesystem;

using e2e::DemoDisc;
using e2e::kBanner;

TEST_F(DemoDisc, StartUpToTheLogo) {
  e2e::Run r = run("logo");
  expect_script_ended(r);
  expect_golden(r, "logo", "logo/logo");
}

TEST_F(DemoDisc, LogosKeyLeadsToTheFirstMenuWithItsWelcomeBox) {
  e2e::Run r = run("menu_first");
  expect_script_ended(r);
  expect_golden(r, "menu_first", "main_menu/menu_first");
  // Any key passes the logo: an F-key gives the same menu.
  e2e::Run f = run("menu_first_fkey");
  expect_golden(f, "menu_first", "main_menu/menu_first");
}

TEST_F(DemoDisc, LaterMenuHasNoWelcomeBox) {
  // Out to the search screen and back with F10.
  e2e::Run r = run("menu_again");
  expect_script_ended(r);
  expect_golden(r, "menu_again", "main_menu/menu_again");
}

TEST_F(DemoDisc, HelpPagesAtBothEnds) {
  e2e::Run r = run("help_pages");
  expect_script_ended(r);
  expect_golden(r, "help_1", "main_menu/help_1");
  expect_golden(r, "help_1_pgup", "main_menu/help_1");
  expect_golden(r, "help_2", "main_menu/help_2");
  expect_golden(r, "help_3", "main_menu/help_3");
  expect_golden(r, "help_3_pgdn", "main_menu/help_3");
  // The redraw clears the work area only: the viewer's shadow stays on the logo's frame.
  expect_golden(r, "after_help", "main_menu/menu_after_viewer");
}

TEST_F(DemoDisc, InformationPages) {
  e2e::Run r = run("information_pages");
  expect_script_ended(r);
  expect_golden(r, "info_1", "main_menu/info_1");
  expect_golden(r, "info_1_pgup", "main_menu/info_1");
  expect_golden(r, "info_2", "main_menu/info_2");
  expect_golden(r, "info_6", "main_menu/info_6");
  expect_golden(r, "info_6_pgdn", "main_menu/info_6");
  expect_golden(r, "end", "main_menu/menu_after_viewer");
}

TEST_F(DemoDisc, ReviewOrderWithNoOrderShowsItsMessage) {
  e2e::Run r = run("order_empty");
  expect_script_ended(r);  // F9 dismissed the message: the menu goes on
  expect_golden(r, "order_empty", "main_menu/order_empty");
  expect_golden(r, "after_message", "main_menu/menu_first_redrawn");
}

TEST_F(DemoDisc, ExitWithAnEmptyOrderEndsInTextMode) {
  e2e::Run r = run("exit_empty_order");
  EXPECT_EQ(r.exit_code, e2e::kExitNormal) << r.errors;
  EXPECT_EQ(r.output, kBanner);
  EXPECT_FALSE(fs::exists(r.snapshots / "never.png"));
  EXPECT_TRUE(fs::exists(r.directory / "CUSTOMER.DAT"));
}

}  // namespace
