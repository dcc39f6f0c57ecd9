// The program in a real window: the launcher's window build, driven by real X key
// events through the same key script as a headless run, shows the same screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/key_script.h"
#include "platform/headless/scripted_run.h"
#include "platform/snapshot.h"
#include "support/launcher_process.h"
#include "support/temp_dir.h"
#include "real_window.h"
#include "support/demo_disc.h"
#include "xvfb_session.h"

namespace {

namespace fs = std::filesystem;
using testsupport::start_launcher;
using testsupport::wait_exit;
using testsupport::XvfbSession;

const fs::path& kDisc = demodisc::kDisc;
using testsupport::real_window_cannot_run;
using testsupport::window_env;

bool wait_for_screen(const XvfbSession& x, unsigned long window, const fs::path& dir, const platform::RgbImage* want,
                     platform::RgbImage& out) {
  return testsupport::wait_for_screen(x, window, 2, dir, want, out);
}

fs::path script_file(const std::string& name) {
  return fs::path(SHELFDEX_SOURCE_DIR) / "tests" / "e2e" / "scripts" / (name + ".keys");
}

// The script's steps with a snapshot before the first key and after every key that has
// none, so that every screen of the run is compared and each key goes to the window only
// once it shows what the headless run showed before that key: the field editor drops
// type-ahead as it takes a field, so a key sent early could be lost.
std::vector<platform::ScriptStep> every_frame(const std::vector<platform::ScriptStep>& steps) {
  std::vector<platform::ScriptStep> out;
  // Named by the line and the place among the script's steps, for the report of a frame that never shows.
  auto frame = [&out](size_t step, int line) {
    out.push_back(
        {platform::ScriptStep::kSnapshot, 0, "line-" + std::to_string(line) + "-step-" + std::to_string(step), line});
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const platform::ScriptStep& step = steps[i];
    if (step.kind == platform::ScriptStep::kKey && (out.empty() || out.back().kind != platform::ScriptStep::kSnapshot))
      frame(i, step.line);
    out.push_back(step);
  }
  if (!out.empty() && out.back().kind == platform::ScriptStep::kKey) frame(steps.size(), out.back().line);
  return out;
}

// The same steps as script text: keys by their codes.
std::string script_text(const std::vector<platform::ScriptStep>& steps) {
  std::string text;
  for (const platform::ScriptStep& step : steps)
    text += step.kind == platform::ScriptStep::kSnapshot ? "snapshot " + step.name + "\n"
                                                         : "code:" + std::to_string(step.key_code) + "\n";
  return text;
}

// Runs the key script headless, then types its keys into the window build as real X key
// events, each once the window shows the headless run's screen before it, and checks
// that it shows every one.
// The window also gets window_args; what the runs leave (snapshots/, window/) is in dir.
void window_shows_what_headless_shows(const std::string& script_name, const testsupport::TempDir& dir,
                                      const std::vector<std::string>& window_args = {}) {
  auto parsed = platform::parse_key_script(testsupport::read_file(script_file(script_name)));
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  const std::vector<platform::ScriptStep> steps = every_frame(parsed.steps);

  dir.write("run.keys", script_text(steps));
  fs::create_directories(dir / "headless");
  pid_t h = start_launcher({"--disc", kDisc.string(), "--keys", (dir / "run.keys").string(), "--snapshots",
                            (dir / "snapshots").string()},
                           dir / "headless", {}, dir / "headless.log");
  ASSERT_EQ(wait_exit(h, 60), platform::kExitScriptEnded) << testsupport::read_file(dir / "headless.log");
  // Every key of the script changes the screen, so a window that lost a key cannot pass.
  std::string previous;
  for (const platform::ScriptStep& step : steps) {
    if (step.kind != platform::ScriptStep::kSnapshot) continue;
    std::string png = testsupport::read_file(dir / "snapshots" / (step.name + ".png"));
    ASSERT_FALSE(png.empty()) << step.name;
    EXPECT_NE(png, previous) << step.name << " (line " << step.line << ") shows the same as the snapshot before it";
    previous = png;
  }

  XvfbSession x;
  ASSERT_TRUE(x.started()) << "Xvfb did not start";
  // Keys the default keymap lacks, so that typing them is a plain key press as on a
  // keyboard that has them.
  ASSERT_TRUE(x.map_keysyms({"sterling", "eacute"}));
  fs::create_directories(dir / "window");
  std::vector<std::string> args = {"--disc", kDisc.string(), "--scale", "2"};
  args.insert(args.end(), window_args.begin(), window_args.end());
  pid_t w = start_launcher(args, dir / "window", window_env(x), dir / "window.log");
  unsigned long window = x.find_window("Velkenbrook Shelfdex", 20.0);
  ASSERT_NE(window, 0u) << testsupport::read_file(dir / "window.log");
  ASSERT_TRUE(x.focus(window));

  // A frame that never shows ends the test within the wait's bound.
  for (const platform::ScriptStep& step : steps) {
    if (step.kind == platform::ScriptStep::kSnapshot) {
      const fs::path headless = dir / "snapshots" / (step.name + ".png");
      platform::RgbImage want, shown;
      ASSERT_TRUE(platform::read_png_rgb(headless.string(), want)) << step.name;
      if (!wait_for_screen(x, window, dir.path(), &want, shown)) {
        const fs::path kept = fs::path(SHELFDEX_BINARY_DIR) / "test-tmp";
        const std::string name = script_name + "-" + step.name + ".png";
        fs::copy_file(dir / "window.png", kept / ("window-" + name), fs::copy_options::overwrite_existing);
        fs::copy_file(headless, kept / ("headless-" + name), fs::copy_options::overwrite_existing);
        FAIL() << "the window never showed the headless snapshot " << step.name
               << " (its last picture and the headless one are kept as test-tmp/window-" << name
               << " and test-tmp/headless-" << name << ")";
      }
    } else {
      std::string key = testsupport::xdotool_key_for(step.key_code);
      ASSERT_FALSE(key.empty()) << "no X key for key code " << step.key_code;
      ASSERT_TRUE(x.key({key}));
    }
  }

  // Closing the window ends the program cleanly.
  ASSERT_TRUE(x.request_close(window));
  EXPECT_EQ(wait_exit(w, 10), platform::kExitNormal) << testsupport::read_file(dir / "window.log");
}

TEST(RealWindow, TheSameScriptShowsTheSameScreensAsHeadless) {
  if (std::string why = real_window_cannot_run(); !why.empty()) GTEST_SKIP() << why;
  testsupport::TempDir dir;
  window_shows_what_headless_shows("window_menu", dir);
}

// Typed text reaches the program only through the window's text events (a letter's key
// press alone gives no key code), so this run shows that lower-case letters, the
// apostrophe and the pound sign arrive as a keyboard types them.
TEST(RealWindow, ASearchTypedAtTheKeyboardShowsTheSameScreensAsHeadless) {
  if (std::string why = real_window_cannot_run(); !why.empty()) GTEST_SKIP() << why;
  testsupport::TempDir dir;
  window_shows_what_headless_shows("window_journey", dir);
}

// The comments typed in the window: a paragraph that wraps at the last column, then words
// put in front of it in insert mode, which push the text on into the next lines; F7
// prints it to a file, the same report the headless run printed.
TEST(RealWindow, CommentsTypedInTheWindowWrapReflowAndPrintToAFile) {
  if (std::string why = real_window_cannot_run(); !why.empty()) GTEST_SKIP() << why;
  testsupport::TempDir dir;
  const fs::path printout = dir / "window" / "comments.txt";
  window_shows_what_headless_shows("window_comments", dir, {"--printer", "file:" + printout.string()});
  if (HasFatalFailure()) return;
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
  pid_t w = start_launcher({"--disc", kDisc.string(), "--scale", "1"}, dir.path(), window_env(x), dir / "window.log");
  unsigned long window = x.find_window("Velkenbrook Shelfdex", 20.0);
  ASSERT_NE(window, 0u) << testsupport::read_file(dir / "window.log");
  ASSERT_TRUE(x.focus(window));
  platform::RgbImage shown;
  for (const char* key : {"Return", "F9"}) {
    ASSERT_TRUE(wait_for_screen(x, window, dir.path(), nullptr, shown)) << "the window never settled before " << key;
    ASSERT_TRUE(x.key({key}));
  }
  EXPECT_EQ(wait_exit(w, 20), platform::kExitNormal) << testsupport::read_file(dir / "window.log");
}


TEST(RealWindow, ADisplayThatGoesAwayEndsTheProgram) {
  // Losing the X server used to leave the program spinning in the window's teardown.
  if (std::string why = real_window_cannot_run(); !why.empty()) GTEST_SKIP() << why;
  testsupport::TempDir dir;
  auto x = std::make_unique<XvfbSession>();
  ASSERT_TRUE(x->started()) << "Xvfb did not start";
  pid_t w = start_launcher({"--disc", kDisc.string(), "--fullscreen"}, dir.path(), window_env(*x), dir / "window.log");
  ASSERT_NE(x->find_window("Velkenbrook Shelfdex", 20.0), 0u) << testsupport::read_file(dir / "window.log");
  x.reset();
  EXPECT_NE(wait_exit(w, 30), -1) << "still running after its display went away";
}

}  // namespace
