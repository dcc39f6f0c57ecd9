// Scripted runs on the demo disc, their snapshots compared with the golden pictures.
#include <gtest/gtest.h>

#include "e2e/e2e_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBanner = "\nVelkenbrook Shelfdex, Version 1.10 22/06/1994\n";

class DemoDisc : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  fs::path disc;
  void SetUp() override {
    disc = e2e::demo_disc();
    if (disc.empty()) GTEST_SKIP() << "the demo disc is not built: cmake --build BUILD --target disc";
  }
  e2e::Run run(const std::string& script) { return e2e::run_shelfdex(dir, disc, script); }
  // Snapshot `snapshot` of the run is golden picture `golden`.
  void expect_golden(const e2e::Run& r, const std::string& snapshot, const std::string& golden) {
    EXPECT_TRUE(e2e::matches_golden(r.snapshots / (snapshot + ".png"), golden)) << "snapshot " << snapshot;
  }
  void expect_script_ended(const e2e::Run& r) {
    EXPECT_EQ(r.exit_code, 3) << r.errors;
    EXPECT_EQ(r.output, kBanner);
  }
};

TEST_F(DemoDisc, StartUpToTheLogo) {
  e2e::Run r = run("snapshot logo\n");
  expect_script_ended(r);
  expect_golden(r, "logo", "logo");
}

TEST_F(DemoDisc, LogosKeyLeadsToTheFirstMenuWithItsWelcomeBox) {
  e2e::Run r = run("\"x\" snapshot menu_first\n");
  expect_script_ended(r);
  expect_golden(r, "menu_first", "menu_first");
  // Any key passes the logo: an F-key gives the same menu.
  e2e::Run f = run("F5 snapshot menu_first\n");
  expect_golden(f, "menu_first", "menu_first");
}

TEST_F(DemoDisc, LaterMenuHasNoWelcomeBox) {
  // Out to the search screen and back with F10.
  e2e::Run r = run("\"x\" F2 F10 snapshot menu_again\n");
  expect_script_ended(r);
  expect_golden(r, "menu_again", "menu_again");
}

TEST_F(DemoDisc, HelpPagesAtBothEnds) {
  e2e::Run r = run(
      "\"x\" F1 snapshot help_1 PGUP snapshot help_1_pgup PGDN snapshot help_2 PGDN snapshot help_3 "
      "PGDN snapshot help_3_pgdn ESC snapshot after_help\n");
  expect_script_ended(r);
  expect_golden(r, "help_1", "help_1");
  expect_golden(r, "help_1_pgup", "help_1");
  expect_golden(r, "help_2", "help_2");
  expect_golden(r, "help_3", "help_3");
  expect_golden(r, "help_3_pgdn", "help_3");
  // The redraw clears the work area only: the viewer's shadow stays on the logo's frame.
  expect_golden(r, "after_help", "menu_after_viewer");
}

TEST_F(DemoDisc, InformationPages) {
  e2e::Run r = run(
      "\"x\" F4 snapshot info_1 PGUP snapshot info_1_pgup PGDN snapshot info_2 "
      "PGDN PGDN PGDN PGDN snapshot info_6 PGDN snapshot info_6_pgdn ESC\n");
  expect_script_ended(r);
  expect_golden(r, "info_1", "info_1");
  expect_golden(r, "info_1_pgup", "info_1");
  expect_golden(r, "info_2", "info_2");
  expect_golden(r, "info_6", "info_6");
  expect_golden(r, "info_6_pgdn", "info_6");
  expect_golden(r, "end", "menu_after_viewer");
}

TEST_F(DemoDisc, ReviewOrderWithNoOrderShowsItsMessage) {
  e2e::Run r = run("\"x\" F3 snapshot order_empty F9 snapshot after_message\n");
  expect_script_ended(r);  // F9 dismissed the message: the menu goes on
  expect_golden(r, "order_empty", "order_empty");
  expect_golden(r, "after_message", "menu_first_redrawn");
}

TEST_F(DemoDisc, ExitWithAnEmptyOrderEndsInTextMode) {
  e2e::Run r = run("\"x\" F9 snapshot never\n");
  EXPECT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.output, kBanner);
  EXPECT_FALSE(fs::exists(r.snapshots / "never.png"));
  EXPECT_TRUE(fs::exists(r.directory / "CUSTOMER.DAT"));
}

}  // namespace
