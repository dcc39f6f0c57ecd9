// Runs the launcher headless on a disc with a key script, in a fresh current directory,
// and compares its snapshots with the golden pictures of this folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/exit_codes.h"

#include "support/temp_dir.h"

namespace e2e {

struct Run {
  int exit_code = -1;
  std::string output;               // what the program wrote on its console
  std::string errors;               // the launcher's own messages (standard error)
  std::filesystem::path snapshots;  // the --snapshots folder
  std::filesystem::path directory;  // the current directory of the run
};

// The demo disc the build makes (target disc), or empty when it is not there (yet).
std::filesystem::path demo_disc();

// Exit codes of a run.
using platform::kExitFatalError;
using platform::kExitNormal;
using platform::kExitScriptEnded;
using platform::kExitUsage;

// The key script tests/e2e/scripts/NAME.keys.
std::filesystem::path script(const std::string& name);

// Runs build/src/shelfdex --headless --disc DISC --keys SCRIPT --snapshots DIR
// --date 19941221 (then the extra arguments) with the current directory set to a folder
// below dir.
Run run_shelfdex(const testsupport::TempDir& dir, const std::filesystem::path& disc,
                 const std::filesystem::path& script, const std::vector<std::string>& extra_args = {});

// Compares a snapshot with tests/e2e/golden/NAME.png (NAME is SCREEN/PICTURE) by the
// colours shown (not by the file's bytes). With SHELFDEX_UPDATE_GOLDEN=1 in the environment the snapshot becomes
// the golden picture instead.
::testing::AssertionResult matches_golden(const std::filesystem::path& snapshot, const std::string& name);

// Compares printed bytes with tests/e2e/golden/print/NAME.txt byte for byte (both CP437,
// CR LF, form feeds). With SHELFDEX_UPDATE_GOLDEN=1 the bytes become the golden
// printout instead. A printout that differs is kept as BUILD/e2e-actual/print/NAME.txt.
::testing::AssertionResult matches_golden_printout(const std::string& printed, const std::string& name);

// A complete disc written by the test: the demo page texts and literals, a one-book
// catalogue, and fonts whose glyphs are solid blocks; no pictures.
void make_test_disc(const std::filesystem::path& disc);

}  // namespace e2e
