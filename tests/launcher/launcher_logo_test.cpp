// The logo the launcher hands the window for its icon is the picture the logo screen
// draws, in the colours it shows.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/driver.h"
#include "gfx/palette.h"
#include "launcher/launcher_logo.h"
#include "platform/snapshot.h"
#include "support/demo_disc.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(LauncherLogo, IsThePictureTheDriverDrawsFromLogoQrvInTheScreensColours) {
  const fs::path disc = demodisc::kDisc;
  if (!fs::exists(disc / "LOGO.QRV")) GTEST_SKIP() << "the demo disc is not built (target disc)";
  platform::IndexedPicture logo = launcher_logo_picture(disc.string());
  ASSERT_EQ(logo.width, 640);
  ASSERT_EQ(logo.height, 480);

  // The logo screen's own way: the image at the top left, the screens' colours.
  gfx_driver_reset();
  int16_t status = 0;
  gfx_set_mode(platform::kGraphicsMode, 0, &status);
  ASSERT_EQ(status, 0);
  gfx_reset_area(0, &status);
  gfx_load_image(0, (disc / "LOGO.QRV").c_str(), &status);
  ASSERT_EQ(status, 0);
  gfx_load_dac16(&dac_screen);
  platform::Display& d = platform::machine().display();
  EXPECT_EQ(std::memcmp(logo.indexes.data(), d.pixels(), logo.indexes.size()), 0);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(logo.colours[c], d.shown_rgb(c)) << "colour " << c;
}

TEST(LauncherLogo, NoPictureFromAMissingOrDamagedFile) {
  testsupport::TempDir dir;
  EXPECT_TRUE(launcher_logo_picture(dir.path().string()).empty()) << "no file";
  dir.write("LOGO.QRV", "CONVERTED BY Q.R.V. 10");
  EXPECT_TRUE(launcher_logo_picture(dir.path().string()).empty()) << "header cut short";
  const fs::path disc = demodisc::kDisc;
  if (fs::exists(disc / "LOGO.QRV")) {
    std::string bytes = testsupport::read_file(disc / "LOGO.QRV");
    dir.write("LOGO.QRV", bytes.substr(0, bytes.size() / 2));
    EXPECT_TRUE(launcher_logo_picture(dir.path().string()).empty()) << "rows cut short";
    bytes[0] = 'X';
    dir.write("LOGO.QRV", bytes);
    EXPECT_TRUE(launcher_logo_picture(dir.path().string()).empty()) << "another signature";
  }
}

}  // namespace
