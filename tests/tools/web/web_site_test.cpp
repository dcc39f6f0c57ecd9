/*
 * Builds the program's web site in a temporary folder and compares it with what it was made from.
 * The fixture copies the demo disc and writes small program files; make_web_site joins them into a
 * site with a disc listing, icons taken from the logo and a worker script stamped with a version.
 * Disc, program and site all lie in the temporary folder, so a test may delete or rewrite inputs
 * between two builds. The command's handling of options is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands.h"
#include "launcher/launcher_logo.h"
#include "platform/snapshot.h"
#include "support/demo_disc.h"
#include "support/temp_dir.h"
#include "web_site.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file;

class WebSiteTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    SKIP_WITHOUT_DEMO_DISC();
    fs::copy(demodisc::kDisc, disc_);
    // Each file holds its own name, so a mixed-up copy would show. Only sw.js has a placeholder,
    // which the build replaces with the version.
    for (const std::string& name : website::PROGRAM_FILES)
      tmp_.write("program/" + name, name == "sw.js" ? "const CACHE = 'shelfdex-@SITE_VERSION@';\n" : "the " + name);
  }
  website::SiteReport make() { return website::make_web_site(disc_, program_, site_); }

  // Declared before the paths, which are built from it: members are initialised in order of
  // declaration.
  testsupport::TempDir tmp_;
  fs::path disc_ = tmp_ / "disc";
  fs::path program_ = tmp_ / "program";
  fs::path site_ = tmp_ / "site";
};

TEST_F(WebSiteTest, TheSiteHoldsTheProgramTheDiscItsListingAndTheVersionedWorker) {
  website::SiteReport r = make();
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.warnings.empty());
  for (const std::string& name : website::PROGRAM_FILES) {
    if (name == "sw.js") continue;
    EXPECT_EQ(read_file(site_ / name), "the " + name);
  }
  EXPECT_EQ(read_file(site_ / "sw.js"), "const CACHE = 'shelfdex-" + r.version + "';\n");
  ASSERT_EQ(r.version.size(), 16u);

  const std::string listing = read_file(site_ / "disc" / "files.json");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(disc_)) {
    std::string name = entry.path().filename().string();
    EXPECT_EQ(read_file(site_ / "disc" / name), read_file(entry.path())) << name;
    EXPECT_NE(listing.find("{\"name\": \"" + name + "\", \"size\": " + std::to_string(fs::file_size(entry.path())) +
                           "}"),
              std::string::npos)
        << name << " in " << listing;
    ++files;
  }
  // Counts the disc's own files; files.json, which the build adds beside them, is not included.
  EXPECT_EQ(r.disc_files, files);
}

TEST_F(WebSiteTest, TheIconsAreTheLogosOwnPixelsScaledToTheirSizes) {
  ASSERT_TRUE(make().ok());
  platform::IndexedPicture logo = launcher_logo_picture(disc_.string());
  // The width is also the row length used to index the logo's pixels below.
  ASSERT_EQ(logo.width, 640);
  for (int size : {192, 512}) {
    platform::RgbImage icon;
    ASSERT_TRUE(platform::read_png_rgb((site_ / ("icon-" + std::to_string(size) + ".png")).string(), icon));
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    // The square of the desktop icon, at 334,126 of the logo, 192 pixels a side.
    for (int y = 0; y < size; y += 7)
      for (int x = 0; x < size; x += 5) {
        // Integer division picks the source pixel: at size 512, x = 5 gives 5 * 192 / 512 = 1,
        // column 335. At size 192 the pixels map one to one.
        int sx = 334 + x * 192 / size, sy = 126 + y * 192 / size;
        const auto& want = logo.colours[logo.indexes[static_cast<size_t>(sy) * 640 + sx]];
        const uint8_t* got = &icon.rgb[(static_cast<size_t>(y) * size + x) * 3];
        // Stops at the first wrong pixel. The parentheses around the array keep the macro from
        // splitting its arguments at the commas in the braces.
        ASSERT_EQ((std::array<uint8_t, 3>{got[0], got[1], got[2]}), want) << size << " at " << x << "," << y;
      }
  }
}

TEST_F(WebSiteTest, MadeAgainTheSiteFollowsTheDiscAndItsVersionMovesOnlyWithAChange) {
  website::SiteReport first = make();
  ASSERT_TRUE(first.ok()) << first.error;
  EXPECT_EQ(make().version, first.version);

  // One file removed and one rewritten: the rebuilt site must drop the first, not keep the copy
  // from the earlier build.
  fs::remove(disc_ / "TEXT.TXT");
  tmp_.write("disc/PARAMS.DAT", "1\n");
  website::SiteReport second = make();
  ASSERT_TRUE(second.ok()) << second.error;
  EXPECT_NE(second.version, first.version);
  EXPECT_FALSE(fs::exists(site_ / "disc" / "TEXT.TXT"));
  EXPECT_EQ(read_file(site_ / "disc" / "PARAMS.DAT"), "1\n");
  EXPECT_EQ(read_file(site_ / "disc" / "files.json").find("TEXT.TXT"), std::string::npos);
}

TEST_F(WebSiteTest, WhatTheSiteCannotBeMadeWithoutIsAnErrorAndAMissingLogoAWarning) {
  fs::remove(program_ / "shelfdex.wasm");
  website::SiteReport r = make();
  EXPECT_NE(r.error.find("shelfdex.wasm"), std::string::npos) << r.error;
  EXPECT_FALSE(fs::exists(site_));

  EXPECT_NE(website::make_web_site(tmp_ / "nowhere", program_, site_).error.find("not a folder"), std::string::npos);

  // Put back so that the logo is the only thing absent in the next build. No site exists yet, so
  // an icon found afterwards could not be a leftover.
  tmp_.write("program/shelfdex.wasm", "wasm");
  fs::remove(disc_ / "LOGO.QRV");
  r = make();
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find("LOGO.QRV"), std::string::npos);
  EXPECT_FALSE(fs::exists(site_ / "icon-192.png"));
}

TEST(WebCommand, OptionsAreCheckedBeforeAnythingIsWritten) {
  testsupport::TempDir tmp;
  // Status 2 stands for a command line that is incomplete or has an unknown option, 1 for a
  // complete one whose disc folder does not exist.
  struct Case {
    std::vector<std::string> args;
    int exit_code;
  } cases[] = {
      {{"--help"}, 0},
      {{"--disc", "d"}, 2},
      {{"--out", "s", "--program", "p"}, 2},
      {{"--disc", "d", "--out", (tmp / "site").string(), "--bogus"}, 2},
      {{"--disc", "d", "--out"}, 2},
      {{"--disc", (tmp / "none").string(), "--out", (tmp / "site").string(), "--program", "p"}, 1},
  };
  for (auto& c : cases) {
    std::vector<std::string> args = c.args;
    // With the command name in front, args[1] is the first option, which the failure message
    // prints.
    args.insert(args.begin(), "web");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int rc = disc_web(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, c.exit_code) << args[1];
  }
  EXPECT_FALSE(fs::exists(tmp / "site"));
}

}  // namespace
