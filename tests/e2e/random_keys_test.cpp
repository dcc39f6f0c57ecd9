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
    1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1068,  // F1..F8, F10 (F9 apart)
    13,   27,   9,    1015, 8,    1083, 1082,              // Enter Esc Tab Shift+Tab Backspace Del Ins
    1071, 1079, 1072, 1080, 1075, 1077, 1073, 1081,        // Home End Up Down Left Right PgUp PgDn
    10,   127,  1119, 1117, 1022, 1025, 1031, 1036,        // Ctrl+Enter Ctrl+Backspace Ctrl+Home Ctrl+End Alt+U/P/S/J
};
constexpr int kF9 = 1067;

// prefix: the keys typed first, in the script's own syntax; F9 (on the main menu the
// exit) about once in f9_every keys.
std::string random_script(unsigned seed, int length, const std::string& prefix = "", int f9_every = 4000) {
  std::mt19937 random(seed);
  std::string characters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .-'&*#/";
  characters += '\x9c';  // the pound sign
  std::string script = "# random keys, seed " + std::to_string(seed) + "\n" + prefix + "\n";
  auto add = [&](int code, int i) { script += "code:" + std::to_string(code) + (i % 16 == 15 ? "\n" : " "); };
  for (int i = 0; i < length; ++i) {
    int draw = static_cast<int>(random() % 4000);
    if (f9_every < 4000 && random() % static_cast<unsigned>(f9_every) == 0) draw = 0;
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
        << "seed " << seed << ": exit code " << r.exit_code << "\n"
        << r.output << r.errors;
    EXPECT_EQ(r.output, e2e::kBanner) << "seed " << seed;
    EXPECT_EQ(r.errors, "") << "seed " << seed;
    ran_out += r.exit_code == e2e::kExitScriptEnded;
    views_printouts += count(testsupport::read_file(r.snapshots / "printer.txt"), "Questionnaire / Comments");
  }
  std::printf("%d runs of %d keys from seed %u: %d ran out of keys, %zu printouts from the views screens\n", kRuns,
              kKeys, first_seed, ran_out, views_printouts);
  // Most runs go the whole way: F9 is drawn about once in 4000 keys.
  EXPECT_GE(ran_out, kRuns / 2);
  // The keys of the fixed seeds get as far as the views screens and print from them; a
  // share of a longer run may not, and its script counts the printouts of all shares.
  if (!std::getenv("SHELFDEX_RANDOM_RUNS")) {
    EXPECT_GT(views_printouts, 0u);
  }
}

// The customer file as the program writes it: ten lines of the members' widths.
bool well_formed_customer_file(const std::string& file) {
  size_t at = 0;
  for (size_t width : {47, 47, 47, 47, 47, 8, 47, 20, 20, 8}) {
    if (file.size() < at + width + 2 || file.compare(at + width, 2, "\r\n") != 0) return false;
    at += width + 2;
  }
  return at == file.size();
}

// The same from the order form with four lines on it, and from the customer details:
// F9 (amend on the order form, the exit on the menu) once in 600 keys, and whatever the
// keys save, the customer file stays whole.
TEST_F(RandomKeys, OnTheOrderFormAndTheCustomerDetails) {
  constexpr int kF9Every = 600;
  const std::string four_lines =
      "\"x\" F2 \"HARGREAVES\" F2 ENTER RIGHT F9 ENTER \"x\" F9 \"2\" ENTER \"x\" LEFT LEFT F9 ENTER \"x\" "
      "F9 ENTER \"x\" F10 F3 snapshot start";
  struct Start {
    const char* name;
    std::string prefix;
    const char* golden;
  };
  const Start starts[] = {{"order form", four_lines, "order_form/random_start"},
                          {"customer details", "\"x\" F5 snapshot start", "customer/blank"}};
  for (const Start& start : starts) {
    int ran_out = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
      fs::path script = dir / ("random_" + std::to_string(seed) + ".keys");
      std::ofstream(script) << random_script(seed, 4000, start.prefix, kF9Every);
      fs::remove(dir / "run" / "CUSTOMER.DAT");  // each run starts with no details
      e2e::Run r = e2e::run_shelfdex(dir, disc, script);
      EXPECT_TRUE(r.exit_code == e2e::kExitScriptEnded || r.exit_code == e2e::kExitNormal)
          << start.name << ", seed " << seed << ": exit code " << r.exit_code << "\n"
          << r.output << r.errors;
      EXPECT_EQ(r.output, e2e::kBanner) << start.name << ", seed " << seed;
      EXPECT_EQ(r.errors, "") << start.name << ", seed " << seed;
      // The keys began on the screen: its picture before the first random key.
      EXPECT_TRUE(e2e::matches_golden(r.snapshots / "start.png", start.golden)) << start.name << ", seed " << seed;
      EXPECT_TRUE(well_formed_customer_file(testsupport::read_file(r.directory / "CUSTOMER.DAT")))
          << start.name << ", seed " << seed;
      ran_out += r.exit_code == e2e::kExitScriptEnded;
    }
    EXPECT_GE(ran_out, 1) << start.name << ": no run went the whole way";
  }
}

}  // namespace
