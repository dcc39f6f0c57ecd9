// SETTINGS.DAT: a disc without it reads as designed, with Velkenbrook's own contact; a
// later year base moves the window of two-digit years; the program stops on a damaged
// file and passes over keys it does not know.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/machine.h"
#include "settings/disc_settings.h"
#include "support/fatal_report.h"
#include "support/temp_dir.h"

namespace {

// Sets the base for one test and puts the default back afterwards.
struct YearBase {
  explicit YearBase(uint16_t base) { DiscSetup.year_base = base; }
  ~YearBase() { DiscSetup.year_base = YEAR_BASE_DEFAULT; }
};

int parse(const std::string& text, DiscSettings& s, DiscSettingsFault* faults = nullptr, int max = 0) {
  return settings_parse_disc_settings(text.data(), text.size(), &s, faults, max);
}

TEST(DiscSettings, ReadsKeyValueLinesAndNamesEachFaultByLine) {
  struct Case {
    std::string text;
    uint16_t base;
    int faults;
    uint16_t first_fault_line;
    // clang-format off
  } const cases[] = {
      {"", 1900, 0, 0},
      {"YEAR_BASE=1930\n", 1930, 0, 0},
      {"# made by shelfdex-disc\r\n\r\n  YEAR_BASE = 1918  \r\n", 1918, 0, 0},
      {"YEAR_BASE=1930\nYEAR_BASE=1950\n", 1930, 1, 2},  // the first counts
      {"YEAR_BASE=30\n", 1900, 1, 1},
      {"YEAR_BASE=999\n", 1900, 1, 1},
      {"YEAR_BASE=9901\n", 1900, 1, 1},
      {"YEAR_BASE=19x0\n", 1900, 1, 1},
      {"YEAR_BASE=\n", 1900, 1, 1},
      {"\nYEAR BASE=1930\n", 1900, 1, 2},
      {"year_base=1930\n", 1900, 1, 1},
      {"=1930\n", 1900, 1, 1},
      {"YEAR_BASE\n", 1900, 1, 1},
      {"NO_SUCH_KEY=1\nYEAR_BASE=2000", 2000, 1, 1},
      {std::string("YEAR_BASE=19\0" "30\n", 16), 1900, 1, 1},
      {"CONTACT=" + std::string(48, 'c') + "\nYEAR_BASE=1930\n", 1930, 1, 1},
      {"YEAR_BASE=1930\nFAX=" + std::string(21, '1') + "\n", 1930, 1, 2},
      {"CONTACT=Mrs\x01Pryce\n", 1900, 1, 1},
  };
  // clang-format on
  for (const auto& c : cases) {
    DiscSettings s;
    DiscSettingsFault faults[4];
    EXPECT_EQ(parse(c.text, s, faults, 4), c.faults) << c.text;
    EXPECT_EQ(s.year_base, c.base) << c.text;
    if (c.faults) {
      EXPECT_EQ(faults[0].line, c.first_fault_line) << c.text << ": " << faults[0].what;
    }
  }
}

TEST(DiscSettings, ValuesAreKeptForTheirKeysAndBoundsHold) {
  DiscSettings s;
  ASSERT_EQ(parse("YEAR_BASE=1930\n", s), 0);
  ASSERT_EQ(s.count, 1);
  EXPECT_STREQ(s.entries[0].key, "YEAR_BASE");
  EXPECT_STREQ(s.entries[0].value, "1930");
  // An over-long value, a key past 31 characters, a file past its size: faults, never spills.
  EXPECT_EQ(parse("YEAR_BASE=" + std::string(200, '1') + "\n", s), 1);
  EXPECT_EQ(parse(std::string(40, 'K') + "=1\n", s), 1);
  std::string big(DISC_SETTINGS_FILE_MAX + 10, '#');
  EXPECT_EQ(parse(big, s), 1);
  // Only an unknown key is a fault the program passes over.
  DiscSettingsFault faults[2];
  ASSERT_EQ(parse("NEWER_KEY=1\nFAX=\n", s, faults, 2), 2);
  EXPECT_TRUE(faults[0].passed_over);
  EXPECT_FALSE(faults[1].passed_over);
}

class DiscSettingsFile : public ::testing::Test {
 protected:
  testsupport::TempDir disc;
  void SetUp() override { platform::set_data_directory(disc.path().string()); }
  void TearDown() override {
    platform::set_data_directory("");
    DiscSetup = {0, {}, YEAR_BASE_DEFAULT};
  }
};

TEST_F(DiscSettingsFile, ADiscWithoutTheFileGetsTheDefaults) {
  std::memset(&DiscSetup, 'x', sizeof DiscSetup);
  settings_load_disc_settings();
  EXPECT_EQ(DiscSetup.year_base, 1900);
  EXPECT_EQ(settings_disc_value("YEAR_BASE"), nullptr);
  EXPECT_STREQ(settings_fao_contact(), DEFAULT_FAO_CONTACT);
  EXPECT_STREQ(settings_fao_fax(), DEFAULT_FAO_FAX);
}

TEST_F(DiscSettingsFile, KeysAreReadWithCommentsBlankLinesAndUnknownKeysPassedOver) {
  struct Case {
    const char* file;
    uint16_t base;
    const char* contact;
    const char* fax;
    // clang-format off
  } cases[] = {
      {"CONTACT=Mrs J. Pryce\r\nFAX=01632 960 999\r\n", 1900, "Mrs J. Pryce", "01632 960 999"},
      {"# settings\n\n  FAX = 0800 1 \nYEAR_BASE=1930\nCONTACT=A=B\n", 1930, "A=B", "0800 1"},
      {"CONTACT=Only the contact", 1900, "Only the contact", DEFAULT_FAO_FAX},
      {"NEWER_KEY=what a later disc sets\nFAX=1\n", 1900, DEFAULT_FAO_CONTACT, "1"},
      {"", 1900, DEFAULT_FAO_CONTACT, DEFAULT_FAO_FAX},
      {"CONTACT=\x81" "ber 47 characters, which is the field's own w", 1900,
       "\x81" "ber 47 characters, which is the field's own w", DEFAULT_FAO_FAX},
  };
  // clang-format on
  for (const Case& c : cases) {
    disc.write(DISC_SETTINGS_FILE, c.file);
    settings_load_disc_settings();
    EXPECT_EQ(DiscSetup.year_base, c.base) << c.file;
    EXPECT_STREQ(settings_fao_contact(), c.contact) << c.file;
    EXPECT_STREQ(settings_fao_fax(), c.fax) << c.file;
  }
}

TEST_F(DiscSettingsFile, ADamagedFileIsFatalWithItsLineNamed) {
  struct Case {
    const char* file;
    const char* says;
    // clang-format off
  } cases[] = {
      {"CONTACT=A\nthis line has no equals sign\n", "Line 2 of SETTINGS.DAT: no '=' in the line; not a KEY=VALUE"},
      {"=value\n", "Line 1 of SETTINGS.DAT: no key before the '='"},
      {"FAX=1\nFAX=2\n", "Line 2 of SETTINGS.DAT: key given a second time"},
      {"CONTACT=\n", "Line 1 of SETTINGS.DAT: no value after the '='"},
      {"FAX=012345678901234567890\n", "Line 1 of SETTINGS.DAT: FAX longer than 20 characters"},
      {"CONTACT=A\tB\n", "Line 1 of SETTINGS.DAT: a control character in the value"},
      {"YEAR_BASE=soon\n", "Line 1 of SETTINGS.DAT: YEAR_BASE is not a year from 1000 to 9900"},
      {"year_base=1930\n", "Line 1 of SETTINGS.DAT: key of other characters than A-Z, 0-9 and _"},
      // Unknown keys before it are passed over; the damage is still found.
      {"NEW_A=1\nNEW_B=2\nNEW_C=3\nFAX=\n", "Line 4 of SETTINGS.DAT: no value after the '='"},
  };
  // clang-format on
  for (const Case& c : cases) {
    disc.write(DISC_SETTINGS_FILE, c.file);
    EXPECT_EXIT((testsupport::report_fatal_on_stderr(), settings_load_disc_settings()), testing::ExitedWithCode(1),
                std::string("fatal 1111\n  ") + c.says)
        << c.file;
  }
}

// The disc tools read a damaged file too: the settings concerned keep their defaults
// (the disc check names the faults).
TEST_F(DiscSettingsFile, TheToolsReadADamagedFileWithTheDefaults) {
  disc.write(DISC_SETTINGS_FILE, "YEAR_BASE=1930\r\n");
  EXPECT_TRUE(settings_read_disc_settings());
  EXPECT_EQ(DiscSetup.year_base, 1930);
  EXPECT_STREQ(settings_disc_value("YEAR_BASE"), "1930");
  disc.write(DISC_SETTINGS_FILE, "YEAR_BASE=soon\nCONTACT=\nFAX=2\n");
  EXPECT_TRUE(settings_read_disc_settings());
  EXPECT_EQ(DiscSetup.year_base, 1900);
  EXPECT_STREQ(settings_fao_contact(), DEFAULT_FAO_CONTACT);
  EXPECT_STREQ(settings_fao_fax(), "2");
}

TEST(YearBase, FullYearsOfStoredDigits) {
  EXPECT_EQ(settings_full_year("00"), 0);
  EXPECT_EQ(settings_full_year("94"), 1994);
  EXPECT_EQ(settings_full_year("01"), 1901);
  YearBase base(1930);
  EXPECT_EQ(settings_full_year("00"), 0);
  EXPECT_EQ(settings_full_year("75"), 2005);
  EXPECT_EQ(settings_full_year("99"), 2029);
}

TEST(YearBase, TheSinceFieldNamesAYearOfTheWindow) {
  EXPECT_EQ(settings_since_full_year("90"), 1990);
  EXPECT_EQ(settings_since_full_year("00"), 1900);
  EXPECT_EQ(settings_since_full_year("9 "), 1909);  // read as a number, as the printed criteria are
  YearBase base(1930);
  EXPECT_EQ(settings_since_full_year("05"), 2005);
  EXPECT_EQ(settings_since_full_year("45"), 1945);
  EXPECT_EQ(settings_since_full_year("29"), 2029);
  EXPECT_EQ(settings_since_full_year("31"), 1931);
  EXPECT_EQ(settings_since_full_year("30"), 1930);
  char c[2];
  settings_since_comparison("05", c);
  EXPECT_EQ(std::string(c, 2), "75");
  settings_since_comparison("45", c);
  EXPECT_EQ(std::string(c, 2), "15");
  settings_since_comparison("0 ", c);  // a digit then a space is the digit then 0
  EXPECT_EQ(std::string(c, 2), "70");
  settings_since_comparison(" 9", c);  // no year: validation refuses it
  EXPECT_EQ(std::string(c, 2), " 9");
}

bool kept(const char stored[2], const char comparison[2]) {
  return std::memcmp(stored, "00", 2) == 0 || std::memcmp(stored, comparison, 2) >= 0;
}

// With the default base every typed year keeps exactly the books it kept before bases existed.
TEST(YearBase, TheDefaultBaseKeepsWhatTheTypedDigitsAlwaysKept) {
  const char typable[] = "0123456789 ";
  for (char a : std::string(typable))
    for (char b : std::string(typable)) {
      const char typed[2] = {a, b};
      char comparison[2];
      settings_since_comparison(typed, comparison);
      for (int yy = 0; yy < 100; ++yy) {
        const char stored[2] = {static_cast<char>('0' + yy / 10), static_cast<char>('0' + yy % 10)};
        EXPECT_EQ(kept(stored, comparison), kept(stored, typed)) << a << b << " " << yy;
      }
    }
}

// With any base a book is kept when it has no year or its full year is the typed year or later.
TEST(YearBase, ALaterBaseKeepsTheBooksOfTheTypedYearOfItsWindowAndAfter) {
  for (uint16_t b : {1918, 1930, 1999, 2000, 2024}) {
    YearBase base(b);
    for (int t = 0; t < 100; ++t) {
      const char typed[2] = {static_cast<char>('0' + t / 10), static_cast<char>('0' + t % 10)};
      char comparison[2];
      settings_since_comparison(typed, comparison);
      uint16_t since = settings_since_full_year(typed);
      for (int yy = 0; yy < 100; ++yy) {
        const char stored[2] = {static_cast<char>('0' + yy / 10), static_cast<char>('0' + yy % 10)};
        bool expected = yy == 0 || settings_full_year(stored) >= since;
        EXPECT_EQ(kept(stored, comparison), expected) << b << " since " << t << " stored " << yy;
      }
    }
  }
}

TEST(YearBase, StoredDigitsOfAFullYearOnlyInsideTheWindow) {
  char s[2] = {'x', 'x'};
  EXPECT_FALSE(settings_stored_year(1900, 1900, s));
  EXPECT_TRUE(settings_stored_year(1901, 1900, s));
  EXPECT_EQ(std::string(s, 2), "01");
  EXPECT_TRUE(settings_stored_year(1999, 1900, s));
  EXPECT_EQ(std::string(s, 2), "99");
  EXPECT_FALSE(settings_stored_year(2000, 1900, s));
  EXPECT_TRUE(settings_stored_year(2017, 1918, s));
  EXPECT_EQ(std::string(s, 2), "99");
  EXPECT_FALSE(settings_stored_year(-5, 1900, s));
}

}  // namespace
