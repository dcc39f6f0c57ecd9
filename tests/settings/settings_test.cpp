#include <gtest/gtest.h>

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

  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (int i = 0; i < Subjects.count; ++i) out.push_back(std::string(Subjects.codes + 4 * i, 4) + "=" + Subjects.names[i]);
    return out;
  }
};

TEST_F(SettingsTest, SubjectsAreSortedByNameWithTheirCodes) {
  disc.write("SUBJECT.DAT", "ZOOLZoology\r\nACCTAccounting\r\nHISTHistory\nMATHMathematics");
  settings_load_subjects();
  EXPECT_EQ(entries(), (std::vector<std::string>{"ACCT=Accounting", "HIST=History", "MATH=Mathematics",
                                                 "ZOOL=Zoology"}));
}

TEST_F(SettingsTest, DuplicateNamesStayAndShortLinesAreSkipped) {
  disc.write("SUBJECT.DAT", "BBBBSame\nAB\n\nXXXX\nAAAASame\nCCCCAlpha\n");
  settings_load_subjects();
  std::vector<std::string> got = entries();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "CCCC=Alpha");
  EXPECT_EQ(got[1].substr(4), "=Same");
  EXPECT_EQ(got[2].substr(4), "=Same");
  EXPECT_NE(got[1], got[2]);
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
      {"0\r\n", 0, '\x9C'},   {"1\r\nrest is not read\r\n", 1, '$'}, {"2\n", 2, '\x9C'},
      {"dollars\n", 0, '\x9C'}, {"", 0, '\x9C'},                    {"  -3\n", -3, '\x9C'},
      {"1", 1, '$'},
  };
  for (const Case& c : cases) {
    disc.write("PARAMS.DAT", c.file);
    CurrencySetting = 99;
    settings_load_params();
    EXPECT_EQ(CurrencySetting, c.setting) << c.file;
    EXPECT_EQ(CurrencySymbol[0], c.symbol) << c.file;
    EXPECT_EQ(CurrencySymbol[1], '\0');
  }
}

TEST_F(SettingsTest, MissingParamsFileIsFatal) { EXPECT_FATAL(settings_load_params(), 1101); }

}  // namespace
