// Scripted launcher runs on the demo disc, each in a fresh folder, and the checks every
// such test makes: the exit code and console of a run whose script ran out, and a
// snapshot against its golden picture.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"

namespace e2e {

inline constexpr const char* kBanner = "\nVelkenbrook Shelfdex, Version 1.10 22/06/1994\n";

class DemoDisc : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  std::filesystem::path disc;
  void SetUp() override {
    disc = demo_disc();
    if (disc.empty()) GTEST_SKIP() << "the demo disc is not built: cmake --build BUILD --target disc";
  }
  e2e::Run run(const std::string& script) { return run_shelfdex(dir, disc, e2e::script(script)); }
  // Snapshot `snapshot` of the run is golden picture `golden`.
  void expect_golden(const e2e::Run& r, const std::string& snapshot, const std::string& golden) {
    EXPECT_TRUE(matches_golden(r.snapshots / (snapshot + ".png"), golden)) << "snapshot " << snapshot;
  }
  void expect_script_ended(const e2e::Run& r) {
    EXPECT_EQ(r.exit_code, kExitScriptEnded) << r.errors;
    EXPECT_EQ(r.output, kBanner);
  }
};

}  // namespace e2e
