// Thousands of random keys typed into the launcher from the logo on, on the demo disc:
// every key the screens know, letters, digits and punctuation. Whatever the keys do, the
// run ends only when the script runs out or by the exit from the main menu, never by a
// crash or a fatal error. The seeds are fixed, so a failing run can be repeated.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "e2e/demo_disc_fixture.h"

namespace {

namespace fs = std::filesystem;

// Every key code the screens act on: function keys, moves, editing keys, the editors'
// Ctrl and Alt keys.
const std::vector<int> kScreenKeys = {
    1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1068,   // F1..F8, F10 (F9 apart)
    13,   27,   9,    1015, 8,    1083, 1082,               // Enter Esc Tab Shift+Tab Backspace Del Ins
    1071, 1079, 1072, 1080, 1075, 1077, 1073, 1081,         // Home End Up Down Left Right PgUp PgDn
    10,   127,  1119, 1117, 1022, 1025, 1031, 1036,         // Ctrl+Enter Ctrl+Backspace Ctrl+Home Ctrl+End Alt+U/P/S/J
};
constexpr int kF9 = 1067;

std::string random_script(unsigned seed, int length) {
  std::mt19937 random(seed);
  std::string characters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-'&*#/";
  characters += '\x9c';  // the pound sign
  std::string script = "# random keys, seed " + std::to_string(seed) + "\n";
  for (int i = 0; i < length; ++i) {
    int draw = static_cast<int>(random() % 4000);
    int code;
    if (draw == 0)
      code = kF9;  // rare, or most runs would end at the first main menu
    else if (draw < 2200)
      code = kScreenKeys[random() % kScreenKeys.size()];
    else
      code = static_cast<unsigned char>(characters[random() % characters.size()]);
    script += "code:" + std::to_string(code) + (i % 16 == 15 ? "\n" : " ");
  }
  return script + "\n";
}

using RandomKeys = e2e::DemoDisc;

TEST_F(RandomKeys, EndOnlyWhenTheKeysRunOutOrByTheExit) {
  constexpr int kRuns = 8;
  constexpr int kKeys = 4000;
  int ran_out = 0;
  for (unsigned seed = 1; seed <= kRuns; ++seed) {
    fs::path script = dir / ("random_" + std::to_string(seed) + ".keys");
    std::ofstream(script) << random_script(seed, kKeys);
    e2e::Run r = e2e::run_shelfdex(dir, disc, script);
    EXPECT_TRUE(r.exit_code == e2e::kExitScriptEnded || r.exit_code == e2e::kExitNormal)
        << "seed " << seed << ": exit code " << r.exit_code << "\n" << r.output << r.errors;
    EXPECT_EQ(r.output, e2e::kBanner) << "seed " << seed;
    EXPECT_EQ(r.errors, "") << "seed " << seed;
    ran_out += r.exit_code == e2e::kExitScriptEnded;
  }
  // Most runs go the whole way: F9 is drawn about once in 4000 keys.
  EXPECT_GE(ran_out, kRuns / 2);
}

}  // namespace
