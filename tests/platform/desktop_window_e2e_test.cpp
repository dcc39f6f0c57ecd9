// The window as desktop users expect it, under a real X server with and without a
// window manager: its size at start, resizing, full screen and back, the icon, the
// screenshot key, and the ways of ending it from outside.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "launcher/launcher_logo.h"
#include "platform/headless/scripted_run.h"
#include "platform/sdl/window_icon.h"
#include "real_window.h"
#include "support/launcher_process.h"
#include "support/demo_disc.h"
#include "support/temp_dir.h"
#include "xvfb_session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::XvfbSession;
using Geometry = XvfbSession::Geometry;

constexpr const char* kTitle = "Velkenbrook Shelfdex";
// The last test compares the launcher's whole log with this text, so one extra line of output,
// even a harmless warning, fails it.
constexpr const char* kBanner = "\nVelkenbrook Shelfdex, Version 1.10 22/06/1994\n";

// What the headless run shows on the logo and the main menu: what the window must show.
struct HeadlessScreens {
  // The file's bytes are kept beside the decoded picture because the Print key test compares whole
  // files, while the other tests compare pixels on the screen.
  std::string logo_png;
  platform::RgbImage logo, menu;
};

// The launcher runs without a window once, at the first call, and the static keeps the result for
// later tests. A run that ends with another code than the script's leaves the pictures empty, and
// that is kept too: it is not tried again.
const HeadlessScreens& headless_screens() {
  static const HeadlessScreens screens = [] {
    HeadlessScreens s;
    testsupport::TempDir dir;
    const fs::path script = fs::path(SHELFDEX_SOURCE_DIR) / "tests" / "e2e" / "scripts" / "window_logo_menu.keys";
    pid_t h = testsupport::start_launcher({"--disc", demodisc::kDisc.string(), "--keys", script.string(), "--snapshots",
                                           (dir / "shots").string()},
                                          dir.path(), {}, dir / "log.txt");
    if (testsupport::wait_exit(h, 60) != platform::kExitScriptEnded) return s;
    s.logo_png = read_file(dir / "shots" / "logo.png");
    platform::read_png_rgb((dir / "shots" / "logo.png").string(), s.logo);
    platform::read_png_rgb((dir / "shots" / "menu.png").string(), s.menu);
    return s;
  }();
  return screens;
}

