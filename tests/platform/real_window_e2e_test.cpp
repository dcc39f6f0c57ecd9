// The program in a real window: the launcher's window build, driven by real X key
// events through the same key script as a headless run, shows the same screens.
#include <gtest/gtest.h>

#include <memory>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/headless/key_script.h"
#include "platform/headless/scripted_run.h"
#include "platform/snapshot.h"
#include "support/temp_dir.h"
#include "launcher_process.h"
#include "real_window.h"
#include "xvfb_session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::start_launcher;
using testsupport::wait_exit;
using testsupport::XvfbSession;

// From the logo through the main menu to its help and the information pages and back.
constexpr const char* kScript =
    "snapshot logo\n"
    "ENTER\n"
    "snapshot menu\n"
    "F1 snapshot help\n"
    "PGDN snapshot help-2\n"
    "ESC snapshot menu-after-help\n"
    "F4 snapshot information\n"
    "PGDN snapshot information-2\n"
    "ESC snapshot menu-again\n";

const fs::path& kDisc = testsupport::demo_disc();
using testsupport::real_window_cannot_run;
using testsupport::window_env;

bool wait_for_screen(const XvfbSession& x, unsigned long window, const fs::path& dir, const platform::RgbImage* want,
                     platform::RgbImage& out) {
  return testsupport::wait_for_screen(x, window, 2, dir, want, out);
}

// The comments typed in the window: a paragraph that wraps at the last column, then
// words put in front of it in insert mode, which push the text on into the next lines;
// F7 prints it.
constexpr const char* kCommentsScript =
    "snapshot logo\n"
    "ENTER\n"
    "F6 snapshot views\n"
    "F6 snapshot comments\n"
    "\"Please show the reprint dates of the engineering titles on each entry.\" snapshot wrapped\n"
    "CTRL+HOME INS snapshot insert-mode\n"
    "\"For our two shops, \" snapshot reflowed\n"
    "F7 snapshot printed\n"
    "ENTER snapshot menu\n";

// Runs the script headless, then in a window on a private X server with real key events,
// and checks that the window shows each of the headless run's snapshots in turn. Keys
// between two snapshots that are all characters are typed in one go (the screens that
// take text read it as type-ahead); any other key waits for the window to settle first.
// The window gets window_args as well; the window is left open for the caller.
void expect_same_screens(const char* script_text, const testsupport::TempDir& dir, const XvfbSession& x,
                         const std::vector<std::string>& window_args, pid_t& window_pid, unsigned long& window) {
  dir.write("run.keys", script_text);
  auto script = platform::parse_key_script(script_text);
  ASSERT_TRUE(script.ok()) << script.error;

  // Headless first: its snapshots are what the window must show.
  fs::create_directories(dir / "headless");
  pid_t h = start_launcher({"--disc", kDisc.string(), "--keys", (dir / "run.keys").string(), "--snapshots",
                            (dir / "snapshots").string()},
                           dir / "headless", {}, dir / "headless.log");
  ASSERT_EQ(wait_exit(h, 60), platform::kExitScriptEnded) << testsupport::read_file(dir / "headless.log");
  // Every step of the script changes the screen, so a window that took no key cannot pass.
  std::string previous;
  for (const platform::ScriptStep& step : script.steps) {
    if (step.kind != platform::ScriptStep::kSnapshot) continue;
    std::string png = testsupport::read_file(dir / "snapshots" / (step.name + ".png"));
    ASSERT_FALSE(png.empty()) << step.name;
    EXPECT_NE(png, previous) << step.name << " shows the same as the snapshot before it";
    previous = png;
  }

  ASSERT_TRUE(x.map_keysyms({"sterling", "eacute"}));
  fs::create_directories(dir / "window");
  std::vector<std::string> args = {"--disc", kDisc.string(), "--scale", "2"};
  args.insert(args.end(), window_args.begin(), window_args.end());
  window_pid = start_launcher(args, dir / "window", window_env(x), dir / "window.log");
  window = x.find_window("Velkenbrook Shelfdex", 20.0);
  ASSERT_NE(window, 0u) << testsupport::read_file(dir / "window.log");
  ASSERT_TRUE(x.focus(window));

  bool on_known_screen = false;  // the last snapshot step was matched
  std::vector<std::string> typed;  // characters not sent yet
  auto send_typed = [&] {
    if (typed.empty()) return true;
    bool sent = x.key(typed);
    typed.clear();
    return sent;
  };
  for (const platform::ScriptStep& step : script.steps) {
    platform::RgbImage shown;
    if (step.kind == platform::ScriptStep::kSnapshot) {
      ASSERT_TRUE(send_typed());
      platform::RgbImage want;
      ASSERT_TRUE(platform::read_png_rgb((dir / "snapshots" / (step.name + ".png")).string(), want)) << step.name;
      on_known_screen = wait_for_screen(x, window, dir.path(), &want, shown);
      if (!on_known_screen) {
        fs::copy_file(dir / "window.png", fs::path(SHELFDEX_BINARY_DIR) / "test-tmp" / ("window-" + step.name + ".png"),
                      fs::copy_options::overwrite_existing);
        FAIL() << "the window never showed the headless snapshot " << step.name << " (its last picture is kept as "
               << "test-tmp/window-" << step.name << ".png)";
      }
      continue;
    }
    std::string key = testsupport::xdotool_key_for(step.key_code);
    ASSERT_FALSE(key.empty()) << "no X key for key code " << step.key_code;
    if (step.key_code >= 32 && step.key_code < 256) {
      typed.push_back(key);
      continue;
    }
    ASSERT_TRUE(send_typed());
    if (!on_known_screen) {
      ASSERT_TRUE(wait_for_screen(x, window, dir.path(), nullptr, shown)) << "the window never settled, line " << step.line;
    }
    on_known_screen = false;
    ASSERT_TRUE(x.key({key}));
  }
  ASSERT_TRUE(send_typed());
}

