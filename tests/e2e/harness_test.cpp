// The harness itself, on a disc the test writes: exit codes, console output and the
// snapshots of a run, whether or not the demo disc has been built.
#include <gtest/gtest.h>

#include "e2e/e2e_support.h"
#include "platform/snapshot.h"
#include "literals/literal_table.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBanner = "\nVelkenbrook Shelfdex, Version 1.10 22/06/1994\n";

class Harness : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  fs::path disc = dir / "disc";
  void SetUp() override { e2e::make_test_disc(disc); }
};

std::array<uint8_t, 3> rgb_at(const platform::RgbImage& image, int x, int y) {
  size_t i = (static_cast<size_t>(y) * image.width + x) * 3;
  return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

TEST_F(Harness, ExitFromTheMenuEndsInTextModeWithZero) {
  e2e::Run run = e2e::run_shelfdex(dir, disc, e2e::script("exit_empty_order"));
  EXPECT_EQ(run.exit_code, e2e::kExitNormal) << run.errors;
  EXPECT_EQ(run.output, kBanner);
  EXPECT_TRUE(fs::exists(run.directory / "CUSTOMER.DAT"));  // made in the current directory
  EXPECT_FALSE(fs::exists(run.snapshots / "end.png"));
}

TEST_F(Harness, ScriptEndingGivesThreeAndALastSnapshot) {
  e2e::Run run = e2e::run_shelfdex(dir, disc, e2e::script("menu_snapshot"));
  EXPECT_EQ(run.exit_code, e2e::kExitScriptEnded);
  EXPECT_EQ(run.output, kBanner);
  platform::RgbImage menu, end;
  ASSERT_TRUE(platform::read_png_rgb((run.snapshots / "menu.png").string(), menu));
  ASSERT_TRUE(platform::read_png_rgb((run.snapshots / "end.png").string(), end));
  EXPECT_EQ(menu.rgb, end.rgb);
  // The screen colours are faded in: a white work area and teal buttons.
  EXPECT_EQ(rgb_at(menu, 150, 300), (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(rgb_at(menu, 232, 170), (std::array<uint8_t, 3>{4 * 255 / 63, 32 * 255 / 63, 36 * 255 / 63}));
}

TEST_F(Harness, MissingPageTextsAreAFatalReport) {
  fs::remove(disc / "TEXT.TXT");
  e2e::Run run = e2e::run_shelfdex(dir, disc, e2e::script("exit_empty_order"));
  EXPECT_EQ(run.exit_code, e2e::kExitFatalError);
  LiteralTable table{};
  ASSERT_EQ(lit_open((disc / "LITERALS.LIT").c_str(), &table, LiteralLoading::IN_MEMORY), LIT_OK);
  std::string text = lit_get(1091, 1, &table);
  lit_close(&table);
  EXPECT_NE(text, LIT_NOT_FOUND);
  EXPECT_EQ(run.output, std::string(kBanner) + "An error has occurred in Shelfdex:\n\n  " + text + "\n");
}

TEST_F(Harness, FirstAndLaterMenuDiffer) {
  e2e::Run run = e2e::run_shelfdex(dir, disc, e2e::script("menu_twice"));
  ASSERT_EQ(run.exit_code, e2e::kExitScriptEnded);
  platform::RgbImage a, b;
  ASSERT_TRUE(platform::read_png_rgb((run.snapshots / "a.png").string(), a));
  ASSERT_TRUE(platform::read_png_rgb((run.snapshots / "b.png").string(), b));
  EXPECT_NE(a.rgb, b.rgb);  // the first menu has its welcome box, the second not
}

}  // namespace
