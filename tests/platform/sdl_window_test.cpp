// The window backend on a real (virtual) X display: what it shows and the keys it gets.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

#include "platform/sdl/sdl_machine.h"
#include "platform/snapshot.h"
#include "support/temp_dir.h"
#include "xvfb_session.h"

namespace {

using testsupport::XvfbSession;

class SdlWindow : public testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running, but TearDown still runs,
  // with either pointer possibly empty.
  void SetUp() override {
    std::string missing = XvfbSession::missing_tools();
    if (!missing.empty())
      GTEST_SKIP() << "needs " << missing << " (Debian packages xvfb, xdotool, x11-utils, imagemagick)";
    x_ = std::make_unique<XvfbSession>();
    ASSERT_TRUE(x_->started()) << "Xvfb did not start";
    // The environment has to be in place before start() makes the machine, as SDL chooses its
    // drivers from it. Without these lines the window could open on the developer's own desktop,
    // where the tools of x_ would not find it.
    setenv("DISPLAY", x_->display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    // The machine goes first, while the X server that shows its window is still running.
    machine_.reset();
    x_.reset();
  }
  platform::Machine& start(int scale, std::function<void()> on_quit = {}) {
    machine_ = platform::make_sdl_machine({scale, false, {}, std::move(on_quit)}, nullptr);
    return *machine_;
  }
  std::unique_ptr<XvfbSession> x_;
  std::unique_ptr<platform::Machine> machine_;
  bool i_read_bytes_ = false;  // which key wait is tried next
};

TEST_F(SdlWindow, ShowsPageZeroThroughThePaletteScaledPixelForPixel) {
  platform::Machine& m = start(2);
  platform::Display& d = m.display();
  ASSERT_TRUE(d.has_vga());
  d.set_video_mode(platform::kGraphicsMode);
  // Cells of 7 by 5 pixels run through all 16 indexes, and neighbouring cells differ, so a picture
  // that is shifted or wrongly scaled does not match. Pixel (20, 12) gets 2 + 2 = 4.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) d.pixel(x, y) = static_cast<uint8_t>((x / 7 + y / 5) & 15);
  // Index 4 is sent through its palette register to colour 60, which is then changed, so the
  // comparison covers both steps of the lookup.
  d.set_palette_register(4, 60);
  d.set_colour(60, 63, 32, 1);
  d.set_colour(2, 5, 40, 63);
  d.wait_retrace();
  unsigned long w = x_->find_window("Velkenbrook Shelfdex", 5.0);
  ASSERT_NE(w, 0u);
  d.wait_retrace();
  testsupport::TempDir dir;
  platform::RgbImage shot;
  // At scale 2 the window is 1280x960; the screenshot is shrunk by the same factor and must come
  // out at 640x480.
  ASSERT_TRUE(x_->screenshot(w, 2, (dir / "shot.png").string(), shot));
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  EXPECT_TRUE(shot.rgb == platform::display_rgb(d).rgb) << "the window does not show page 0 in the shown colours";

  // Text mode hides the window.
  d.set_video_mode(platform::kTextMode);
  d.wait_retrace();
  EXPECT_EQ(x_->find_window("Velkenbrook Shelfdex", 0.5), 0u);
}

TEST_F(SdlWindow, RealKeyEventsArriveAsTheProgramsKeyCodes) {
  platform::Machine& m = start(1);
  m.display().set_video_mode(platform::kGraphicsMode);
  m.display().wait_retrace();
  unsigned long w = x_->find_window("Velkenbrook Shelfdex", 5.0);
  ASSERT_NE(w, 0u);
  // The keyboard layout may have no key for these two characters, so they are given keys before
  // any are pressed.
  ASSERT_TRUE(x_->map_keysyms({"sterling", "eacute"}));
  ASSERT_TRUE(x_->focus(w));
  ASSERT_TRUE(x_->key({"F1", "F10", "shift+Tab", "ctrl+Home", "ctrl+End", "alt+u", "alt+j", "a", "shift+b", "sterling",
                       "eacute", "Insert", "KP_Home", "KP_Down", "Return", "Escape", "BackSpace"}));
  std::vector<int> want = {1059, 1068, 1015, 1119, 1117, 1022, 1036, 'a', 'B', 0x9C, 0x82, 1082, 1071, 1080, 13, 27, 8};
  std::vector<int> got;
  platform::Keyboard& kb = m.keyboard();
  EXPECT_EQ(kb.shift_flags() & platform::kInsertLockBit, 0);
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (got.size() < want.size() && std::chrono::steady_clock::now() < end) {
    if (!kb.key_waiting()) {
      // Nothing has arrived yet: the machine idles until the next look, and the deadline ends the
      // loop if a key is lost.
      m.clock().idle();
      continue;
    }
    int b = kb.read_byte();
    // A key without a character arrives as two bytes, a zero and then the scan code: F1 is 0 and
    // 59, which gives 1059 as in the list above.
    got.push_back(b == 0 ? 1000 + kb.read_byte() : b);
  }
  EXPECT_EQ(got, want);
  // Insert is pressed once among the keys, so the lock has gone from off to on.
  EXPECT_EQ(kb.shift_flags() & platform::kInsertLockBit, platform::kInsertLockBit);
}

// What the program's exit would do; thrown so that the test goes on.
struct ProgramEnded {};

TEST_F(SdlWindow, AskedToEndFromOutsideItEndsOnlyWhereTheProgramWaitsForAKey) {
  int ended = 0;
  platform::Machine& m = start(1, [&ended] {
    ++ended;
    throw ProgramEnded{};
  });
  m.display().set_video_mode(platform::kGraphicsMode);
  m.display().wait_retrace();
  unsigned long w = x_->find_window("Velkenbrook Shelfdex", 5.0);
  ASSERT_NE(w, 0u);
  ASSERT_TRUE(x_->focus(w));
  struct Way {
    const char* name;
    std::function<void()> ask;
  } ways[] = {
      {"SIGTERM", [] { std::raise(SIGTERM); }},
      {"SIGINT", [] { std::raise(SIGINT); }},
      {"the window's close", [&] { ASSERT_TRUE(x_->request_close(w)); }},
      {"Alt+F4", [&] { ASSERT_TRUE(x_->key({"alt+F4"})); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // The count is compared with its value before this request, so each way is judged by itself.
    const int before = ended;
    way.ask();
    // Whatever the program does between its key waits (a customer file being written
    // between two frames, a delay, a fade) runs to its end.
    for (int i = 0; i < 20; ++i) {
      m.display().wait_retrace();
      m.clock().sleep(0.01);
      m.clock().ticks();
      m.clock().idle();
    }
    EXPECT_EQ(ended, before) << "ended outside a key wait";
    // The two key waits take turns: SIGTERM and the window's close are met in key_waiting(),
    // SIGINT and Alt+F4 in read_byte().
    if (i_read_bytes_) {
      EXPECT_THROW(m.keyboard().read_byte(), ProgramEnded);
    } else {
      EXPECT_THROW(m.keyboard().key_waiting(), ProgramEnded);
    }
    i_read_bytes_ = !i_read_bytes_;
    EXPECT_EQ(ended, before + 1);
  }
  // Asked once, ended once.
  EXPECT_FALSE(m.keyboard().key_waiting());
  // Four ways, one end each; the extra look for a key above must not have added a fifth.
  EXPECT_EQ(ended, 4);
}

}  // namespace