// A script run headless and then in the window (expect_same_screens); the window is
// closed at the end, which must end the program cleanly.
class ScriptInTheWindow : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::unique_ptr<XvfbSession> x;
  void SetUp() override {
    if (std::string why = real_window_cannot_run(); !why.empty()) GTEST_SKIP() << why;
    x = std::make_unique<XvfbSession>();
    ASSERT_TRUE(x->started()) << "Xvfb did not start";
  }
  void run_and_close(const char* script, const std::vector<std::string>& window_args = {}) {
    pid_t w = -1;
    unsigned long window = 0;
    expect_same_screens(script, dir, *x, window_args, w, window);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(x->request_close(window));
    EXPECT_EQ(wait_exit(w, 10), 0) << testsupport::read_file(dir / "window.log");
  }
};

TEST_F(ScriptInTheWindow, TheSameScriptShowsTheSameScreensAsHeadless) { run_and_close(kScript); }

TEST_F(ScriptInTheWindow, CommentsTypedInTheWindowWrapReflowAndPrintToAFile) {
  const fs::path printout = dir / "window" / "comments.txt";
  run_and_close(kCommentsScript, {"--printer", "file:" + printout.string()});
  if (HasFatalFailure()) return;
  // The file sink has the same report the headless run printed, and it holds the text
  // as wrapped and reflowed.
  const std::string printed = testsupport::read_file(printout);
  EXPECT_EQ(printed, testsupport::read_file(dir / "snapshots" / "printer.txt"));
  EXPECT_NE(printed.find("    For our two shops, Please show the reprint dates of\r\n"
                         "    the engineering titles on each entry.\r\n"),
            std::string::npos)
      << printed;
}

TEST(RealWindow, ExitFromTheMenuEndsTheWindowBuildWithZero) {
  if (std::string why = real_window_cannot_run(); !why.empty()) GTEST_SKIP() << why;
  testsupport::TempDir dir;
  XvfbSession x;
  ASSERT_TRUE(x.started()) << "Xvfb did not start";
  pid_t w = start_launcher({"--disc", kDisc.string(), "--scale", "1"}, dir.path(),
                           window_env(x),
                           dir / "window.log");
  unsigned long window = x.find_window("Velkenbrook Shelfdex", 20.0);
  ASSERT_NE(window, 0u) << testsupport::read_file(dir / "window.log");
  ASSERT_TRUE(x.focus(window));
  platform::RgbImage shown;
  for (const char* key : {"Return", "F9"}) {
    ASSERT_TRUE(wait_for_screen(x, window, dir.path(), nullptr, shown)) << "the window never settled before " << key;
    ASSERT_TRUE(x.key({key}));
  }
  EXPECT_EQ(wait_exit(w, 20), 0) << testsupport::read_file(dir / "window.log");
}


TEST(RealWindow, ADisplayThatGoesAwayEndsTheProgram) {
  // Losing the X server used to leave the program spinning in the window's teardown.
  if (std::string why = real_window_cannot_run(); !why.empty()) GTEST_SKIP() << why;
  testsupport::TempDir dir;
  auto x = std::make_unique<XvfbSession>();
  ASSERT_TRUE(x->started()) << "Xvfb did not start";
  pid_t w = start_launcher({"--disc", kDisc.string(), "--fullscreen"}, dir.path(), window_env(*x),
                           dir / "window.log");
  ASSERT_NE(x->find_window("Velkenbrook Shelfdex", 20.0), 0u) << testsupport::read_file(dir / "window.log");
  x.reset();
  EXPECT_NE(wait_exit(w, 30), -1) << "still running after its display went away";
}

}  // namespace
