// The launcher as a person starts it: what it does with no display, with --headless,
// with a bad key script, and what a scripted run leaves behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/scripted_run.h"
#include "launcher/launcher_options.h"
#include "support/launcher_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::TempDir;

// No X11 or Wayland session to show a window on.
const std::map<std::string, std::string> kNoDisplay = {{"DISPLAY", ""},
                                                       {"WAYLAND_DISPLAY", ""},
                                                       {"SDL_VIDEODRIVER", ""},
                                                       {"SDL_AUDIODRIVER", "dummy"}};

struct Outcome {
  int exit_code;
  std::string output;
};

Outcome launch(const TempDir& dir, const std::vector<std::string>& args,
               const std::map<std::string, std::string>& env = kNoDisplay) {
  pid_t pid = testsupport::start_launcher(args, dir.path(), env, dir / "log.txt");
  int code = testsupport::wait_exit(pid, 60);
  return {code, read_file(dir / "log.txt")};
}

class Launcher : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(testsupport::launcher_path())) GTEST_SKIP() << "the launcher is not built (target shelfdex)";
  }
};

TEST_F(Launcher, ADisplayNobodyCanSeeIsNoVgaAdapter) {
  for (const char* driver : {"", "offscreen"}) {
    TempDir dir;
    auto env = kNoDisplay;
    env["SDL_VIDEODRIVER"] = driver;
    Outcome o = launch(dir, {"--disc", (dir / "no-disc").string()}, env);
    EXPECT_EQ(o.exit_code, platform::kExitNormal) << driver;
    EXPECT_NE(o.output.find("S O R R Y !"), std::string::npos) << driver << ": " << o.output;
    EXPECT_NE(o.output.find("so Velkenbrook Shelfdex cannot be run."), std::string::npos) << o.output;
    // Nothing but the test's own log is written.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
  }
}

TEST_F(Launcher, HeadlessRunsWhereThereIsNoDisplay) {
  TempDir dir;
  Outcome o = launch(dir, {"--headless", "--disc", (dir / "no-disc").string()});
  // It gets as far as the disc, which is not there.
  EXPECT_EQ(o.output.find("S O R R Y"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("Velkenbrook Shelfdex, Version 1.10 22/06/1994"), std::string::npos) << o.output;
  EXPECT_EQ(o.exit_code, platform::kExitFatalError) << o.output;
}

TEST_F(Launcher, BadOptionsAndScriptsEndWithTheUsageCode) {
  TempDir dir;
  dir.write("bad.keys", "F1\n\"ok\" F13\n");
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--scale", "x"}, "usage:"},
      {{"--keys", (dir / "bad.keys").string()}, "line 2: unknown key \"F13\""},
      {{"--keys", (dir / "missing.keys").string()}, "cannot read the key script"},
  };
  for (const auto& c : cases) {
    Outcome o = launch(dir, c.args);
    EXPECT_EQ(o.exit_code, platform::kExitUsage) << c.args[0];
    EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
  }
  Outcome help = launch(dir, {"--help"});
  EXPECT_EQ(help.exit_code, platform::kExitNormal);
  EXPECT_NE(help.output.find("--printer DEST"), std::string::npos);
}

TEST_F(Launcher, AScriptThatRunsOutLeavesItsFilesAndEndsWithThree) {
  fs::path disc = fs::path(SHELFDEX_BINARY_DIR) / "disc";
  if (!fs::exists(disc / "LITERALS.LIT")) GTEST_SKIP() << "the demo disc is not built (target disc)";
  TempDir dir;
  dir.write("run.keys", "# to the menu\nENTER snapshot menu\n");
  Outcome o = launch(dir, {"--disc", disc.string(), "--keys", "run.keys", "--snapshots", "out", "--date", "19941221"});
  EXPECT_EQ(o.exit_code, platform::kExitScriptEnded) << o.output;
  for (const char* f : {"menu.png", "end.png", platform::kPrinterCaptureFile, platform::kToneLogFile})
    EXPECT_TRUE(fs::exists(dir / "out" / f)) << f;
  // Only the data files come from the disc: nothing is written there, and the
  // printout of a headless run stays in the snapshot folder.
  EXPECT_FALSE(fs::exists(dir / "PRINTER.TXT"));
}

TEST_F(Launcher, UserDataKeepsTheCustomersFilesInTheUsersDataFolder) {
  fs::path disc = fs::path(SHELFDEX_BINARY_DIR) / "disc";
  if (!fs::exists(disc / "LITERALS.LIT")) GTEST_SKIP() << "the demo disc is not built (target disc)";
  TempDir dir;
  dir.write("run.keys", "\"x\" snapshot menu F9\n");
  auto env = kNoDisplay;
  env["XDG_DATA_HOME"] = (dir / "data").string();
  Outcome o = launch(dir, {"--user-data", "--disc", disc.string(), "--keys", "run.keys", "--snapshots", "out"}, env);
  EXPECT_EQ(o.exit_code, platform::kExitNormal) << o.output;
  EXPECT_TRUE(fs::exists(dir / "data" / "shelfdex" / "CUSTOMER.DAT"));
  EXPECT_FALSE(fs::exists(dir / "CUSTOMER.DAT"));
  EXPECT_TRUE(fs::exists(dir / "out" / "menu.png"));  // relative paths count from where it started

  dir.write("data-file", "");  // a file where the folder should be made
  env["XDG_DATA_HOME"] = (dir / "data-file").string();
  Outcome blocked = launch(dir, {"--user-data", "--disc", disc.string(), "--headless"}, env);
  EXPECT_EQ(blocked.exit_code, launcher::kExitNoHome);
  EXPECT_NE(blocked.output.find("cannot use the folder"), std::string::npos) << blocked.output;
}

}  // namespace