// Tests call start(), then poll the real screen with expect_shown() against the headless pictures,
// and end the run through end_exit_code(). One test may call start() several times, but must have
// ended the earlier run first, since pid_ holds just one process.
class DesktopWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (std::string why = testsupport::real_window_cannot_run(); !why.empty()) GTEST_SKIP() << why;
    if (std::string missing = XvfbSession::missing_window_manager(); !missing.empty())
      GTEST_SKIP() << "needs " << missing << " (Debian package openbox)";
    // This comes after the skips, so a machine that cannot run these tests does not start the
    // headless launcher either.
    ASSERT_FALSE(headless_screens().menu.rgb.empty()) << "the headless run made no snapshots";
  }
  void TearDown() override {
    if (pid_ > 0) testsupport::wait_exit(pid_, 0);  // a run a failed test left: killed
  }

  // A screen of that size, with or without a window manager, and the launcher on it.
  void start(int width, int height, bool window_manager, std::vector<std::string> args = {}) {
    // The old session is destroyed before the next one is built; assigning the new pointer alone
    // would construct the second while the first still existed.
    x_.reset();
    x_ = std::make_unique<XvfbSession>(width, height);
    ASSERT_TRUE(x_->started()) << "Xvfb did not start";
    if (window_manager) {
      // A fatal assertion returns from start() alone, not from the test that called it, which is
      // why the loops below look at HasFatalFailure() after the call.
      ASSERT_TRUE(x_->start_window_manager()) << "openbox did not start";
    }
    args.insert(args.begin(), {"--disc", demodisc::kDisc.string()});
    pid_ = testsupport::start_launcher(args, dir_.path(), testsupport::window_env(*x_), dir_ / "window.log");
    window_ = x_->find_window(kTitle, 20.0);
    ASSERT_NE(window_, 0u) << log();
    ASSERT_TRUE(x_->focus(window_));
  }

  // Waits until the window's inside has that size (and, when given, place) and shows
  // `want` enlarged `factor` times at x, y of the inside, black round it.
  void expect_shown(int width, int height, int x, int y, int factor, const platform::RgbImage& want,
                    const Geometry* at = nullptr) {
    // Polls up to 80 times, 150 ms apart, so about 12 seconds of waiting, because the window
    // changes some time after a key or a resize. The first match returns; otherwise the reason
    // from the last look is reported.
    std::string why;
    Geometry g;
    for (int i = 0; i < 80; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      platform::RgbImage screen;
      if (!x_->geometry(window_, g) || !x_->screen_image((dir_ / "screen.png").string(), screen)) {
        why = "no geometry or screen image";
        continue;
      }
      if (g.width != width || g.height != height || (at && (g.x != at->x || g.y != at->y))) {
        why = "the window is " + std::to_string(g.width) + "x" + std::to_string(g.height) + " at " +
              std::to_string(g.x) + "," + std::to_string(g.y);
        continue;
      }
      // x and y count from the window's inside and the screen image from the screen's corner, so
      // the window's place is added.
      why = testsupport::picture_mismatch(screen, g, g.x + x, g.y + y, factor, want);
      if (why.empty()) return;
    }
    fs::copy_file(dir_ / "screen.png", fs::path(SHELFDEX_BINARY_DIR) / "test-tmp" / "desktop-window-screen.png",
                  fs::copy_options::overwrite_existing);
    ADD_FAILURE() << why << " (want " << width << "x" << height << ", picture x" << factor << " at " << x << "," << y
                  << "; the last screen is test-tmp/desktop-window-screen.png)";
  }

  int end_exit_code(double seconds = 20) {
    int code = testsupport::wait_exit(pid_, seconds);
    // The process has been waited for, so its number is dropped and TearDown() leaves it alone.
    pid_ = -1;
    return code;
  }
  std::string log() const { return read_file(dir_ / "window.log"); }

  testsupport::TempDir dir_;
  std::unique_ptr<XvfbSession> x_;
  pid_t pid_ = -1;
  unsigned long window_ = 0;
};

// The picture is 640x480. On 2000x1500 a factor of 3 gives 1920x1440, leaving 80 and 60 pixels for
// a frame, while 4 would need 2560 across. On 1280x1024 a factor of 2 takes the full width, so it
// fits only without a frame.
TEST_F(DesktopWindow, StartsAtTheLargestWholeScaleWhoseWindowFitsTheDesktop) {
  struct Case {
    int width, height;
    bool window_manager;
    int scale_option;  // 0: none
    int factor;
    // clang-format off
  } cases[] = {
      {1280, 1024, false, 0, 2},
      // The frame makes twice the size one pixel too wide.
      {1280, 1024, true, 0, 1},
      {2000, 1500, false, 0, 3},
      {2000, 1500, true, 0, 3},
      // Asked for, a window larger than the desktop is made, and the user is told.
      {1280, 1024, true, 3, 3},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.window_manager ? " openbox" : "") +
                 (c.scale_option ? " --scale " + std::to_string(c.scale_option) : ""));
    std::vector<std::string> args;
    if (c.scale_option) args = {"--scale", std::to_string(c.scale_option)};
    start(c.width, c.height, c.window_manager, args);
    if (HasFatalFailure()) return;
    expect_shown(640 * c.factor, 480 * c.factor, 0, 0, c.factor, headless_screens().logo);
    Geometry g;
    ASSERT_TRUE(x_->geometry(window_, g));
    XvfbSession::Frame f = x_->frame(window_);
    EXPECT_EQ(f.top != 0, c.window_manager) << "frame " << f.left << " " << f.right << " " << f.top << " " << f.bottom;
    // The margins run from the frame's outer edge to the screen's, since geometry() gives the
    // inside alone. Unframed at 40,30 on 2000x1500, a 1920x1440 window has 40 on the right and 30
    // below; a negative margin means it hangs off the screen.
    const int left = g.x - f.left, right = c.width - (g.x + g.width + f.right);
    const int top = g.y - f.top, bottom = c.height - (g.y + g.height + f.bottom);
    // The text is that of the one case with a scale option, 3; a case with another scale needs its
    // own numbers here.
    bool told = log().find("--scale 3 makes a window of 1920x1440") != std::string::npos;
    if (c.scale_option == 0) {
      EXPECT_TRUE(left >= 0 && right >= 0 && top >= 0 && bottom >= 0)
          << left << " " << right << " " << top << " " << bottom;
      // One pixel of difference is allowed because an odd remainder cannot be halved.
      EXPECT_LE(std::abs(left - right), 1) << "not centred";
      EXPECT_LE(std::abs(top - bottom), 1) << "not centred";
      EXPECT_FALSE(told) << log();
    } else {
      EXPECT_TRUE(left == 0 && top == 0) << "the title bar is off the screen: " << left << "," << top;
      EXPECT_TRUE(told) << log();
    }
    kill(pid_, SIGTERM);
    EXPECT_EQ(end_exit_code(), platform::kExitNormal) << log();
  }
}

