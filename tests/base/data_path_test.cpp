/*
 * Checks how a program path sets the data prefix, and how app_data_path joins that prefix with the
 * data folder and a file name. Both settings outlast a test, so the fixture clears them after each
 * one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "base/data_path.h"

namespace {

class DataPath : public testing::Test {
 protected:
  void TearDown() override {
    platform::set_data_directory("");
    app_set_data_prefix("");
  }
};

TEST_F(DataPath, DrivePrefixOnlyForFifteenCharactersEndingInTheDiscProgramName) {
  // The file name takes 12 of the 15 characters, which leaves 3 for the prefix. "D:SHELFDEX.CDR"
  // has only 14 and gives none.
  const struct {
    const char* program_path;
    const char* prefix;
  } cases[] = {
      {"D:\\SHELFDEX.CDR", "D:\\"},
      {"E:\\SHELFDEX.CDR", "E:\\"},
      {"XY/SHELFDEX.CDR", "XY/"},  // the first three characters, whatever they are
      {"D:\\SHELFDEX.EXE", ""},
      {"D:\\shelfdex.cdr", ""},
      {"D:\\DIR\\SHELFDEX.CDR", ""},
      {"D:SHELFDEX.CDR", ""},
      {"D:\\SHELFDEX.CDRX", ""},
      {"./shelfdex", ""},
      {"", ""},
      {nullptr, ""},
  };
  for (const auto& c : cases) {
    app_set_data_prefix("E:\\SHELFDEX.CDR");  // a prefix left from before is replaced
    app_set_data_prefix(c.program_path);
    EXPECT_STREQ(DataPrefix, c.prefix) << (c.program_path ? c.program_path : "(null)");
  }
}

TEST_F(DataPath, PathsJoinDiscFolderPrefixAndName) {
  // A folder gets a slash only if it does not end in one, and the prefix follows the folder even
  // when it names a drive.
  const struct {
    const char* folder;
    const char* program_path;
    const char* path;
  } cases[] = {
      {"", "./shelfdex", "BOOK.DAT"},
      {"", "D:\\SHELFDEX.CDR", "D:\\BOOK.DAT"},
      {"disc", "./shelfdex", "disc/BOOK.DAT"},
      {"/media/cd/", "./shelfdex", "/media/cd/BOOK.DAT"},
      {"disc", "D:\\SHELFDEX.CDR", "disc/D:\\BOOK.DAT"},
  };
  for (const auto& c : cases) {
    platform::set_data_directory(c.folder);
    app_set_data_prefix(c.program_path);
    EXPECT_STREQ(app_data_path("BOOK.DAT"), c.path) << c.folder << " " << c.program_path;
  }
}

TEST_F(DataPath, TheNextPathOverwritesTheFirst) {
  const char* first = app_data_path("TITLE.IND");
  // Copied, because the next call changes the text that first points to.
  std::string copy = first;
  const char* second = app_data_path("ISBN.IND");
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "ISBN.IND");
  EXPECT_EQ(copy, "TITLE.IND");
}

TEST_F(DataPath, ALongDiscFolderIsKeptWhole) {
  // With "/SYNOPSIS.DAT" the path comes to 313 characters.
  std::string folder(300, 'd');
  platform::set_data_directory(folder);
  EXPECT_EQ(std::string(app_data_path("SYNOPSIS.DAT")), folder + "/SYNOPSIS.DAT");
}

}  // namespace
