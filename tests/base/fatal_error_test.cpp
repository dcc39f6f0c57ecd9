/*
 * Checks the whole report that app_fatal_error leaves and its exit status of 1, with each failing
 * call made in a child process. SetUp writes and opens a small literals file, from which the
 * reports take their error texts. The expected text is matched exactly, so a changed space or line
 * break fails the test.
 */
#include <gtest/gtest.h>

#include "base/app_globals.h"
#include "base/fatal_error.h"
#include "support/shell_test_support.h"
#include "support/temp_dir.h"
#include "literals/literal_table.h"

namespace {

using shelltest::exactly;

// Each line holds an error number, a variant number and the text. 1093 has only variant 2, which
// makes its lookup fail in the last test.
constexpr const char* kSource =
    "1041 1 The title index TITLE.IND cannot be opened.\n"
    "1500 1 A font file cannot be loaded.\n"
    "2000 1 The catalogue data does not belong to this version of Shelfdex.\n"
    "1093 2 Only a second variant.\n";

class FatalError : public testing::Test {
 protected:
  testsupport::TempDir dir;
  void SetUp() override {
    shelltest::write_literals(dir / "LITERALS.LIT", kSource);
    // A failed assertion here keeps the test body from running without its literals.
    ASSERT_EQ(lit_open((dir / "LITERALS.LIT").c_str(), &Literals, LiteralLoading::ON_DEMAND), LIT_OK);
  }
  void TearDown() override { lit_close(&Literals); }
  // Run in the dying child: graphics mode first, so the report has to leave it.
  void in_graphics() {
    auto& m = shelltest::machine_reporting_at_exit({.folder = dir.path()});
    m.display().set_video_mode(platform::kGraphicsMode);
  }
};

TEST_F(FatalError, ReportsTheErrorTextInTextModeAndExitsWithOne) {
  // The comma puts both calls into one statement, in this order. The closing [mode 3] expects the
  // display to be out of graphics mode by the end.
  EXPECT_EXIT((in_graphics(), app_fatal_error(1041)), testing::ExitedWithCode(1),
              exactly("An error has occurred in Shelfdex:\n\n"
                      "  The title index TITLE.IND cannot be opened.\n"
                      "[mode 3]"));
}

TEST_F(FatalError, AFontFailureNamesTheFile) {
  EXPECT_EXIT((in_graphics(), app_fatal_error(1500, "  Filename is [%s]\n", "DIALOG.13P")), testing::ExitedWithCode(1),
              exactly("An error has occurred in Shelfdex:\n\n"
                      "  A font file cannot be loaded.\n"
                      "  Filename is [DIALOG.13P]\n"
                      "[mode 3]"));
}

TEST_F(FatalError, AVersionMismatchShowsBothVersions) {
  const char data_version[4] = {'1', '.', '0', '9'};  // not terminated, as in the file
  // The precision in %.4s stops the formatting after four characters; a plain %s would read on
  // past data_version, which has no terminator.
  EXPECT_EXIT((in_graphics(), app_fatal_error(2000, "  Software version = [%.4s]  Data file version = [%.4s]\n",
                                              APP_VERSION, data_version)),
              testing::ExitedWithCode(1),
              exactly("An error has occurred in Shelfdex:\n\n"
                      "  The catalogue data does not belong to this version of Shelfdex.\n"
                      "  Software version = [1.10]  Data file version = [1.09]\n"
                      "[mode 3]"));
}

TEST_F(FatalError, AMissingLiteralStillGivesACompleteReport) {
  EXPECT_EXIT((in_graphics(), app_fatal_error(1093)), testing::ExitedWithCode(1),
              exactly("An error has occurred in Shelfdex:\n\n"
                      "  ERROR: Literal Not Found\n"
                      "[mode 3]"));
}

}  // namespace
