#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/machine.h"
#include "shell/app.h"
#include "support/shell_test_support.h"
#include "support/temp_dir.h"

namespace {

using shelltest::exactly;

// A fixed-width font file: width 8, height 2, 256 glyphs of two bytes.
std::string tiny_font() { return std::string("\x08\x02", 2) + std::string(512, '\0'); }

class Startup : public testing::Test {
 protected:
  testsupport::TempDir dir;
  void TearDown() override { platform::set_data_directory(""); }
  // Lays out a disc folder whose files carry the given prefix, with the literal table
  // and the first three fonts only.
  void disc_without_dialog13(const std::string& prefix) {
    shelltest::write_literals(dir / (prefix + "LITERALS.LIT"), "1500 1 A font file cannot be loaded.\n");
    for (const char* font : {"HELVB.28P", "HELVB.22P", "DIALOG.16P"}) dir.write(prefix + font, tiny_font());
  }
  [[noreturn]] void start(const std::string& program_path) {
    shelltest::machine_reporting_at_exit({.folder = dir.path()});
    std::filesystem::current_path(dir.path());
    platform::set_data_directory(dir.path().string());
    std::string program = program_path;
    char* argv[] = {program.data(), nullptr};
    app_startup(1, argv);
    std::abort();  // start-up must have ended the process
  }
};

const char* const kFontFailure =
    "An error has occurred in Shelfdex:\n\n"
    "  A font file cannot be loaded.\n"
    "  Filename is [DIALOG.13P]\n"
    "[mode 3]";

TEST_F(Startup, AMissingFontIsFatal1500WithItsBareName) {
  EXPECT_EXIT((disc_without_dialog13(""), start("./shelfdex")), testing::ExitedWithCode(1), exactly(kFontFailure));
}

TEST_F(Startup, StartedAsTheDiscProgramReadsFromTheDiscRoot) {
  EXPECT_EXIT((disc_without_dialog13("D:\\"), start("D:\\SHELFDEX.CDR")), testing::ExitedWithCode(1),
              exactly(kFontFailure));
  // Any other program path looks for the same files without the prefix and finds no table.
  EXPECT_EXIT((disc_without_dialog13("D:\\"), start("D:\\SHELFDEX.EXE")), testing::ExitedWithCode(1),
              exactly("Can't read literals file\n[mode 3]"));
}

}  // namespace
