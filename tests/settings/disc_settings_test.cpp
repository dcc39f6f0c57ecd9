#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/machine.h"
#include "settings/disc_settings.h"
#include "support/fatal_report.h"
#include "support/temp_dir.h"

namespace {

class DiscSettingsTest : public ::testing::Test {
 protected:
  testsupport::TempDir disc;
  void SetUp() override { platform::set_data_directory(disc.path().string()); }
  void TearDown() override { platform::set_data_directory(""); }
};

TEST_F(DiscSettingsTest, ADiscWithoutTheFileGetsThePublishersOwnContact) {
  std::memset(&DiscConfig, 'x', sizeof DiscConfig);
  settings_load_disc_settings();
  EXPECT_STREQ(DiscConfig.fao_contact, DEFAULT_FAO_CONTACT);
  EXPECT_STREQ(DiscConfig.fao_fax, DEFAULT_FAO_FAX);
}

TEST_F(DiscSettingsTest, KeysAreReadWithCommentsBlankLinesAndUnknownKeysSkipped) {
  struct Case {
    const char* file;
    const char* contact;
    const char* fax;
  } cases[] = {
      {"CONTACT=Mrs J. Pryce\r\nFAX=01632 960 999\r\n", "Mrs J. Pryce", "01632 960 999"},
      {"# settings\n\n  FAX = 0800 1 \nYEAR_BASE=2000\nCONTACT=A=B\n", "A=B", "0800 1"},
      {"CONTACT=Only the contact", "Only the contact", DEFAULT_FAO_FAX},
      {"", DEFAULT_FAO_CONTACT, DEFAULT_FAO_FAX},
      {"CONTACT=\x81" "ber 47 characters, which is the field's own w", "\x81" "ber 47 characters, which is the field's own w",
       DEFAULT_FAO_FAX},
  };
  for (const Case& c : cases) {
    disc.write(DISC_SETTINGS_FILE, c.file);
    settings_load_disc_settings();
    EXPECT_STREQ(DiscConfig.fao_contact, c.contact) << c.file;
    EXPECT_STREQ(DiscConfig.fao_fax, c.fax) << c.file;
  }
}

TEST_F(DiscSettingsTest, ADamagedFileIsFatalWithItsLineNamed) {
  struct Case {
    const char* file;
    const char* says;
  } cases[] = {
      {"CONTACT=A\nthis line has no equals sign\n", "Line 2 of DISC.CFG: not KEY=VALUE"},
      {"=value\n", "Line 1 of DISC.CFG: no key before ="},
      {"FAX=1\nFAX=2\n", "Line 2 of DISC.CFG: the key is given twice"},
      {"CONTACT=\n", "Line 1 of DISC.CFG: no value after ="},
      {"FAX=012345678901234567890\n", "Line 1 of DISC.CFG: the value is too long"},
      {"CONTACT=A\tB\n", "Line 1 of DISC.CFG: the value holds a control character"},
  };
  for (const Case& c : cases) {
    disc.write(DISC_SETTINGS_FILE, c.file);
    EXPECT_EXIT((testsupport::report_fatal_on_stderr(), settings_load_disc_settings()),
                testing::ExitedWithCode(1), std::string("fatal 1111\n  ") + c.says)
        << c.file;
  }
}

}  // namespace
