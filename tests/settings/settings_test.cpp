/*
 * Tests the loading of the subject list and the currency setting from small files in a temporary
 * folder. Each test writes its file, or leaves it out to provoke a fatal error, calls the loader
 * and then checks the globals it filled. The fixture points the platform's data directory at that
 * folder first and clears it afterwards, since that setting outlives a single test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "settings/settings.h"
#include "support/fatal_report.h"
#include "support/temp_dir.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  testsupport::TempDir disc;
  void SetUp() override { platform::set_data_directory(disc.path().string()); }
  void TearDown() override { platform::set_data_directory(""); }

  // Codes are taken as four characters apiece by explicit length, so entry 2 starts at offset 8
  // and no terminator is needed between codes.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (int i = 0; i < Subjects.count; ++i)
      out.push_back(std::string(Subjects.codes + 4 * i, 4) + "=" + Subjects.names[i]);
    return out;
  }
};

TEST_F(SettingsTest, SubjectsAreSortedByNameWithTheirCodes) {
  disc.write("SUBJECT.DAT", "ZOOLZoology\r\nACCTAccounting\r\nHISTHistory\nMATHMathematics");
  settings_load_subjects();
  EXPECT_EQ(entries(),
            (std::vector<std::string>{"ACCT=Accounting", "HIST=History", "MATH=Mathematics", "ZOOL=Zoology"}));
}

TEST_F(SettingsTest, DuplicateNamesStayAndShortLinesAreSkipped) {
  // Three of the six lines survive: AB is shorter than a code, the next is empty and XXXX has no
  // name. The order of the two equal names is left open here; only their codes must differ.
  disc.write("SUBJECT.DAT", "BBBBSame\nAB\n\nXXXX\nAAAASame\nCCCCAlpha\n");
  settings_load_subjects();
  std::vector<std::string> got = entries();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "CCCC=Alpha");
  EXPECT_EQ(got[1].substr(4), "=Same");
  EXPECT_EQ(got[2].substr(4), "=Same");
  EXPECT_NE(got[1], got[2]);
}

// The list's order as the exchange sort gives it: for each place i, every later entry
// from the last down to i + 1 is exchanged with it when its name is less.
std::vector<std::string> exchange_sorted(std::vector<std::string> entries) {
  // Equal names are not exchanged with each other but can still change places: BBBB=Same,
  // AAAA=Same, CCCC=Alpha comes out as CCCC, AAAA, BBBB, because bringing Alpha forward throws
  // BBBB to the end. A stable sort would give another order.
  for (size_t i = 0; i + 1 < entries.size(); ++i)
    for (size_t j = entries.size() - 1; j > i; --j)
      if (std::strcmp(entries[i].c_str() + 5, entries[j].c_str() + 5) > 0) std::swap(entries[i], entries[j]);
  return entries;
}

TEST_F(SettingsTest, ALargeListWithManyEqualNamesIsInTheExchangeSortsOrder) {
  // Codes all differ, names repeat: a few very common ones, many pairs, some singles, in
  // runs that the exchange sort moves about in long chains.
  std::mt19937 rng(1994);
  std::string file;
  std::vector<std::string> entries;
  const int kCount = 12000;
  for (int i = 0; i < kCount; ++i) {
    std::string name;
    switch (rng() % 4) {
      case 0: name = "Fiction"; break;
      case 1: name = "History " + std::to_string(rng() % 3); break;
      case 2: name = "Topic " + std::to_string(rng() % 2000); break;
      // Blocks of 100 entries alternate between high and low numbers, two places sharing each: i =
      // 0 and 1 give Run 50, i = 100 and 101 give Run 0.
      default: name = "Run " + std::to_string((i % 200 < 100 ? 100 + i % 100 : i % 100) / 2); break;
    }
    char code[5];
    std::snprintf(code, sizeof code, "%04X", i);
    file += std::string(code) + name + (i % 2 ? "\r\n" : "\n");
    entries.push_back(std::string(code) + "=" + name);
  }
  disc.write("SUBJECT.DAT", file);
  settings_load_subjects();
  ASSERT_EQ(Subjects.count, kCount);
  EXPECT_EQ(this->entries(), exchange_sorted(entries));
}

TEST_F(SettingsTest, EmptySubjectFileGivesAnEmptyTable) {
  disc.write("SUBJECT.DAT", "");
  settings_load_subjects();
  EXPECT_EQ(Subjects.count, 0);
}

TEST_F(SettingsTest, MissingSubjectFileIsFatal) { EXPECT_FATAL(settings_load_subjects(), 1061); }

TEST_F(SettingsTest, CurrencyFromTheFirstLineOfParams) {
  struct Case {
    std::string file;
    int16_t setting;
    char symbol;
  };
  const Case cases[] = {
      {"0\r\n", 0, '\x9C'}, {"1\r\nrest is not read\r\n", 1, '$'},
      {"2\n", 2, '\x9C'},   {"dollars\n", 0, '\x9C'},
      {"", 0, '\x9C'},      {"  -3\n", -3, '\x9C'},
      {"1", 1, '$'},
  };
  for (const Case& c : cases) {
    disc.write("PARAMS.DAT", c.file);
    // No case expects 99, so a loader that left the old setting in place on empty or non-numeric
    // text would fail.
    CurrencySetting = 99;
    settings_load_params();
    EXPECT_EQ(CurrencySetting, c.setting) << c.file;
    EXPECT_EQ(CurrencySymbol[0], c.symbol) << c.file;
    EXPECT_EQ(CurrencySymbol[1], '\0');
  }
}

TEST_F(SettingsTest, MissingParamsFileIsFatal) { EXPECT_FATAL(settings_load_params(), 1101); }

}  // namespace