TEST_F(DesktopWindow, ResizedAndInFullScreenThePictureIsAtItsWholeScaleCentred) {
  for (bool window_manager : {false, true}) {
    SCOPED_TRACE(window_manager ? "openbox" : "no window manager");
    start(1280, 1024, window_manager);
    if (HasFatalFailure()) return;
    const int f = window_manager ? 1 : 2;
    expect_shown(640 * f, 480 * f, 0, 0, f, headless_screens().logo);

    ASSERT_TRUE(x_->resize(window_, 1000, 700));
    // Only a factor of 1 fits 1000x700, which leaves (1000 - 640) / 2 = 180 at the side and (700 -
    // 480) / 2 = 110 above.
    expect_shown(1000, 700, 180, 110, 1, headless_screens().logo);
    Geometry windowed;
    // Kept so that leaving full screen is checked for the window's old place as well as its size.
    ASSERT_TRUE(x_->geometry(window_, windowed));

    ASSERT_TRUE(x_->key({"alt+Return"}));
    const Geometry whole{0, 0, 1280, 1024};
    // Twice the size is 1280x960, so the width is filled and (1024 - 960) / 2 = 32 black lines
    // remain above the picture.
    expect_shown(1280, 1024, 0, 32, 2, headless_screens().logo, &whole);

    ASSERT_TRUE(x_->key({"alt+Return"}));
    expect_shown(1000, 700, 180, 110, 1, headless_screens().logo, &windowed);

    // The program took none of those keys, and still takes its own.
    ASSERT_TRUE(x_->key({"Return"}));
    expect_shown(1000, 700, 180, 110, 1, headless_screens().menu, &windowed);

    ASSERT_TRUE(x_->request_close(window_));
    EXPECT_EQ(end_exit_code(), platform::kExitNormal) << log();
  }
}

