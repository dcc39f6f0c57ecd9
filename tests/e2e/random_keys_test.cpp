// Thousands of random keys typed into the launcher from the logo on, on the demo disc:
// every key the screens know, letters, digits and punctuation. Whatever the keys do, the
// run ends only when the script runs out or by the exit from the main menu, never by a
// crash or a fatal error. The seeds are fixed, so a failing run can be repeated. A longer
// run (fuzz/random_keys.sh) sets the seeds and the keys per run through the environment:
// SHELFDEX_RANDOM_FIRST_SEED, SHELFDEX_RANDOM_RUNS, SHELFDEX_RANDOM_KEYS.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
  auto add = [&](int code, int i) { script += "code:" + std::to_string(code) + (i % 16 == 15 ? "\n" : " "); };
  for (int i = 0; i < length; ++i) {
    int draw = static_cast<int>(random() % 4000);
    if (draw == 0) {
      add(kF9, i);  // rare, or most runs would end at the first main menu
    } else if (draw < 60) {
      // A letter, the wildcard and F2: in a text box of the search form this finds
      // books, so the runs reach the selection list and the details too.
      add('a' + static_cast<int>(random() % 26), i);
      add('*', ++i);
      add(1060, ++i);
    } else if (draw < 2200) {
      add(kScreenKeys[random() % kScreenKeys.size()], i);
    } else {
      add(static_cast<unsigned char>(characters[random() % characters.size()]), i);
    }
  }
  return script + "\n";
}

int setting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

using RandomKeys = e2e::DemoDisc;

TEST_F(RandomKeys, EndOnlyWhenTheKeysRunOutOrByTheExit) {
  const int kRuns = setting("SHELFDEX_RANDOM_RUNS", 8);
  const int kKeys = setting("SHELFDEX_RANDOM_KEYS", 4000);
  const auto first_seed = static_cast<unsigned>(setting("SHELFDEX_RANDOM_FIRST_SEED", 1));
  int ran_out = 0;
  size_t views_printouts = 0;
  for (unsigned seed = first_seed; seed < first_seed + kRuns; ++seed) {
    fs::path script = dir / ("random_" + std::to_string(seed) + ".keys");
    std::ofstream(script) << random_script(seed, kKeys);
    e2e::Run r = e2e::run_shelfdex(dir, disc, script);
    EXPECT_TRUE(r.exit_code == e2e::kExitScriptEnded || r.exit_code == e2e::kExitNormal)
        << "seed " << seed << ": exit code " << r.exit_code << "\n" << r.output << r.errors;
    EXPECT_EQ(r.output, e2e::kBanner) << "seed " << seed;
    EXPECT_EQ(r.errors, "") << "seed " << seed;
    ran_out += r.exit_code == e2e::kExitScriptEnded;
    views_printouts += count(testsupport::read_file(r.snapshots / "printer.txt"), "Questionnaire / Comments");
  }
  std::printf("%d runs of %d keys from seed %u: %d ran out of keys, %zu printouts from the views screens\n", kRuns,
              kKeys, first_seed, ran_out, views_printouts);
  // Most runs go the whole way: F9 is drawn about once in 4000 keys.
  EXPECT_GE(ran_out, kRuns / 2);
  // The keys get as far as the views screens and print from them.
  EXPECT_GT(views_printouts, 0u);
}

}  // namespace