TEST_F(DesktopWindow, CarriesTheDiscsLogoAsItsIcon) {
  start(1280, 1024, true);
  platform::RgbaImage want = platform::icon_from_picture(launcher_logo_picture(demodisc::kDisc.string()), 128);
  ASSERT_EQ(want.width, 128);
  std::vector<unsigned long> icon = x_->icon(window_);
  // The icon's data is its width, its height and then one value for each pixel.
  ASSERT_EQ(icon.size(), 2u + 128 * 128) << "no icon of 128x128 on the window";
  EXPECT_EQ(icon[0], 128u);
  EXPECT_EQ(icon[1], 128u);
  size_t differ = 0;
  for (size_t i = 0; i < 128 * 128; ++i) {
    const uint8_t* p = &want.rgba[i * 4];
    // Red 12, green 34, blue 56 and alpha FF in hex become FF123456. Alpha is widened before the
    // shift, as a promoted int would run into its sign bit.
    unsigned long argb = (static_cast<unsigned long>(p[3]) << 24) | (p[0] << 16) | (p[1] << 8) | p[2];
    // An unsigned long may have 64 bits, of which only the low 32 hold the pixel.
    if ((icon[2 + i] & 0xFFFFFFFFul) != argb) ++differ;
  }
  EXPECT_EQ(differ, 0u) << "icon pixels differ from the logo's";
  kill(pid_, SIGTERM);
  EXPECT_EQ(end_exit_code(), platform::kExitNormal) << log();
}

TEST_F(DesktopWindow, PrintScreenWritesTheScreenWithoutTheProgramSeeingTheKey) {
  start(1280, 1024, false);
  expect_shown(1280, 960, 0, 0, 2, headless_screens().logo);
  // Any key the program saw would pass the logo.
  ASSERT_TRUE(x_->key({"Print"}));
  ASSERT_TRUE(x_->key({"Print"}));
  for (const char* name : {"shelfdex-001.png", "shelfdex-002.png"}) {
    for (int i = 0; i < 100 && !fs::exists(dir_ / name); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(read_file(dir_ / name), headless_screens().logo_png) << name << " is not the headless snapshot";
  }
  // expect_shown() is content with the first match, so a key that had reached the program gets
  // time to change the screen before the logo is looked for again.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  expect_shown(1280, 960, 0, 0, 2, headless_screens().logo);
  ASSERT_TRUE(x_->key({"Return"}));
  expect_shown(1280, 960, 0, 0, 2, headless_screens().menu);
  EXPECT_NE(log().find("shelfdex-002.png"), std::string::npos) << log();
  ASSERT_TRUE(x_->request_close(window_));
  EXPECT_EQ(end_exit_code(), platform::kExitNormal) << log();
}

TEST_F(DesktopWindow, EndedFromOutsideItEndsAsItsOwnExitDoes) {
  struct Case {
    const char* how;
    bool window_manager;
  } cases[] = {{"SIGTERM", false}, {"SIGINT", true}, {"SIGHUP", false}, {"alt+F4", false}, {"alt+F4", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.window_manager ? " with openbox" : " without a window manager"));
    // The cases share one folder; without the file, the size checked at the end is that of a file
    // this run made.
    fs::remove(dir_ / "CUSTOMER.DAT");
    // A fixed scale gives the same 640x480 window with and without a frame.
    start(1280, 1024, c.window_manager, {"--scale", "1"});
    if (HasFatalFailure()) return;
    expect_shown(640, 480, 0, 0, 1, headless_screens().logo);
    ASSERT_TRUE(x_->key({"Return"}));
    expect_shown(640, 480, 0, 0, 1, headless_screens().menu);
    if (std::string(c.how) == "SIGTERM")
      kill(pid_, SIGTERM);
    else if (std::string(c.how) == "SIGINT")
      kill(pid_, SIGINT);
    else if (std::string(c.how) == "SIGHUP")
      kill(pid_, SIGHUP);
    else
      ASSERT_TRUE(x_->key({c.how}));
    EXPECT_EQ(end_exit_code(), platform::kExitNormal) << log();
    // Checked after the exit, so messages written while ending count as well.
    EXPECT_EQ(log(), kBanner) << "the terminal shows more than the program's own text";
    // Made whole at start-up (ten lines of their widths) and left so.
    EXPECT_EQ(read_file(dir_ / "CUSTOMER.DAT").size(), 338u + 10 * 2);
    EXPECT_FALSE(fs::exists(dir_ / "CUSTOMER.NEW"));
  }
}

}  // namespace
